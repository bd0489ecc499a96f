#ifndef APPLICATION_TSLIBTHREAD_H
#define APPLICATION_TSLIBTHREAD_H

#include <QPoint>
#include <QThread>

// Reads the touch panel through tslib and posts one press and one release
// per touch (no moves) through the touch gestures' posting routine. The
// device is TSLIB_TSDEVICE, else /dev/input/event0, else
// /dev/touchscreen/ucb1x00. The present system reads its touch controller
// itself and creates no such thread.
class tsLibThread : public QThread
{
public:
    // Frame-buffer point to the logical screen of a rotation, for a frame
    // buffer of width x height. Rotation 3 maps as the drawing's inverse
    // (a transposition).
    static QPoint mapToScreen(int x, int y, int rotation, int width, int height);

    // One sample: a press when the pressure rises above 0, a release when it
    // falls to 0, nothing else.
    void handleSample(const QPoint &point, int pressure);
    bool isPressed() const { return m_pressed; }

protected:
    void run() override;

private:
    bool m_pressed = false;
};

#endif
