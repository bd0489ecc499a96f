/*
 * Descriptors are counted by opening them. The soft open-file limit is set just above the highest
 * descriptor found in /proc/self/fd, /dev/null is opened until the limit refuses, and the last
 * `count` opened are closed again. The destructor closes the rest and puts the limit back.
 */
#include "descriptorsleft.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The highest descriptor the process holds (the listing's own among them);
// -1 when it cannot be read.
int highestHeld()
{
    DIR *folder = ::opendir("/proc/self/fd");
    if (!folder)
        return -1;
    int highest = -1;
    while (const dirent *entry = ::readdir(folder)) {
        // Skips "." and "..", which are not numbers.
        if (entry->d_name[0] != '.')
            highest = std::max(highest, std::atoi(entry->d_name));
    }
    ::closedir(folder);
    return highest;
}

} // namespace

DescriptorsLeft::DescriptorsLeft(int count)
{
    ::getrlimit(RLIMIT_NOFILE, &m_oldLimit);
    const int highest = highestHeld();
    // With highest 9 and count 3 the soft limit is 13, so descriptors 0 to 12 fit and 3 of them
    // are left free.
    const rlim_t soft = rlim_t(highest + 1 + count);
    const rlimit low = {soft, m_oldLimit.rlim_max};
    if (highest < 0 || soft > m_oldLimit.rlim_max || ::setrlimit(RLIMIT_NOFILE, &low) != 0)
        return;
    for (;;) {
        const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            break;
        m_taken.push_back(fd);
    }
    // Only EMFILE shows that the lowered limit stopped the loop.
    if (errno != EMFILE || m_taken.size() < size_t(count))
        return;
    for (int i = 0; i < count; ++i) {
        ::close(m_taken.back());
        m_taken.pop_back();
    }
    m_set = true;
}

DescriptorsLeft::~DescriptorsLeft()
{
    for (const int fd : m_taken)
        ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &m_oldLimit);
}
