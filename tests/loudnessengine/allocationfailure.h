#ifndef TESTS_LOUDNESSENGINE_ALLOCATIONFAILURE_H
#define TESTS_LOUDNESSENGINE_ALLOCATIONFAILURE_H

// While one exists, the n-th allocation by operator new on the creating
// thread (counted from 1) fails as it does when memory runs out: the
// throwing forms throw std::bad_alloc, the non-throwing forms return null.
// Every other allocation, and every other thread, is served as usual.
class AllocationFailure
{
public:
    explicit AllocationFailure(long failingAllocation);
    ~AllocationFailure();

    AllocationFailure(const AllocationFailure &) = delete;
    AllocationFailure &operator=(const AllocationFailure &) = delete;

    // True once the failing allocation has been refused.
    bool struck() const;
};

#endif
