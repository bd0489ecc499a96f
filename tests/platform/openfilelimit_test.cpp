#include "platform/openfilelimit.h"

#include "support/descriptorsleft.h"

#include <gtest/gtest.h>

#include <vector>

#include <fcntl.h>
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

// The count follows what the process opens and closes, and agrees with a
// count of its own: with every descriptor below a lowered limit taken but
// a few, whatever descriptors the process inherited, as many can still be
// opened as the count says. With one left the count's own listing takes
// it; with none left even the listing cannot be opened.
TEST(OpenFileLimit, FreeDescriptorsAreTheLimitLessThoseHeld)
{
    const int before = OpenFileLimit::freeDescriptors();
    ASSERT_GT(before, 20);
    {
        const HeldDescriptors held(10);
        EXPECT_EQ(OpenFileLimit::freeDescriptors(), before - 10);
    }
    EXPECT_EQ(OpenFileLimit::freeDescriptors(), before);

    // Checked once the descriptors are back: the sanitizers' check of an
    // object's type, on the way to a failure's message, needs a pipe.
    for (const int left : {0, 1, 2, 7}) {
        bool set = false;
        int counted = -1;
        int opened = -1;
        {
            const DescriptorsLeft limit(left);
            set = limit.isSet();
            counted = OpenFileLimit::freeDescriptors();
            opened = HeldDescriptors(left + 1).size();
        }
        ASSERT_TRUE(set) << "left " << left;
        EXPECT_EQ(counted, left) << "left " << left;
        EXPECT_EQ(opened, left) << "left " << left;
    }
}

} // namespace
