/*
 * Draws the simulated board's screen from its frame-buffer memory file and turns mouse input on
 * the window into lines on standard output. A timer rereads which page is shown and whether a USB
 * stick is mounted, then repaints. The page is read from <dir>/fb0 at byte page x width x height x
 * 2 and turned into the upright view. Mouse positions take the opposite path: they are divided by
 * the scale, clamped to the picture and mapped through toDevice into frame-buffer pixels. The key
 * strip beside the screen sends remote-input and USB lines instead of touches.
 */
#include "panelwindow.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTransform>

#include <cstdio>

namespace {

// The strip of remote-input keys beside the screen, in panel pixels (the
// window scales it with the screen).
const int stripWidth = 48;
const int keyWidth = 40;
const int keyHeight = 32;
const int keyPitch = 40;

} // namespace

PanelWindow::PanelWindow(const QString &boardDir, int scale, int rotation, int rate)
    : m_boardDir(boardDir), m_scale(scale < 1 ? 1 : scale), m_rotation(rotation & 3), m_memory(boardDir + "/fb0")
{
    setWindowTitle(QStringLiteral("simulated panel: ") + boardDir);
    m_picture = shownPage();
    m_stickPlugged = readStickPlugged();
    // The window holds the scaled picture plus the scaled key strip: at scale 2, a 480 x 272
    // picture gives 1056 x 544.
    setFixedSize((m_picture.width() + stripWidth) * m_scale, m_picture.height() * m_scale);
    // The interval is in milliseconds: rate 30 gives 33 ms, and a rate of 0 or less falls back to
    // 60 per second.
    startTimer(1000 / (rate > 0 ? rate : 60));
}

bool PanelWindow::readPageInfo(int *page, int *width, int *height)
{
    QFile info(m_boardDir + "/fb0.shown");
    if (!info.open(QIODevice::ReadOnly))
        return false;
    // Only the first line counts; all three numbers must parse, the sizes must be positive and the
    // page must not be negative.
    return std::sscanf(info.readLine().constData(), "%d %d %d", page, width, height) == 3 && *width > 0 &&
           *height > 0 && *page >= 0;
}

QImage PanelWindow::shownPage()
{
    int page = 0, width = 480, height = 272;
    if (!readPageInfo(&page, &width, &height))
        return QImage(width, height, QImage::Format_RGB16);
    // Two bytes per RGB16 pixel: page 1 of a 480 x 272 buffer starts at byte 261120.
    const qint64 bytes = qint64(width) * height * 2;
    // The memory file is opened on the first call and kept open for later ticks.
    if (!m_memory.isOpen() && !m_memory.open(QIODevice::ReadOnly))
        return QImage(width, height, QImage::Format_RGB16);
    QImage image(width, height, QImage::Format_RGB16);
    // Filled black first, so a failed seek or a short read leaves the rest of the picture black.
    image.fill(Qt::black);
    if (m_memory.seek(bytes * page))
        m_memory.read(reinterpret_cast<char *>(image.bits()), qMin<qint64>(bytes, image.sizeInBytes()));
    return turned(image);
}

QImage PanelWindow::turned(const QImage &device) const
{
    if (m_rotation == 0)
        return device;
    const bool portrait = m_rotation == 1 || m_rotation == 3;
    // Rotations 1 and 3 swap the sides: a 480 x 272 device gives a 272 x 480 view.
    QImage logical(portrait ? device.height() : device.width(), portrait ? device.width() : device.height(),
                   QImage::Format_RGB16);
    for (int y = 0; y < logical.height(); ++y) {
        auto *row = reinterpret_cast<quint16 *>(logical.scanLine(y));
        for (int x = 0; x < logical.width(); ++x) {
            // Each view pixel fetches its source through toDevice, so the picture and the touches
            // share one mapping.
            const QPoint d = toDevice(QPoint(x, y), device.width(), device.height());
            row[x] = reinterpret_cast<const quint16 *>(device.constScanLine(d.y()))[d.x()];
        }
    }
    return logical;
}

// As the program's drawing maps a logical point to the frame buffer of
// w x h pixels.
QPoint PanelWindow::toDevice(const QPoint &logical, int w, int h) const
{
    switch (m_rotation) {
    case 1:
        // With rotation 1 and w = 480, view point (10, 20) maps to device point (459, 10).
        return QPoint(w - 1 - logical.y(), logical.x());
    case 2:
        return QPoint(w - 1 - logical.x(), h - 1 - logical.y());
    case 3:
        return QPoint(logical.y(), logical.x());
    default:
        return logical;
    }
}

void PanelWindow::sendTouch(const char *event, const QPoint &windowPoint)
{
    // Window pixels are divided by the scale and clamped inside the picture, so a drag past the
    // screen reports its edge: at scale 2, window x 1000 on a 480-wide picture gives 479.
    const QPoint logical(qBound(0, windowPoint.x() / m_scale, m_picture.width() - 1),
                         qBound(0, windowPoint.y() / m_scale, m_picture.height() - 1));
    const bool portrait = m_rotation == 1 || m_rotation == 3;
    // m_picture is the turned view, so for portrait rotations its sides are swapped back to get
    // the device's w and h.
    const int w = portrait ? m_picture.height() : m_picture.width();
    const int h = portrait ? m_picture.width() : m_picture.height();
    const QPoint device = toDevice(logical, w, h);
    std::printf("%s %d %d\n", event, device.x(), device.y());
    // Flushed at once because stdout into a pipe is fully buffered and the reader needs each line
    // when it happens.
    std::fflush(stdout);
}

QRect PanelWindow::remoteKeyRect(int key) const
{
    // Keys sit centred in the strip with a 4-pixel margin; key k starts at y = 4 + 40k panel
    // pixels before scaling.
    const int x = m_picture.width() + (stripWidth - keyWidth) / 2;
    const int y = (stripWidth - keyWidth) / 2 + key * keyPitch;
    return QRect(x * m_scale, y * m_scale, keyWidth * m_scale, keyHeight * m_scale);
}

int PanelWindow::remoteKeyAt(const QPoint &windowPoint) const
{
    for (int key = 0; key < remoteKeyCount; ++key) {
        if (remoteKeyRect(key).contains(windowPoint))
            return key;
    }
    return -1;
}

void PanelWindow::sendRemote(int key, const char *state)
{
    std::printf("remote %d %s\n", key, state);
    std::fflush(stdout);
}

// The key below the remote-input keys.
QRect PanelWindow::stickKeyRect() const
{
    // Index 5 places it one pitch below the last remote key, at y = 204 panel pixels.
    return remoteKeyRect(remoteKeyCount);
}

bool PanelWindow::readStickPlugged() const
{
    QFile mounts(m_boardDir + "/proc/mounts");
    return mounts.open(QIODevice::ReadOnly) && mounts.readAll().contains(" /usb/");
}

void PanelWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int screenWidth = m_picture.width() * m_scale;
    painter.drawImage(QRect(0, 0, screenWidth, m_picture.height() * m_scale), m_picture);
    painter.fillRect(screenWidth, 0, width() - screenWidth, height(), QColor(0x30, 0x30, 0x30));
    QFont font = painter.font();
    font.setPixelSize(10 * m_scale);
    painter.setFont(font);
    for (int key = 0; key < remoteKeyCount; ++key) {
        const QRect area = remoteKeyRect(key);
        // The held key is drawn darker until its release.
        painter.fillRect(area, key == m_heldKey ? QColor(0x50, 0x50, 0x50) : QColor(0x90, 0x90, 0x90));
        painter.setPen(Qt::white);
        // Labels count from 2, so key 0 reads Pin 2.
        painter.drawText(area, Qt::AlignCenter, QStringLiteral("Pin %1").arg(key + 2));
    }
    painter.fillRect(stickKeyRect(), m_stickPlugged ? QColor(0x30, 0x80, 0x30) : QColor(0x90, 0x90, 0x90));
    painter.drawText(stickKeyRect(), Qt::AlignCenter,
                     m_stickPlugged ? QStringLiteral("Pull\nUSB") : QStringLiteral("Plug\nUSB"));
}

void PanelWindow::mousePressEvent(QMouseEvent *event)
{
    // The key strip is checked before the screen; a press on a key sends no touch and sets
    // m_heldKey for the release.
    const int key = remoteKeyAt(event->pos());
    if (key >= 0) {
        m_heldKey = key;
        sendRemote(key, "down");
        update();
        return;
    }
    if (stickKeyRect().contains(event->pos())) {
        // The click only asks for the change; m_stickPlugged follows when a later timer tick
        // rereads the mounts.
        std::printf("usb %s\n", m_stickPlugged ? "pull" : "plug");
        std::fflush(stdout);
        return;
    }
    // A press in the strip but outside every key is dropped, so no touch starts there.
    if (event->pos().x() >= m_picture.width() * m_scale)
        return;
    m_pressed = true;
    sendTouch("down", event->pos());
}

void PanelWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed)
        sendTouch("contact", event->pos());
}

void PanelWindow::mouseReleaseEvent(QMouseEvent *event)
{
    // A held key takes the release first; m_pressed needs no reset, since a key press never sets
    // it.
    if (m_heldKey >= 0) {
        sendRemote(m_heldKey, "up");
        m_heldKey = -1;
        update();
        return;
    }
    if (!m_pressed)
        return;
    m_pressed = false;
    sendTouch("up", event->pos());
}

void PanelWindow::timerEvent(QTimerEvent *)
{
    // Rereads the page and the stick state on each tick, so the board's changes show up within one
    // interval.
    m_picture = shownPage();
    m_stickPlugged = readStickPlugged();
    update();
}
