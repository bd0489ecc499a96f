#ifndef APPLICATION_SLIDESHOW_H
#define APPLICATION_SLIDESHOW_H

#include "application/displayservices.h"

#include <QImage>

#include <vector>

// The slide show of the pictures that start-up loaded: each picture is held
// for two frames, beginning with the second, and shown in device
// coordinates without rotation, at the top-left corner with black around it.
class SlideShow
{
public:
    // One frame of the show over `pictures`; nothing while there are none.
    void advance(const std::vector<QImage *> &pictures);
    // True from the first picture taken on.
    bool isShowing() const { return m_current != nullptr; }
    // Copies the current picture into the page being drawn.
    void paint(const DisplayServices::DrawTarget &target) const;

private:
    QImage *m_current = nullptr;
    int m_index = 0;
    int m_holdFrames = 0;
    // The current picture in 32-bit ARGB, converted once when it is taken.
    QImage m_pixels;
};

#endif
