#ifndef VIEW_LINUXFBDEV_H
#define VIEW_LINUXFBDEV_H

#include "platform/qws/embeddedscreen.h"
#include "view/bufferdims.h"

#include <cstddef>
#include <cstdint>

class QIODevice;

// The screen driver on /dev/fb0: three RGB565 pages and an off-screen area in
// the mapped frame buffer. Nothing Qt would draw reaches the display; the
// pages are drawn by the 2D engine, the sprites and the fonts.
class LinuxFbDev : public EmbeddedScreen
{
public:
    explicit LinuxFbDev(int displayId);

    bool initDevice() override;
    // Maps /dev/fb0 and lays out the pages. On failure it prints why, keeps
    // nothing it took and returns false; the caller ends the program.
    bool connect(const QString &displaySpec) override;
    // Unmaps and closes; the display pointers read null afterwards.
    void disconnect() override;
    void shutdownDevice() override;
    void setMode(int width, int height, int depth) override;
    void blank(bool on) override;
    void blit(const QImage &image, const QPoint &topLeft, const QRegion &region) override;
    void solidFill(const QColor &color, const QRegion &region) override;

    virtual int mmToPixels(int mm);

    // The frame-buffer memory connect() mapped: null and 0 while not
    // connected. The pages and the off-screen area lie in it.
    uint8_t *mappingBase() const { return m_connection.base; }
    size_t mappedBytes() const { return m_connection.bytes; }
    // Bytes of the mapping from p to its end; 0 when p lies outside it.
    size_t mappedBytesFrom(const void *p) const;

private:
    // What connect() took from the system; the display globals only point
    // into it, and disconnect() releases exactly this.
    struct Connection
    {
        int fd = -1;
        uint8_t *base = nullptr;
        size_t bytes = 0;

        bool isOpen() const { return fd >= 0; }
    };

    Connection m_connection;
};

// Display state, written by the screen set-up, connect() and the flip, read
// by every drawing routine (GUI thread).
extern int framebufferFd;
extern int framebufferWidth;
extern int framebufferHeight;
extern BufferDims framebufferDims;
extern int screenWidth;   // logical size after rotation
extern int screenHeight;
extern int screenRotation; // 0..3; the board uses 1 (portrait) and 2 (landscape)
extern int appWidth;      // application canvas (larger when 7 inch is simulated)
extern int appHeight;
extern int vramSize;      // usable frame-buffer bytes, set by the hardware start-up
extern int pageSize;      // bytes of one page
extern uint16_t *screenPages[3];
extern uint16_t *offscreenVram;
extern uint16_t *drawBuffer;
extern uint16_t *nextDrawBuffer;
extern uint16_t *shownBuffer;
extern int drawPageIndex;
extern LinuxFbDev *linuxFbScreen; // the one screen, stored by start-up before it connects

inline bool isLandscapeRotation(int rotation)
{
    return rotation == 0 || rotation == 2;
}

inline bool isPortraitRotation(int rotation)
{
    return rotation == 1 || rotation == 3;
}

int waitForVSync(int fd);
int panDisplay(int fd, int page, bool atVerticalBlank);
void flipScreenBuffers();
void updateDrawPageIndex();
void updateFramebufferDims();
int mmToPixels(int mm);
// Bytes of the mapping of linuxFbScreen from p to its end; 0 without a
// screen or when p lies outside the mapping. The off-screen allocator and
// the 2D engine never reach past it.
size_t mappedBytesFrom(const void *p);

// Writes a PNG of the page that was on the display before the current one,
// turned upright as the screen is read (the screen's rotation undone).
// Returns false when the picture could not be written.
// The installed ScreenshotLock is held meanwhile.
bool saveScreenshot(QIODevice *device);

#endif
