/*
 * Opens a touch device through tslib and configures it, then reads one sample at a time until
 * interruption is requested. Each sample is mapped from frame-buffer to screen coordinates by
 * screenRotation and passed to handleSample, which posts a press when pressure rises and a release
 * when it falls. m_pressed is the only state kept between samples. A failed open, configure or
 * read prints the error and ends the whole process.
 */
#include "application/tslibthread.h"

#include "hardware/touchgestures.h"
#include "view/linuxfbdev.h"

#include <cstdio>
#include <cstdlib>

#include <tslib.h>

namespace {

const char *const fallbackDevices[] = {"/dev/input/event0", "/dev/touchscreen/ucb1x00"};

tsdev *openTouchDevice()
{
    // When TSLIB_TSDEVICE is set, only that device is tried: if it fails to open, null is returned
    // without trying the fallbacks.
    const char *device = std::getenv("TSLIB_TSDEVICE");
    if (device)
        return ts_open(device, 0);
    for (const char *fallback : fallbackDevices) {
        if (tsdev *ts = ts_open(fallback, 0))
            return ts;
    }
    return nullptr;
}

} // namespace

QPoint tsLibThread::mapToScreen(int x, int y, int rotation, int width, int height)
{
    switch (rotation) {
    case 1:
        // Example with width 480: frame-buffer point (10, 20) maps to (20, 469).
        return QPoint(y, width - 1 - x);
    case 2:
        return QPoint(width - 1 - x, height - 1 - y);
    case 3:
        return QPoint(y, x);
    default:
        // Rotation 0 and any value other than 1 to 3 leave the point unchanged.
        return QPoint(x, y);
    }
}

void tsLibThread::handleSample(const QPoint &point, int pressure)
{
    // A sample with pressure while already pressed posts nothing, so moves are dropped; a release
    // is posted at its own sample's point.
    if (pressure > 0 && !m_pressed) {
        postMouseEvent(point.x(), point.y(), true);
        m_pressed = true;
    } else if (pressure == 0 && m_pressed) {
        postMouseEvent(point.x(), point.y(), false);
        m_pressed = false;
    }
}

void tsLibThread::run()
{
    tsdev *ts = openTouchDevice();
    if (!ts) {
        std::perror("ts_open");
        exit(1);
        return;
    }
    if (ts_config(ts) != 0) {
        std::perror("ts_config");
        ts_close(ts);
        exit(1);
        return;
    }
    while (!isInterruptionRequested()) {
        ts_sample sample;
        const int result = ts_read(ts, &sample, 1);
        if (result < 0) {
            std::perror("ts_read");
            ts_close(ts);
            exit(1);
            return;
        }
        // A result of 0 means no sample was ready, so the loop checks for interruption again.
        if (result != 1)
            continue;
        handleSample(mapToScreen(sample.x, sample.y, screenRotation, framebufferWidth, framebufferHeight),
                     int(sample.pressure));
    }
    ts_close(ts);
}
