#include "hardware/systemutils.h"

#include "hardware/hardwaresettings.h"
#include "hardware/systemcommand.h"
#include "hardware/watchdog.h"
#include "platform/systempath.h"
#include "utility/functiontrace.h"

#include <QCoreApplication>
#include <QDebug>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <string>

const char *const ExitMarkerFile = "/tmp/instruments-exit";

namespace {

const char *const StickLetters = "abcdefghijklmnoprst";
const char *const StickSuffixes[] = {"", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

std::atomic<int> requestedEnd{int(ProgramEnd::None)};

// The stick named last: the menus and the device settings look for the stick
// many times a minute, and its coming and going is said once each.
std::mutex stickReportMutex;
QString reportedStickPath;

void reportStickPath(const QString &path)
{
    const std::lock_guard<std::mutex> lock(stickReportMutex);
    if (path == reportedStickPath)
        return;
    if (path.isEmpty())
        qDebug() << "stick removed : " << reportedStickPath;
    else
        qDebug() << "found stick path : " << path;
    reportedStickPath = path;
}

QString findUsbStickPath()
{
    std::ifstream in(SystemPath::map("/proc/mounts"));
    if (!in)
        return QString();
    std::stringstream text;
    text << in.rdbuf();
    // Split at spaces only: line breaks stay inside the parts, so a mount
    // point is always a part of its own.
    std::set<std::string> parts;
    std::string part;
    std::istringstream split(text.str());
    while (std::getline(split, part, ' ')) {
        if (!part.empty())
            parts.insert(part);
    }
    for (const char *suffix : StickSuffixes) {
        for (const char *letter = StickLetters; *letter; ++letter) {
            const std::string candidate = std::string("/usb/") + *letter + suffix;
            if (parts.count(candidate))
                return QString::fromStdString(candidate);
        }
    }
    return QString();
}

// With an application object, the end asked for waits for the event loop:
// it quits, the worker threads are stopped and joined, and only then does
// the process end (and the reboot run). Ending the process at once would
// free what those threads still use. A reboot outranks a restart.
bool requestOrderlyEnd(ProgramEnd end)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    int previous = requestedEnd.load();
    while (previous < int(end) && !requestedEnd.compare_exchange_weak(previous, int(end))) {
    }
    if (previous == int(ProgramEnd::None)) {
        std::printf("ending the program for a %s\n", end == ProgramEnd::Reboot ? "reboot" : "restart");
        std::fflush(stdout);
    }
    QMetaObject::invokeMethod(app, "quit", Qt::QueuedConnection);
    return true;
}

} // namespace

QString getUsbStickPath()
{
    FunctionTrace trace("hardware/systemutils.cpp", "getUsbStickPath");
    const QString path = findUsbStickPath();
    reportStickPath(path);
    return path;
}

bool isUsbStickPresent()
{
    return !getUsbStickPath().isEmpty();
}

QString getUsbDataPath()
{
    return getUsbStickPath() + "/zav/";
}

QString getUsbPresetPath()
{
    return getUsbDataPath() + getConfigDirName(-1);
}

QString getConfigDirName(int orientation)
{
    bool vertical;
    if (orientation == -1) {
        const HardwareSettings *settings = HardwareSettings::instance();
        vertical = settings && settings->rotation();
    } else {
        vertical = orientation == 1 || orientation == 3;
    }
    return QString("kv5") + (vertical ? "v" : "h") + "/";
}

void syncFileSystems()
{
    runSystemCommand("sync");
}

void createExitMarker()
{
    FunctionTrace trace("hardware/systemutils.cpp", "createExitMarker");
    // The start script starts the program again only when it finds the
    // marker: one that cannot be written turns a restart into an end, which
    // the log must say.
    const std::string path = SystemPath::map(ExitMarkerFile);
    FILE *file = std::fopen(path.c_str(), "w");
    if (!file || std::fclose(file) != 0) {
        std::printf("warning: exit marker %s not written (%s): the program will not be started again\n",
                    path.c_str(), std::strerror(errno));
        std::fflush(stdout);
    }
    syncFileSystems();
}

void exitApplication()
{
    FunctionTrace trace("hardware/systemutils.cpp", "exitApplication");
    createExitMarker();
    syncFileSystems();
    if (requestOrderlyEnd(ProgramEnd::Restart))
        return;
    // No event loop and so no worker threads: nothing runs beside the exit.
    closeWatchdog(true);
    std::exit(0);
}

void rebootSystem()
{
    FunctionTrace trace("hardware/systemutils.cpp", "rebootSystem");
    createExitMarker();
    syncFileSystems();
    if (!requestOrderlyEnd(ProgramEnd::Reboot))
        runSystemCommand("reboot");
}

ProgramEnd requestedProgramEnd()
{
    return ProgramEnd(requestedEnd.load());
}

void finishProgramEnd()
{
    // Carried out once: the request is forgotten with it.
    if (ProgramEnd(requestedEnd.exchange(int(ProgramEnd::None))) == ProgramEnd::Reboot)
        runSystemCommand("reboot");
}
