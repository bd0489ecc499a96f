#ifndef TOOLS_SIMPANEL_PANELWINDOW_H
#define TOOLS_SIMPANEL_PANELWINDOW_H

#include <QFile>
#include <QImage>
#include <QWidget>

// The panel of the simulated board: shows the shown page of the frame-buffer
// memory <dir>/fb0 (the page named in <dir>/fb0.shown), turned as the panel
// is mounted and scaled by a whole factor, and writes mouse presses, moves
// and releases as touch lines ("down x y", "contact x y", "up x y" in
// frame-buffer pixels) to standard output. Beside the screen stand the
// unit's five remote inputs as keys "Pin 2" to "Pin 6": a key held down
// writes "remote n down" (n = 0 to 4), its release "remote n up". Below them
// the USB stick's key says what a click does: "Plug USB" writes "usb plug",
// "Pull USB" "usb pull"; it reads whether a stick is in from the board's
// /proc/mounts (a mount point below /usb/).
class PanelWindow : public QWidget
{
public:
    PanelWindow(const QString &boardDir, int scale, int rotation, int rate);

    // The page as a person sees it (turned by the rotation, not scaled).
    QImage shownPage();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    static constexpr int remoteKeyCount = 5;

    void sendTouch(const char *event, const QPoint &windowPoint);
    // The key's rectangle in the window; the key under a window point, -1
    // for none.
    QRect remoteKeyRect(int key) const;
    int remoteKeyAt(const QPoint &windowPoint) const;
    void sendRemote(int key, const char *state);
    QRect stickKeyRect() const;
    bool readStickPlugged() const;
    QPoint toDevice(const QPoint &logical, int w, int h) const;
    QImage turned(const QImage &device) const;
    bool readPageInfo(int *page, int *width, int *height);

    QString m_boardDir;
    int m_scale;
    int m_rotation;
    QFile m_memory;
    QImage m_picture;
    bool m_pressed = false;
    int m_heldKey = -1;
    bool m_stickPlugged = false;
};

#endif
