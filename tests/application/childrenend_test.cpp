// The programs a test starts end with the test program, however it ends: a
// test program killed from outside (a time limit, a developer's kill) left
// meters, browsers and their helpers running for good, using a processor
// beside every later test; a Ctrl-C ends a test program and what it started
// even where it inherited SIGINT ignored. Each way the tests start a program is tried in a
// test program of its own (this program, started again for one case), which
// is then killed.
#include "shownscreen.h"
#include "webclientrequest.h"

#include "support/childprocess.h"
#include "support/eventually.h"
#include "support/filetext.h"
#include "support/programrun.h"
#include "support/tempfolder.h"
#include "support/tiedprocess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// The case the started test program holds, in its environment.
const char holderCaseVariable[] = "CHILD_HOLDER_CASE";
const char holderTest[] = "ChildrenOfTheTestProgram.HoldTheCaseNamedInTheEnvironment";

bool haveBrowser()
{
    return access("/usr/bin/chromium", X_OK) == 0 && access("/usr/bin/chromedriver", X_OK) == 0;
}

struct HolderCase
{
    const char *name;
    // Starts the programs in the holder and waits while they run.
    std::function<void()> hold;
    // Names (as the system lists them) that are all among the holder's
    // descendants once they run.
    std::set<std::string> running;
    bool needsBrowser = false;
};

void holdUntilKilled()
{
    waitFor([] { return false; }, 10 * programStateSeconds);
}

const std::vector<HolderCase> &holderCases()
{
    static const std::vector<HolderCase> cases = {
        // A program beside the test that starts one of its own, which it
        // leaves behind when it is killed (as the restart loop's shell its
        // meter).
        {"ChildProcess",
         [] {
             ChildProcess child("/bin/sh", {"-c", "sleep 600 & wait"}, std::string(), std::string());
             holdUntilKilled();
         },
         {"sh", "sleep"}},
        {"runProgram", [] { runProgram("/bin/sleep", {"600"}); }, {"sleep"}},
        {"TiedProcess",
         [] {
             TiedProcess process;
             process.start("/bin/sleep", {"600"});
             process.waitForFinished(-1);
         },
         {"sleep"}},
        // The browser tests' client, its driver and the browser, on a page
        // that never shows what the client waits for.
        {"browserClient",
         [] {
             const TempFolder folder;
             runProgram(PythonProgram, {BrowserClientScript, "/usr/bin/chromedriver", "data:text/html,<p>none</p>",
                                        "800", "600", folder.path("page.png")});
         },
         {"python3", "chromedriver", "chromium"},
         true},
        // Pictures of a screen taken one after another, as the picture tests
        // take them: the script runs nearly all of the time.
        {"shownScreen",
         [] {
             const TempFolder board;
             writeFile(board.path("fb0.shown"), "0 480 272\n");
             writeFile(board.path("fb0"), std::string(480 * 272 * 2, '\0'));
             for (;;)
                 shownScreen(board.dir(), board.path("shown.png"));
         },
         {"python3"}},
    };
    return cases;
}

// A process as /proc lists it: its start time tells it from a later one of
// the same number.
struct ListedProcess
{
    pid_t pid = 0;
    pid_t parent = 0;
    std::string name;
    char state = '?';
    unsigned long long started = 0;
};

bool readListedProcess(pid_t pid, ListedProcess &process)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    const size_t open = line.find('(');
    const size_t close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos)
        return false;
    process.pid = pid;
    process.name = line.substr(open + 1, close - open - 1);
    std::istringstream fields(line.substr(close + 2));
    std::vector<std::string> values;
    std::string value;
    while (fields >> value)
        values.push_back(value);
    // From the state on: the parent is the second field, the start time the
    // twentieth.
    if (values.size() < 20)
        return false;
    process.state = values[0][0];
    process.parent = pid_t(std::stol(values[1]));
    process.started = std::stoull(values[19]);
    return true;
}

std::vector<ListedProcess> descendantsOf(pid_t root)
{
    std::multimap<pid_t, ListedProcess> byParent;
    if (DIR *proc = opendir("/proc")) {
        while (dirent *entry = readdir(proc)) {
            char *end = nullptr;
            const long pid = std::strtol(entry->d_name, &end, 10);
            ListedProcess process;
            if (*end == '\0' && pid > 0 && readListedProcess(pid_t(pid), process))
                byParent.emplace(process.parent, process);
        }
        closedir(proc);
    }
    std::vector<ListedProcess> found;
    std::vector<pid_t> open{root};
    while (!open.empty()) {
        const pid_t parent = open.back();
        open.pop_back();
        const auto range = byParent.equal_range(parent);
        for (auto it = range.first; it != range.second; ++it) {
            found.push_back(it->second);
            open.push_back(it->second.pid);
        }
    }
    return found;
}

// Whether the process still runs: not ended, not a zombie nobody reaps.
bool stillRuns(const ListedProcess &process)
{
    ListedProcess now;
    return readListedProcess(process.pid, now) && now.started == process.started && now.state != 'Z'
        && now.state != 'X';
}

std::string describe(const std::vector<ListedProcess> &processes)
{
    std::string text;
    for (const ListedProcess &process : processes)
        text += " " + process.name + "(" + std::to_string(process.pid) + ")";
    return text;
}

// The case each started test program holds: run only in such a program,
// which the test below kills.
TEST(ChildrenOfTheTestProgram, HoldTheCaseNamedInTheEnvironment)
{
    const char *name = std::getenv(holderCaseVariable);
    if (!name)
        GTEST_SKIP() << "runs only in the test program that EndWhenItIsKilledOrInterrupted starts";
    for (const HolderCase &holderCase : holderCases()) {
        if (holderCase.name == std::string(name))
            holderCase.hold();
    }
}

// How a test program is ended from outside: killed (a time limit), or
// interrupted by a Ctrl-C, which the terminal sends to the program and what
// it started in its group alike, though the program started with SIGINT
// ignored, as the background job of a script does.
struct Ending
{
    const char *name;
    int signalNumber;
    bool startedIgnoringInterrupts;
    bool toTheGroup;
};

// The holder's program and arguments: the test program, or a shell that
// ignores SIGINT and becomes the test program.
std::vector<std::string> holderCommand(const Ending &ending)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe");
    const std::string filter = std::string("--gtest_filter=") + holderTest;
    if (!ending.startedIgnoringInterrupts)
        return {self, filter};
    return {"/bin/sh", "-c", "trap '' INT; exec \"$0\" \"$@\"", self, filter};
}

void endHolders(const Ending &ending)
{
    std::vector<const HolderCase *> tried;
    std::vector<std::unique_ptr<ChildProcess>> holders;
    // All at once: each holder takes its seconds to start under the
    // sanitizers.
    for (const HolderCase &holderCase : holderCases()) {
        if (holderCase.needsBrowser && !haveBrowser()) {
            std::printf("no /usr/bin/chromium or /usr/bin/chromedriver: the browser's case is left out\n");
            continue;
        }
        tried.push_back(&holderCase);
        const std::vector<std::string> command = holderCommand(ending);
        holders.push_back(std::make_unique<ChildProcess>(
            command.front(), std::vector<std::string>(command.begin() + 1, command.end()), std::string(),
            std::string(), std::vector<std::string>{std::string(holderCaseVariable) + "=" + holderCase.name}));
    }
    std::vector<std::vector<ListedProcess>> started(tried.size());
    for (size_t i = 0; i < tried.size(); ++i) {
        const bool running = waitFor([&] {
            started[i] = descendantsOf(holders[i]->pid());
            std::set<std::string> missing = tried[i]->running;
            for (const ListedProcess &process : started[i])
                missing.erase(process.name);
            return missing.empty();
        });
        ASSERT_TRUE(running) << tried[i]->name << ":" << describe(started[i]) << "\n" << holders[i]->output();
    }
    for (const std::unique_ptr<ChildProcess> &holder : holders) {
        if (ending.toTheGroup)
            ::kill(-holder->pid(), ending.signalNumber);
        else
            holder->signal(ending.signalNumber);
    }
    std::vector<std::vector<ListedProcess>> left(tried.size());
    const bool allEnded = waitFor([&] {
        bool none = true;
        for (size_t i = 0; i < tried.size(); ++i) {
            left[i].clear();
            for (const ListedProcess &process : started[i]) {
                if (stillRuns(process))
                    left[i].push_back(process);
            }
            none = none && left[i].empty();
        }
        return none;
    });
    EXPECT_TRUE(allEnded);
    for (size_t i = 0; i < tried.size(); ++i) {
        EXPECT_TRUE(left[i].empty()) << tried[i]->name << " left running:" << describe(left[i]);
        // What a failure left goes now, not with the machine.
        for (const ListedProcess &process : left[i]) {
            if (stillRuns(process))
                ::kill(process.pid, SIGKILL);
        }
        EXPECT_EQ(holders[i]->waitForExit(programStateSeconds), 128 + ending.signalNumber) << tried[i]->name;
    }
}

TEST(ChildrenOfTheTestProgram, EndWhenItIsKilledOrInterrupted)
{
    const Ending endings[] = {{"killed", SIGKILL, false, false}, {"interrupted", SIGINT, true, true}};
    for (const Ending &ending : endings) {
        SCOPED_TRACE(ending.name);
        endHolders(ending);
    }
}

} // namespace
