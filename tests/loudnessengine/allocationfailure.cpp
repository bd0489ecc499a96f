#include "allocationfailure.h"

#include <dlfcn.h>

#include <cstddef>
#include <new>

// The replacements below count and, when armed, refuse; every allocation
// they let through goes to the operator that would have served it without
// them (the sanitiser's or the C++ library's), found with RTLD_NEXT, so the
// matching delete and the sanitiser's checks stay as they are.

namespace {

thread_local long t_remaining = 0; // 0: not armed
thread_local bool t_struck = false;

bool refuseThisOne()
{
    if (t_remaining == 0 || --t_remaining != 0)
        return false;
    t_struck = true;
    return true;
}

// The symbols below are the operators' names where std::size_t is unsigned
// long, as on the PCs the tests run on.
static_assert(sizeof(std::size_t) == sizeof(unsigned long), "operator new takes an unsigned long");

using Allocate = void *(*)(std::size_t);
using AllocateNoThrow = void *(*)(std::size_t, const std::nothrow_t &);

template<typename Function>
Function nextDefinition(const char *symbol)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, symbol));
}

} // namespace

AllocationFailure::AllocationFailure(long failingAllocation)
{
    t_remaining = failingAllocation;
    t_struck = false;
}

AllocationFailure::~AllocationFailure()
{
    t_remaining = 0;
}

bool AllocationFailure::struck() const
{
    return t_struck;
}

void *operator new(std::size_t size)
{
    static const Allocate next = nextDefinition<Allocate>("_Znwm");
    if (refuseThisOne())
        throw std::bad_alloc();
    return next(size);
}

void *operator new[](std::size_t size)
{
    static const Allocate next = nextDefinition<Allocate>("_Znam");
    if (refuseThisOne())
        throw std::bad_alloc();
    return next(size);
}

void *operator new(std::size_t size, const std::nothrow_t &tag) noexcept
{
    static const AllocateNoThrow next = nextDefinition<AllocateNoThrow>("_ZnwmRKSt9nothrow_t");
    return refuseThisOne() ? nullptr : next(size, tag);
}

void *operator new[](std::size_t size, const std::nothrow_t &tag) noexcept
{
    static const AllocateNoThrow next = nextDefinition<AllocateNoThrow>("_ZnamRKSt9nothrow_t");
    return refuseThisOne() ? nullptr : next(size, tag);
}
