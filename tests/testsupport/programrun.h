/*
 * Helpers for tests that run a built program as a child process. TemporaryFolder makes a unique
 * folder that is removed with its object, and readWholeFile and writeWholeFile move whole files as
 * bytes. runProgram forks, sends the child's standard output and error into two files of such a
 * folder, and execs the program with a filtered environment. It then waits for the child and reads
 * both files back.
 */
#ifndef TESTS_TESTSUPPORT_PROGRAMRUN_H
#define TESTS_TESTSUPPORT_PROGRAMRUN_H

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// POSIX defines environ without declaring it in a header; runProgram copies its entries.
extern char **environ;

// Runs a built program as a child process and collects what it printed, for
// the tests of the command-line tools. The child gets this process's
// environment without INSTRUMENTS_SIMBOARD, plus `simBoardDir` when given.
struct ProgramResult
{
    int status = -1; // the exit status 0-255, or -1 when it did not exit
    std::string out;
    std::string err;
};

// A fresh folder below the system's temporary folder, removed with the object.
class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        // mkdtemp replaces the trailing XXXXXX in place and needs a writable, null-terminated
        // buffer, hence the char vector.
        std::string pattern = (std::filesystem::temp_directory_path() / "instruments-test-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        // On failure m_path stays empty, and the destructor then removes nothing.
        if (mkdtemp(name.data()))
            m_path = name.data();
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    TemporaryFolder(const TemporaryFolder &) = delete;
    TemporaryFolder &operator=(const TemporaryFolder &) = delete;

    const std::string &path() const { return m_path; }
    std::string file(const std::string &name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

inline std::string readWholeFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeWholeFile(const std::string &path, const std::string &bytes)
{
    // Missing parent folders are created first, so a path such as board/dev/environment can be
    // written into a fresh folder.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline ProgramResult runProgram(const std::string &program, const std::vector<std::string> &args,
                                const std::string &simBoardDir = std::string(),
                                const std::string &workingDir = std::string())
{
    TemporaryFolder capture;
    const std::string outFile = capture.file("stdout");
    const std::string errFile = capture.file("stderr");

    // Everything the child needs is prepared before fork().
    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (std::string &arg : argStore)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore;
    // Every inherited INSTRUMENTS_SIMBOARD entry is dropped (21 is the length of that prefix), so
    // only simBoardDir, when given, reaches the child.
    for (char **entry = environ; *entry; ++entry) {
        if (std::strncmp(*entry, "INSTRUMENTS_SIMBOARD=", 21) != 0)
            envStore.push_back(*entry);
    }
    if (!simBoardDir.empty())
        envStore.push_back("INSTRUMENTS_SIMBOARD=" + simBoardDir);
    std::vector<char *> envp;
    for (std::string &entry : envStore)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    // Every stdio stream is flushed, so output buffered before the fork is not written twice, once
    // by each process.
    std::fflush(nullptr);
    const pid_t child = fork();
    // The child only redirects, changes folder and execs; when any of these fails it ends with
    // 127.
    if (child == 0) {
        if (!freopen(outFile.c_str(), "w", stdout) || !freopen(errFile.c_str(), "w", stderr))
            _exit(127);
        if (!workingDir.empty() && chdir(workingDir.c_str()) != 0)
            _exit(127);
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    ProgramResult result;
    int status = 0;
    // status stays -1 when fork or waitpid fails or a signal ended the child; the output files are
    // read either way.
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    result.out = readWholeFile(outFile);
    result.err = readWholeFile(errFile);
    return result;
}

#endif
