#ifndef PLATFORM_SIMBOARD_SIMBOARD_H
#define PLATFORM_SIMBOARD_SIMBOARD_H

#include "platform/simboard/boardconfig.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class SimDevice;

// The simulated board behind INSTRUMENTS_SIMBOARD=<dir>: its knobs and its
// devices, each created on first open and kept until the board is reset.
class SimBoard
{
public:
    using Factory = std::function<std::unique_ptr<SimDevice>(SimBoard &)>;

    // The board of the current INSTRUMENTS_SIMBOARD, or nullptr on the device.
    static SimBoard *instance();
    // Drops the board and its devices; the next instance() reads the
    // environment and board.conf again. For tests.
    static void reset();

    // Serial number of the board that instance() holds now, 0 when none. Every
    // board gets a new one, so an open file of a dropped board is recognised.
    static unsigned long currentSerial();
    unsigned long serial() const { return m_serial; }

    const std::string &dir() const { return m_dir; }
    BoardConfig &config() { return m_config; }
    const BoardConfig &config() const { return m_config; }

    // The device serving `path`, created on first use; nullptr when no
    // simulated device has that path.
    SimDevice *device(const std::string &path);
    // Typed access for tests and sibling devices.
    template <typename T> T *deviceAs(const std::string &path)
    {
        return dynamic_cast<T *>(device(path));
    }

    // The folder <dir>/<relative>, created when missing.
    std::string makeDir(const std::string &relative) const;

    static bool hasDevice(const std::string &path);

private:
    explicit SimBoard(const std::string &dir);

    std::string m_dir;
    unsigned long m_serial;
    BoardConfig m_config;
    std::recursive_mutex m_mutex;
    std::map<std::string, std::unique_ptr<SimDevice>> m_devices;
};

// The table of simulated devices: device path and factory.
struct SimDeviceEntry
{
    const char *path;
    SimBoard::Factory create;
};

extern const SimDeviceEntry simDeviceTable[];
extern const int simDeviceCount;

#endif
