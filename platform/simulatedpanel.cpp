/*
 * On the simulated board with a display, starts the panel window program as a child joined by two
 * pipes. Its standard input is a pipe whose write end this process keeps open and never writes to.
 * Its standard output carries touch reports that SimFt5x06 reads without blocking. The rotation
 * goes to the board folder first, so it is recorded even when no window opens. Every refusal
 * returns false: no board, no display, a scale not above 0, a missing program, or a pipe or spawn
 * failure.
 */
#include "platform/simulatedpanel.h"

#if INSTRUMENTS_SIMULATED_BOARD

#include "platform/simboard/simboard.h"
#include "platform/simboard/simft5x06.h"
#include "platform/simboard/simframerate.h"
#include "platform/systempath.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <limits.h>
#include <spawn.h>
#include <unistd.h>

extern char **environ;

namespace {

// Folder of the running executable, read from /proc/self/exe; readlink adds no terminating zero,
// so only the returned length is used. On failure the folder is empty and the default program
// becomes /simpanel.
std::string programFolder()
{
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return std::string();
    const std::string exe(path, size_t(length));
    return exe.substr(0, exe.rfind('/'));
}

// The value for the window's -platform option: X11 wins when both variables are set, and null,
// meaning no window, when neither is.
const char *platformOfDisplay()
{
    const char *display = std::getenv("DISPLAY");
    if (display && *display)
        return "xcb";
    const char *wayland = std::getenv("WAYLAND_DISPLAY");
    return wayland && *wayland ? "wayland" : nullptr;
}

} // namespace

bool SimulatedPanel::open(int rotation)
{
    if (!SystemPath::isSimulated())
        return false;
    SimBoard *board = SimBoard::instance();
    const BoardConfig &config = board->config();
    // A set panel.rotation knob overrides the rotation the program draws with.
    if (!config.value("panel.rotation").empty())
        rotation = int(config.intValue("panel.rotation"));
    if (FILE *file = std::fopen((board->dir() + "/fb0.rotation").c_str(), "w")) {
        std::fprintf(file, "%d\n", rotation);
        std::fclose(file);
    }
    const char *platform = platformOfDisplay();
    if (!platform)
        return false;
    const long long scale = config.intValue("panel.scale", 2);
    if (scale <= 0)
        return false;
    std::string program = config.value("panel.program");
    if (program.empty())
        program = programFolder() + "/simpanel";
    if (::access(program.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "simboard: no panel window, %s not found\n", program.c_str());
        return false;
    }
    // The original descriptors close in the child; only the dup2 copies on standard input and
    // output survive, because dup2 clears the close-on-exec flag on the copy.
    int toPanel[2];
    int fromPanel[2];
    if (::pipe2(toPanel, O_CLOEXEC) != 0)
        return false;
    if (::pipe2(fromPanel, O_CLOEXEC) != 0) {
        ::close(toPanel[0]);
        ::close(toPanel[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toPanel[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromPanel[1], STDOUT_FILENO);
    // Passed in this order: program, platform option, board folder, scale, rotation, then the
    // frame rate rounded to whole hertz.
    const std::string args[] = {program,
                                "-platform",
                                platform,
                                board->dir(),
                                std::to_string(scale),
                                std::to_string(rotation),
                                std::to_string(std::lround(SimFrameRate::hertz(config, "fb.rate")))};
    std::vector<char *> argv;
    for (const std::string &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(toPanel[0]);
    ::close(fromPanel[1]);
    if (error != 0) {
        ::close(toPanel[1]);
        ::close(fromPanel[0]);
        std::fprintf(stderr, "simboard: panel window not started\n");
        return false;
    }
    // The write end stays open until the program ends: the window watches
    // it and closes at its end.
    ::fcntl(fromPanel[0], F_SETFL, ::fcntl(fromPanel[0], F_GETFL) | O_NONBLOCK);
    SimFt5x06::attachLiveInput(fromPanel[0]);
    std::printf("simulated panel: window of %s\n", board->dir().c_str());
    return true;
}

#else

// The unit's own build has no simulated board and so no panel window.
bool SimulatedPanel::open(int)
{
    return false;
}

#endif
