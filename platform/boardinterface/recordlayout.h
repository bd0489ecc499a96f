#ifndef PLATFORM_BOARDINTERFACE_RECORDLAYOUT_H
#define PLATFORM_BOARDINTERFACE_RECORDLAYOUT_H

#include <cstddef>

// The board's request records are 32-bit ints and native pointers in a fixed
// order, each field at its natural alignment, as the board's C compiler lays
// them out (pointers are 32 bits on the board, 64 on a PC). The contract
// headers pin their records with this helper, so a reordered or retyped
// field fails the build instead of the board's driver.

static_assert(sizeof(int) == 4, "the board's request records hold 32-bit ints");

// The offset of a field of `alignment` bytes that follows `end` bytes of a
// record; also the size of a record whose fields end at `end`, for the
// alignment of its widest field.
constexpr size_t alignedRecordOffset(size_t end, size_t alignment)
{
    return (end + alignment - 1) / alignment * alignment;
}

const size_t PointerAlignment = alignof(void *);

#endif
