/*
 * Implements the shared test helpers: temporary board and plain folders made under /tmp with
 * mkdtemp and deleted with their objects, a no-shell program runner that captures standard output
 * through a pipe, and whole-file read and write. TempBoard points INSTRUMENTS_SIMBOARD at its
 * folder and resets SimBoard both when it is made and when it is destroyed, so the board is
 * rebuilt for the new folder and does not outlive it.
 */
#include "testsupport.h"

#include "platform/simboard/simboard.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string makeTempDir()
{
    char tmpl[] = "/tmp/platformtest-XXXXXX";
    const char *dir = mkdtemp(tmpl);
    // If mkdtemp fails, the folder name is empty.
    return dir ? std::string(dir) : std::string();
}

} // namespace

TempBoard::TempBoard(const std::string &boardConf)
    : m_dir(makeTempDir())
{
    if (!boardConf.empty())
        writeFile(m_dir + "/board.conf", boardConf);
    setenv("INSTRUMENTS_SIMBOARD", m_dir.c_str(), 1);
    // The reset comes after setenv so that the board is rebuilt for this folder.
    SimBoard::reset();
}

TempBoard::~TempBoard()
{
    SimBoard::reset();
    unsetenv("INSTRUMENTS_SIMBOARD");
    std::error_code ignored;
    fs::remove_all(m_dir, ignored);
}

TempDir::TempDir()
    : m_dir(makeTempDir())
{
}

TempDir::~TempDir()
{
    std::error_code ignored;
    fs::remove_all(m_dir, ignored);
}

int runProgram(const std::string &program, const std::vector<std::string> &args, std::string *out)
{
    // Everything the child needs is made before the fork.
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], 1);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execv(program.c_str(), argv.data());
        // Reached only if execv fails; _exit skips the exit handlers copied from the parent.
        _exit(127);
    }
    // The parent must close its write end, or read would never see end of file.
    close(pipeFds[1]);
    std::string text;
    char buf[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buf, sizeof(buf))) > 0)
        text.append(buf, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid)
        return -1;
    if (out)
        *out = text;
    // A child ended by a signal gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}
