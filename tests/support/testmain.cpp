// The start of every test program. Qt draws through paths it picks by the
// processor's features (SSE4.1, AVX2, ...), and some of them round
// differently from the plain SSE2 ones: a translucent edge, an
// un-premultiplied pixel can come out a level apart, and so the picture of
// one machine fails against the reference of another. The program holds Qt
// to the paths every x86-64 processor has, so that every machine draws the
// same pictures. Qt reads the processor's features as its libraries load,
// before main, from QT_NO_CPU_FEATURE: the program names them all there and
// starts itself again, once. The programs a test starts inherit it.
//
// A program's tests share one process: a test that leaves the working folder
// or an environment variable changed fails, as the test that changed it,
// instead of misleading a later one that only runs after it when the program
// runs whole (ctest starts each test suite in a process of its own).
//
// A Ctrl-C or a SIGTERM ends a test program at once with a failing status,
// however it was started: a program started in the background of a script
// inherits SIGINT ignored, and then ran its tests on to the end and passed.
// What it started ends with it (ChildProcess, runProgram, TiedProcess).
//
// A failing test always says what failed, also while it captures its
// standard output, where gtest prints a failure (UncapturedFailurePrinter).
#include "uncapturedfailureprinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

extern char **environ;

namespace {

// Every processor feature Qt 5.15 chooses a path by on x86-64, all but the
// SSE2 the architecture starts from.
const char optionalFeatures[] = "sse3 ssse3 fma sse4.1 sse4.2 movbe popcnt aes avx f16c rdrnd bmi hle avx2 bmi2 rtm "
                                "avx512f avx512dq rdseed avx512ifma avx512pf avx512er avx512cd sha avx512bw "
                                "avx512vl avx512vbmi avx512vbmi2 gfni vaes avx512vnni avx512bitalg "
                                "avx512vpopcntdq avx5124nniw avx5124fmaps";
const char featuresVariable[] = "QT_NO_CPU_FEATURE";

void holdQtToBaselinePaths(char **argv)
{
    const char *named = std::getenv(featuresVariable);
    if (named && std::strcmp(named, optionalFeatures) == 0)
        return;
    setenv(featuresVariable, optionalFeatures, 1);
    std::fflush(nullptr);
    execv("/proc/self/exe", argv);
    std::perror("test program: starting again with Qt held to its SSE2 paths");
    std::exit(EXIT_FAILURE);
}

// The process state every test leaves as it found it, taken when a test
// starts and compared when it ends (before the result is printed).
class ProcessStateCheck : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo &) override
    {
        m_folder = workingFolder();
        m_environment = environment();
    }

    void OnTestEnd(const ::testing::TestInfo &) override
    {
        const std::string folder = workingFolder();
        if (folder != m_folder)
            ADD_FAILURE() << "the test left the working folder " << folder << ", not " << m_folder;
        const std::vector<std::string> now = environment();
        for (const std::string &variable : difference(m_environment, now))
            ADD_FAILURE() << "the test left the environment without " << variable;
        for (const std::string &variable : difference(now, m_environment)) {
            if (!isApplicationPlatform(variable))
                ADD_FAILURE() << "the test left the environment with " << variable;
        }
    }

private:
    // The Qt application a program makes once and keeps for all its tests
    // runs off-screen where no platform was named, and names it for itself.
    bool isApplicationPlatform(const std::string &added) const
    {
        const std::string name = "QT_QPA_PLATFORM=";
        const auto named = std::find_if(m_environment.begin(), m_environment.end(),
                                        [&](const std::string &variable) { return variable.rfind(name, 0) == 0; });
        return added == name + "offscreen" && named == m_environment.end();
    }

    static std::string workingFolder()
    {
        char folder[PATH_MAX];
        return getcwd(folder, sizeof(folder)) ? folder : "(none)";
    }
    static std::vector<std::string> environment()
    {
        std::vector<std::string> variables;
        for (char **entry = environ; entry && *entry; ++entry)
            variables.emplace_back(*entry);
        std::sort(variables.begin(), variables.end());
        return variables;
    }
    // What `from` holds that `to` does not.
    static std::vector<std::string> difference(const std::vector<std::string> &from,
                                               const std::vector<std::string> &to)
    {
        std::vector<std::string> left;
        std::set_difference(from.begin(), from.end(), to.begin(), to.end(), std::back_inserter(left));
        return left;
    }

    std::string m_folder;
    std::vector<std::string> m_environment;
};

// The signals that end a test program as they end any program: their own
// action, neither ignored nor blocked as the program's start may have left
// them.
void endOnInterrupt()
{
    sigset_t ending;
    sigemptyset(&ending);
    for (int signalNumber : {SIGINT, SIGTERM}) {
        std::signal(signalNumber, SIG_DFL);
        sigaddset(&ending, signalNumber);
    }
    sigprocmask(SIG_UNBLOCK, &ending, nullptr);
}

} // namespace

int main(int argc, char **argv)
{
    endOnInterrupt();
    holdQtToBaselinePaths(argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::TestEventListeners &listeners = ::testing::UnitTest::GetInstance()->listeners();
    if (::testing::TestEventListener *printer = listeners.Release(listeners.default_result_printer()))
        listeners.Append(new UncapturedFailurePrinter(printer));
    // Appended after the printer, it hears of a test's end before the printer
    // (gtest tells the end in reverse order), so its failures are the test's.
    listeners.Append(new ProcessStateCheck);
    return RUN_ALL_TESTS();
}
