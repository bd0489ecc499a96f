/*
 * Searches the input event devices for a tablet and turns its pen into mouse events. run
 * alternates openTablet between event0 and event1 once per second. openTablet keeps a device only
 * when the vendor id matches, the exclusive grab succeeds and both axis ranges are nonzero. It
 * then derives the part of the tablet that has the canvas's aspect ratio, and that part's scale to
 * canvas pixels. readTabletEvents reads until one x/y pair is complete, and handleTabletEvent
 * turns each pair into a canvas point for postTabletEvent. A failed read closes the device and the
 * search starts again.
 */
#include "application/wacomthread.h"

#include "application/customeventservices.h"
#include "platform/devicefile.h"
#include "utility/mathutils.h"
#include "view/linuxfbdev.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <linux/input.h>

namespace {

const int wacomVendorId = 1386;
const int penTouchCode = 330;
const int absX = 0;
const int absY = 1;
const int jitterPixels = 10;
const int nameLength = 79;

} // namespace

WacomThread::WacomThread() = default;

WacomThread::~WacomThread()
{
    closeTablet();
}

void WacomThread::run()
{
    // found records whether the last open succeeded; reading starts only after the second's wait
    // that follows the open.
    bool found = false;
    while (!isInterruptionRequested()) {
        if (found) {
            while (!isInterruptionRequested() && readTabletEvents()) {
            }
        }
        found = openTablet();
        // Ten sleeps of 100 ms, rather than one sleep of a second, let an interruption end the
        // thread within about 100 ms.
        for (int i = 0; i < 10 && !isInterruptionRequested(); ++i)
            msleep(100);
    }
}

void WacomThread::closeTablet()
{
    if (m_fd >= 0)
        DeviceFile::close(m_fd);
    m_fd = -1;
}

bool WacomThread::openTablet()
{
    closeTablet();
    const char *path = m_useSecondDevice ? "/dev/input/event1" : "/dev/input/event0";
    // The toggle comes before the open, so each call tries the other device whether or not this
    // one opens.
    m_useSecondDevice = !m_useSecondDevice;
    m_fd = DeviceFile::open(path, O_RDONLY);
    if (m_fd < 0)
        return false;
    input_id id{};
    if (DeviceFile::ioctl(m_fd, EVIOCGID, &id) < 0) {
        std::printf("ioctl error\n");
        closeTablet();
        return false;
    }
    if (id.vendor != wacomVendorId) {
        closeTablet();
        return false;
    }
    // The buffer is one byte longer than the length given to the ioctl, so it keeps a terminating
    // zero even when the name fills it.
    char name[nameLength + 1] = {};
    if (DeviceFile::ioctl(m_fd, EVIOCGNAME(nameLength), name) < 0)
        name[0] = 0;
    std::printf("wacom device found: %s\n", name);
    // The grab keeps the device's events from other readers while this descriptor is open.
    if (DeviceFile::ioctl(m_fd, EVIOCGRAB, 1UL) < 0) {
        std::printf("ioctl grab error\n");
        closeTablet();
        return false;
    }
    input_absinfo x{};
    input_absinfo y{};
    if (DeviceFile::ioctl(m_fd, EVIOCGABS(absX), &x) < 0) {
        std::printf("ioctl abs x error\n");
        closeTablet();
        return false;
    }
    if (DeviceFile::ioctl(m_fd, EVIOCGABS(absY), &y) < 0) {
        std::printf("ioctl abs y error\n");
        closeTablet();
        return false;
    }
    const int width = x.maximum - x.minimum;
    const int height = y.maximum - y.minimum;
    std::printf("minX: %i, minY: %i, width: %i, height: %i\n", x.minimum, y.minimum, width, height);
    if (width == 0 || height == 0) {
        std::printf("limit error\n");
        closeTablet();
        return false;
    }
    // The used area has the canvas's aspect ratio and sits in the middle of
    // the tablet.
    int fittedWidth = appWidth;
    int fittedHeight = appHeight;
    fitAspectRatio(width, height, fittedWidth, fittedHeight);
    if (fittedWidth <= 0 || fittedHeight <= 0) {
        std::printf("limit error\n");
        closeTablet();
        return false;
    }
    m_scaleX = float(appWidth) / float(fittedWidth);
    m_scaleY = float(appHeight) / float(fittedHeight);
    // appWidth / m_scaleX gives back fittedWidth, up to float rounding, so the offset is half the
    // unused width. Example: a width of 1000 with fittedWidth 960 starts the used area 20 past
    // x.minimum.
    m_minX = x.minimum + (width - int(appWidth / m_scaleX)) / 2;
    m_minY = y.minimum + (height - int(appHeight / m_scaleY)) / 2;
    return true;
}

bool WacomThread::readTabletEvents()
{
    // A pair is built within one call only; a lone axis value left over from the previous call is
    // dropped.
    m_haveX = false;
    m_haveY = false;
    for (;;) {
        TabletEvent event;
        const ssize_t count = DeviceFile::read(m_fd, &event, sizeof(event));
        if (count <= 0) {
            closeTablet();
            return false;
        }
        // A short read is skipped, and the loop reads again.
        if (count != ssize_t(sizeof(event)))
            continue;
        if (handleTabletEvent(event))
            return true;
    }
}

bool WacomThread::handleTabletEvent(const TabletEvent &event)
{
    if (event.type == EV_KEY && event.code == penTouchCode) {
        // Pen down posts a press at the last posted position, but nothing while that position is
        // still 0 (nothing has been posted yet). Pen up only clears m_pressed.
        if (event.value != 0) {
            if (m_lastX != 0 && m_lastY != 0)
                postTabletEvent(m_lastX, m_lastY, true);
            m_pressed = true;
        } else {
            m_pressed = false;
        }
        return false;
    }
    if (event.type != EV_ABS || (event.code != absX && event.code != absY))
        return false;
    if (event.code == absX) {
        m_x = event.value;
        m_haveX = true;
    } else {
        m_y = event.value;
        m_haveY = true;
    }
    // A position is complete only once both axes have arrived since the last complete one.
    if (!m_haveX || !m_haveY)
        return false;
    m_haveX = false;
    m_haveY = false;
    // Example: m_x 520, m_minX 20 and m_scaleX 0.5 give x 250.
    const int x = int((m_x - m_minX) * m_scaleX);
    const int y = int((m_y - m_minY) * m_scaleY);
    // A pen that moves on sideways or upwards while pressed is no longer a
    // press in place.
    if (m_pressed && (std::abs(x - m_lastX) > jitterPixels || m_lastY - y > jitterPixels))
        m_pressed = false;
    // 0 marks that no position has been posted yet, so points on the left or top edge are never
    // posted. While a press holds in place, its point is neither posted again nor replaced.
    if (x == 0 || y == 0 || m_pressed)
        return true;
    m_lastX = x;
    m_lastY = y;
    postTabletEvent(x, y, false);
    return true;
}

void WacomThread::postTabletEvent(int x, int y, bool pressed)
{
    const CustomEventServices *customEvents = CustomEventServices::instance();
    QWidget *focus = QApplication::focusWidget();
    const int type = customEvents ? customEvents->tabletEventType(pressed) : 0;
    // Without the event service, a focused widget or a custom type, the event is dropped;
    // postEvent takes ownership of the event it is given.
    if (!focus || type == 0)
        return;
    const Qt::MouseButton button = pressed ? Qt::LeftButton : Qt::NoButton;
    QCoreApplication::postEvent(focus, new QMouseEvent(QEvent::Type(type), QPointF(x, y), button, button, Qt::NoModifier));
}
