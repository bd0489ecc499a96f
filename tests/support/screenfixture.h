#ifndef TESTS_SUPPORT_SCREENFIXTURE_H
#define TESTS_SUPPORT_SCREENFIXTURE_H

#include "simboardfixture.h"

#include <QImage>

#include <cstdint>
#include <string>

class LinuxFbDev;

// A 480 x 272 landscape screen on a fresh simulated board: the display
// globals set to the board's geometry, the screen connected, and everything
// the screen mapped released after the test. The screen alone, as the view
// layer knows it; ConnectedScreenFixture adds what the application connects
// to it.
class ScreenFixture : public SimBoardFixture
{
protected:
    void TearDown() override;

    // The display globals of the board's screen, as the start-up sets them.
    void useBoardGeometry();
    // Connects the screen, made at the first call; what it printed lands in
    // m_output.
    bool connectScreen();
    // Knobs, geometry and screen.
    void connectScreen(const std::string &knobs);
    // The off-screen area moved to the last `pixels` pixels of the mapping
    // and the allocator reset to it: whatever lies beyond is outside the
    // mapping, so the area is only as long as the mapping leaves it.
    void limitOffscreenArea(int pixels);
    // What another process sees in the board's frame-buffer file.
    uint16_t filePixel(int page, int x, int y);
    // One page of the board's frame-buffer file as a picture in the screen's
    // logical (landscape, unturned) orientation.
    QImage pageImage(int page);
    // The tear-down's part of the screen: disconnected, deleted, and the
    // display globals that pointed into its mapping cleared.
    void releaseScreen();

    LinuxFbDev *m_screen = nullptr;
    std::string m_output;
};

#endif
