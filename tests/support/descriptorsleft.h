#ifndef TESTS_SUPPORT_DESCRIPTORSLEFT_H
#define TESTS_SUPPORT_DESCRIPTORSLEFT_H

#include <sys/resource.h>

#include <vector>

// Leaves the process exactly `count` more descriptors while the object
// lives, counted by opening them, not by asking the system: the soft
// open-file limit is lowered to `count` above the highest descriptor held
// (so that one the process inherited, whatever its number, lies below it)
// and every free descriptor below the limit but `count` is taken. The
// descriptors and the limit are given back at the end. Another thread that
// opens or closes one meanwhile changes the count.
class DescriptorsLeft
{
public:
    explicit DescriptorsLeft(int count);
    ~DescriptorsLeft();

    DescriptorsLeft(const DescriptorsLeft &) = delete;
    DescriptorsLeft &operator=(const DescriptorsLeft &) = delete;

    // Whether the limit could be lowered and filled up to the `count` left.
    bool isSet() const { return m_set; }

private:
    rlimit m_oldLimit = {};
    std::vector<int> m_taken;
    bool m_set = false;
};

#endif
