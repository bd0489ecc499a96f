// A preload library that runs a child program short of memory: every request
// to operator new for more than 64 KiB fails (null from the nothrow forms,
// std::bad_alloc from the others), while smaller ones go on to the program's
// own allocator, so the program starts and prints as usual. Tests name it in
// LD_PRELOAD (with verify_asan_link_order=0 in ASAN_OPTIONS under the
// sanitizers) to see how a program copes when its buffers cannot be had.
#include <cstddef>
#include <dlfcn.h>
#include <new>

namespace {

const std::size_t largestRequest = 0x10000;

using Allocate = void *(*)(std::size_t);
using AllocateNothrow = void *(*)(std::size_t, const std::nothrow_t &) noexcept;

template <typename Function>
Function nextDefinition(const char *symbol)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, symbol));
}

void *allocate(const char *symbol, std::size_t size)
{
    if (size > largestRequest)
        throw std::bad_alloc();
    return nextDefinition<Allocate>(symbol)(size);
}

void *allocateNothrow(const char *symbol, std::size_t size, const std::nothrow_t &tag) noexcept
{
    if (size > largestRequest)
        return nullptr;
    return nextDefinition<AllocateNothrow>(symbol)(size, tag);
}

} // namespace

void *operator new(std::size_t size)
{
    return allocate("_Znwm", size);
}

void *operator new[](std::size_t size)
{
    return allocate("_Znam", size);
}

void *operator new(std::size_t size, const std::nothrow_t &tag) noexcept
{
    return allocateNothrow("_ZnwmRKSt9nothrow_t", size, tag);
}

void *operator new[](std::size_t size, const std::nothrow_t &tag) noexcept
{
    return allocateNothrow("_ZnamRKSt9nothrow_t", size, tag);
}
