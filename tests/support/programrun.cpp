#include "programrun.h"

#include "endwithparent.h"
#include "filetext.h"
#include "leakreport.h"
#include "tempfolder.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

ProgramResult runProgram(const std::string &program, const std::vector<std::string> &args,
                         const std::string &simBoardDir, const std::string &workingDir)
{
    TempFolder capture;
    const std::string outFile = capture.path("stdout");
    const std::string errFile = capture.path("stderr");

    // Everything the child needs is prepared before fork().
    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (std::string &arg : argStore)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore;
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

    // The capture files are opened here too: between fork() and exec the
    // child may only make system calls. Another thread of this process may
    // hold the allocator's or stdio's lock at the fork, and the child, which
    // has only the forking thread, would wait for it for ever.
    const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ProgramResult result;
    if (out < 0 || err < 0) {
        for (int fd : {out, err}) {
            if (fd >= 0)
                ::close(fd);
        }
        return result;
    }
    std::fflush(nullptr);
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
        endWithParent(parent);
        if (dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0)
            _exit(127);
        if (!workingDir.empty() && chdir(workingDir.c_str()) != 0)
            _exit(127);
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    ::close(out);
    ::close(err);
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    result.out = readFile(outFile);
    result.err = readFile(errFile);
    expectNoLeakReport(program, result.err);
    return result;
}
