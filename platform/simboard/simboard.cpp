#include "platform/simboard/simboard.h"

#include "platform/simboard/simdevice.h"
#include "platform/simboard/simusbstick.h"
#include "platform/systempath.h"

#include <sys/stat.h>

namespace {

std::mutex instanceMutex;

// The board outlives the process's exit as a real board does: a thread may
// still sit in one of its devices' waits while exit() runs the static
// destructors, so the board is not deleted then (reset() deletes it). It is
// handed to a plain pointer that stays to the end, as the process still owns
// it: the leak check at exit finds it held.
SimBoard *volatile boardAtExit = nullptr; // written for the leak check only

struct BoardHolder
{
    ~BoardHolder() { boardAtExit = board.release(); }
    std::unique_ptr<SimBoard> board;
};

BoardHolder holder;
std::unique_ptr<SimBoard> &currentBoard = holder.board;
unsigned long lastSerial = 0;

} // namespace

SimBoard::SimBoard(const std::string &dir)
    : m_dir(dir)
    , m_serial(++lastSerial)
{
    m_config.load(dir + "/board.conf");
    SimUsbStick::applyKnob(*this);
}

SimBoard *SimBoard::instance()
{
    const std::string dir = SystemPath::simBoardDir();
    std::lock_guard<std::mutex> lock(instanceMutex);
    if (dir.empty())
        return nullptr;
    if (!currentBoard || currentBoard->dir() != dir)
        currentBoard.reset(new SimBoard(dir));
    return currentBoard.get();
}

unsigned long SimBoard::currentSerial()
{
    std::lock_guard<std::mutex> lock(instanceMutex);
    return currentBoard ? currentBoard->serial() : 0;
}

void SimBoard::reset()
{
    std::lock_guard<std::mutex> lock(instanceMutex);
    currentBoard.reset();
}

bool SimBoard::hasDevice(const std::string &path)
{
    for (int i = 0; i < simDeviceCount; ++i) {
        if (path == simDeviceTable[i].path && simDeviceTable[i].create)
            return true;
    }
    return false;
}

SimDevice *SimBoard::device(const std::string &path)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    auto it = m_devices.find(path);
    if (it != m_devices.end())
        return it->second.get();
    for (int i = 0; i < simDeviceCount; ++i) {
        if (path == simDeviceTable[i].path && simDeviceTable[i].create) {
            std::unique_ptr<SimDevice> dev = simDeviceTable[i].create(*this);
            SimDevice *raw = dev.get();
            m_devices[path] = std::move(dev);
            return raw;
        }
    }
    return nullptr;
}

std::string SimBoard::makeDir(const std::string &relative) const
{
    std::string path = m_dir;
    std::string part;
    for (size_t i = 0; i <= relative.size(); ++i) {
        if (i == relative.size() || relative[i] == '/') {
            if (!part.empty() && part != "." && part != "..") {
                path += "/" + part;
                ::mkdir(path.c_str(), 0755);
            }
            part.clear();
        } else {
            part += relative[i];
        }
    }
    return path;
}
