#include "platform/openfilelimit.h"

#include <gtest/gtest.h>

#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Holds `count` descriptors open on /dev/null, or as many as the process
// may still open.
class HeldDescriptors
{
public:
    explicit HeldDescriptors(int count)
    {
        for (int i = 0; i < count; ++i) {
            const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                break;
            m_fds.push_back(fd);
        }
    }
    ~HeldDescriptors()
    {
        for (const int fd : m_fds)
            ::close(fd);
    }
    int size() const { return int(m_fds.size()); }

private:
    std::vector<int> m_fds;
};

// The soft open-file limit set for the life of the object.
class SoftOpenFileLimit
{
public:
    explicit SoftOpenFileLimit(rlim_t soft)
    {
        ::getrlimit(RLIMIT_NOFILE, &m_old);
        rlimit low = m_old;
        low.rlim_cur = soft;
        ::setrlimit(RLIMIT_NOFILE, &low);
    }
    ~SoftOpenFileLimit() { ::setrlimit(RLIMIT_NOFILE, &m_old); }

private:
    rlimit m_old{};
};

// The count follows what the process opens and closes, and reaches none at
// the limit, where even the count's own listing cannot be opened.
TEST(OpenFileLimit, FreeDescriptorsAreTheLimitLessThoseHeld)
{
    const int before = OpenFileLimit::freeDescriptors();
    ASSERT_GT(before, 20);
    {
        const HeldDescriptors held(10);
        EXPECT_EQ(OpenFileLimit::freeDescriptors(), before - 10);
    }
    EXPECT_EQ(OpenFileLimit::freeDescriptors(), before);

    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    const rlim_t held = limit.rlim_cur - rlim_t(before);
    const SoftOpenFileLimit low(held + 5);
    EXPECT_EQ(OpenFileLimit::freeDescriptors(), 5);
    const HeldDescriptors all(5);
    ASSERT_EQ(all.size(), 5);
    EXPECT_EQ(OpenFileLimit::freeDescriptors(), 0);
}

} // namespace
