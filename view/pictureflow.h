#ifndef VIEW_PICTUREFLOW_H
#define VIEW_PICTUREFLOW_H

#include <QImage>
#include <QSize>
#include <QWidget>

#include <memory>

class QPixmap;
class PictureFlowState;

// A row of pictures in perspective: the current slide faces the viewer,
// three slides on each side stand turned towards the middle, each above its
// darkened mirror image; moving to another slide animates the row. The
// widget renders everything itself, in integer arithmetic, into an RGB565
// frame that its paint event copies to the screen.
class PictureFlow : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int slideCount READ slideCount WRITE setSlideCount)
    Q_PROPERTY(int currentSlide READ currentSlide WRITE setCurrentSlide)
    Q_PROPERTY(QSize slideSize READ slideSize WRITE setSlideSize)
    Q_PROPERTY(int zoomFactor READ zoomFactor WRITE setZoomFactor)

public:
    explicit PictureFlow(QWidget *parent = nullptr);
    ~PictureFlow() override;

    int slideCount() const;
    void setSlideCount(int count);
    int currentSlide() const;
    QSize slideSize() const;
    void setSlideSize(QSize size);
    int zoomFactor() const;
    void setZoomFactor(int percent);

    // A subclass may supply its pictures itself; the slides are made from
    // what this returns (a null image shows the placeholder).
    virtual QImage pictureAt(int index) const;
    virtual void setPicture(int index, const QImage &image);
    virtual void setCaptionText(int index, const QString &text);
    virtual void setPicture(int index, const QPixmap &pixmap);

    // The state behind the widget, for its tests.
    PictureFlowState &state() { return *m_state; }

public slots:
    void setCurrentSlide(int index);
    void clear();
    void render();
    void showPrevious();
    void showNext();
    void showSlide(int index);

signals:
    void itemActivated(int index);
    void inputReceived();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    int dragSpeed(int dx) const;

    std::unique_ptr<PictureFlowState> m_state;
};

#endif
