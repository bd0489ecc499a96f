#ifndef VIEW_BUFFERDIMS_H
#define VIEW_BUFFERDIMS_H

// Size of an RGB565 buffer in device orientation; the width is also the row
// pitch in pixels.
struct BufferDims
{
    int width = 0;
    int height = 0;
};

inline bool operator==(const BufferDims &a, const BufferDims &b)
{
    return a.width == b.width && a.height == b.height;
}

inline bool operator!=(const BufferDims &a, const BufferDims &b)
{
    return !(a == b);
}

#endif
