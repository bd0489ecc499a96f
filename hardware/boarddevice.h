#ifndef HARDWARE_BOARDDEVICE_H
#define HARDWARE_BOARDDEVICE_H

// One of the board's device files as its driver holds it: opened read-write
// by the start-up and then kept open for the rest of the run (the program
// never closes a board device; tests close them between cases). The handle
// is a DeviceFile descriptor, -1 while the device is not open or its open
// failed.
class BoardDevice
{
public:
    explicit BoardDevice(const char *path);
    BoardDevice(const BoardDevice &) = delete;
    BoardDevice &operator=(const BoardDevice &) = delete;

    // Opens the device read-write; false, with errno set, when it cannot.
    bool open();
    void close();

    const char *path() const { return m_path; }
    int handle() const { return m_handle; }

private:
    const char *m_path;
    int m_handle = -1;
};

#endif
