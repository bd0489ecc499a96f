#include "platform/systempath.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#if INSTRUMENTS_SIMULATED_BOARD

namespace {

const char *const hostPaths[] = {
    "/proc/stat",
};

// As many links as the kernel follows in one lookup.
const int maxLinks = 40;

std::string refused()
{
    errno = ELOOP;
    return std::string();
}

std::vector<std::string> splitComponents(const std::string &path)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '/') {
            if (!part.empty())
                parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        parts.push_back(part);
    return parts;
}

std::string joinComponents(const std::vector<std::string> &parts)
{
    std::string out;
    for (const std::string &p : parts)
        out += "/" + p;
    return out.empty() ? std::string("/") : out;
}

// The board folder as an absolute path without ".", ".." or links. A
// relative INSTRUMENTS_SIMBOARD is taken against the working directory once,
// at first use, and written back into the environment in its absolute form,
// so a later chdir (or a child process started elsewhere) cannot move the
// board.
std::string absoluteBoardDir(const std::string &raw)
{
    std::string path = raw;
    if (path[0] != '/') {
        char cwd[PATH_MAX];
        if (getcwd(cwd, sizeof(cwd)))
            path = std::string(cwd) + "/" + path;
    }
    const std::string resolved = SystemPath::resolveBelow(std::string(), path);
    // Never empty, and never the host's root: an empty folder would mean "no
    // board" and let the host's devices and programs in. A folder that cannot
    // be resolved stays as given, so the kernel refuses every path below it.
    return resolved.empty() ? path : resolved;
}

std::mutex boardDirMutex;
std::string lastRawDir;
std::string lastBoardDir;

} // namespace

std::string SystemPath::simBoardDir()
{
    std::lock_guard<std::mutex> lock(boardDirMutex);
    const char *dir = std::getenv("INSTRUMENTS_SIMBOARD");
    if (!dir || !*dir)
        return std::string();
    // Every mapped path asks: resolve the folder only when the variable changed.
    if (lastRawDir != dir) {
        lastRawDir = dir;
        lastBoardDir = absoluteBoardDir(lastRawDir);
        if (lastBoardDir != lastRawDir) {
            setenv("INSTRUMENTS_SIMBOARD", lastBoardDir.c_str(), 1);
            lastRawDir = lastBoardDir;
        }
    }
    return lastBoardDir;
}

bool SystemPath::isHostPath(const std::string &path)
{
    for (const char *host : hostPaths) {
        if (path == host)
            return true;
    }
    return false;
}

std::string SystemPath::resolveBelow(const std::string &root, const std::string &path)
{
    // Work list of components still to walk; `done` holds the resolved ones.
    std::vector<std::string> pending = splitComponents(path);
    std::vector<std::string> done;
    int linksFollowed = 0;
    size_t i = 0;
    while (i < pending.size()) {
        const std::string part = pending[i++];
        if (part == ".")
            continue;
        if (part == "..") {
            if (!done.empty())
                done.pop_back();
            continue;
        }
        done.push_back(part);
        const std::string host = root + joinComponents(done);
        struct stat st;
        if (lstat(host.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            continue;
        // A link: splice its target in front of what is left.
        char target[PATH_MAX];
        const ssize_t n = readlink(host.c_str(), target, sizeof(target));
        if (++linksFollowed > maxLinks || n < 0 || size_t(n) >= sizeof(target))
            return refused();
        target[n] = '\0';
        done.pop_back();
        if (target[0] == '/')
            done.clear();
        std::vector<std::string> rest = splitComponents(target);
        rest.insert(rest.end(), pending.begin() + i, pending.end());
        pending.swap(rest);
        i = 0;
    }
    return root + (done.empty() ? std::string() : joinComponents(done));
}

std::string SystemPath::map(const std::string &path)
{
    if (path.empty() || path[0] != '/')
        return path;
    const std::string dir = simBoardDir();
    if (dir.empty() || isHostPath(path))
        return path;
    return resolveBelow(dir, path);
}

#else

// The unit's own build has no simulated board: every path is the system's,
// whatever the environment holds.
std::string SystemPath::map(const std::string &path)
{
    return path;
}

std::string SystemPath::simBoardDir()
{
    return std::string();
}

#endif
