#ifndef APPLICATION_WACOMTHREAD_H
#define APPLICATION_WACOMTHREAD_H

#include <QThread>

#include <cstdint>

// Looks for a pen tablet on the two input event devices once per second and
// turns its pen into tablet events for the focused widget. Start-up
// constructs it but does not start it.
class WacomThread : public QThread
{
public:
    // One input event as the board's kernel delivers it (16 bytes).
    struct TabletEvent
    {
        uint32_t seconds;
        uint32_t microseconds;
        uint16_t type;
        uint16_t code;
        int32_t value;
    };

    WacomThread();
    ~WacomThread() override;

    bool openTablet();
    bool readTabletEvents();
    // Handles one event; true when a position was complete (the read of this
    // call ends there).
    bool handleTabletEvent(const TabletEvent &event);
    void postTabletEvent(int x, int y, bool pressed);

    // The used area of the tablet and its scale to canvas pixels.
    int m_minX = 0;
    int m_minY = 0;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    int m_lastX = 0;
    int m_lastY = 0;
    bool m_pressed = false;

protected:
    void run() override;

private:
    void closeTablet();

    int m_fd = -1;
    bool m_useSecondDevice = false;
    int m_x = 0;
    int m_y = 0;
    bool m_haveX = false;
    bool m_haveY = false;
};

#endif
