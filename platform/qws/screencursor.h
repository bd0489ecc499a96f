#ifndef PLATFORM_QWS_SCREENCURSOR_H
#define PLATFORM_QWS_SCREENCURSOR_H

class QImage;

// The screen cursor base class of Qt 4 for embedded Linux, which Qt 5 no
// longer has: a hardware cursor driver derives from it.
class ScreenCursor
{
public:
    virtual ~ScreenCursor() = default;
    virtual void set(const QImage &image, int hotX, int hotY) = 0;
    virtual void move(int x, int y) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
};

#endif
