#include "platform/openfilelimit.h"

#include <cerrno>
#include <climits>

#include <dirent.h>
#include <sys/resource.h>

namespace {

// The entries of /proc/self/fd, the listing's own descriptor left out; -1
// when the listing cannot be opened for another reason than a want of
// descriptors, and the soft limit itself when it cannot for that.
long heldDescriptors(long limit)
{
    DIR *folder = ::opendir("/proc/self/fd");
    if (!folder)
        return errno == EMFILE || errno == ENFILE ? limit : -1;
    long held = 0;
    while (const dirent *entry = ::readdir(folder)) {
        if (entry->d_name[0] != '.')
            ++held;
    }
    ::closedir(folder);
    return held - 1;
}

} // namespace

int OpenFileLimit::freeDescriptors()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return -1;
    const long soft = limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > INT_MAX ? INT_MAX : long(limit.rlim_cur);
    const long held = heldDescriptors(soft);
    if (held < 0)
        return -1;
    return int(soft > held ? soft - held : 0);
}
