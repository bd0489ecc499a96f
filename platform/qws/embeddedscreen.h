#ifndef PLATFORM_QWS_EMBEDDEDSCREEN_H
#define PLATFORM_QWS_EMBEDDEDSCREEN_H

#include <QImage>

class QColor;
class QPoint;
class QRegion;
class QString;

// The embedded screen base class of Qt 4 for embedded Linux, which Qt 5 no
// longer lets a program subclass. A screen driver derives from it, fills in
// the geometry members in connect() and is installed with
// setPredefinedScreen(); start-up then connects it explicitly, since no
// platform plug-in calls connect() and initDevice() on Qt 5.
class EmbeddedScreen
{
public:
    explicit EmbeddedScreen(int displayId);
    virtual ~EmbeddedScreen();
    EmbeddedScreen(const EmbeddedScreen &) = delete;
    EmbeddedScreen &operator=(const EmbeddedScreen &) = delete;

    virtual bool initDevice() = 0;
    virtual bool connect(const QString &displaySpec) = 0;
    virtual void disconnect() = 0;
    virtual void shutdownDevice() {}
    virtual void setMode(int width, int height, int depth) = 0;
    virtual void blank(bool on) { (void)on; }
    virtual void blit(const QImage &image, const QPoint &topLeft, const QRegion &region);
    virtual void solidFill(const QColor &color, const QRegion &region);

    int displayId() const { return m_displayId; }
    uchar *base() const { return data; }
    int width() const { return w; }
    int height() const { return h; }
    int deviceWidth() const { return dw; }
    int deviceHeight() const { return dh; }
    int depth() const { return d; }
    int linestep() const { return lstep; }
    int screenSize() const { return size; }
    int physicalWidth() const { return physWidth; }
    int physicalHeight() const { return physHeight; }
    bool isGrayscale() const { return grayscale; }
    QImage::Format pixelFormat() const { return m_pixelFormat; }

protected:
    void setPixelFormat(QImage::Format format) { m_pixelFormat = format; }

    // Geometry as the Qt 4 class kept it, for the subclass to fill in.
    uchar *data = nullptr;
    int w = 0;
    int h = 0;
    int dw = 0;
    int dh = 0;
    int lstep = 0;
    int d = 0;
    int size = 0;
    int physWidth = 0;
    int physHeight = 0;
    bool grayscale = false;

private:
    int m_displayId;
    QImage::Format m_pixelFormat = QImage::Format_Invalid;
};

// The screen the program installs for the platform instead of one of its own.
void setPredefinedScreen(EmbeddedScreen *screen);
EmbeddedScreen *predefinedScreen();

#endif
