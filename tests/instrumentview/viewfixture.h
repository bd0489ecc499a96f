#ifndef TESTS_INSTRUMENTVIEW_VIEWFIXTURE_H
#define TESTS_INSTRUMENTVIEW_VIEWFIXTURE_H

#include "standardboardhost.h"
#include "support/settingsscreenfixture.h"

#include "config/meterscale.h"
#include "view/rgb565.h"

#include <QImage>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class BarView;

// A connected 480 x 272 screen on a fresh simulated board, with the fonts
// and an empty picture cache; the views draw into page 0. setRotation turns
// the screen as the device settings would, and logicalImage reads a
// rectangle of the page back as the user sees it.
class ViewFixture : public SettingsScreenFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Rotation 0 to 3 of the screen, with its logical size; the picture
    // cache and video memory start afresh.
    void setRotation(int rotation);
    // The logical rectangle of the page being drawn as a picture.
    QImage logicalImage(int x, int y, int width, int height) const;
    // One logical pixel of the page being drawn.
    uint16_t pixel(int x, int y) const;
    void clearPage(uint16_t color = 0);
    // Draws in each of the four rotations on a page cleared to the colour
    // and returns the picture of rotation 0, the logical rectangle of the
    // size at the origin: a rotation whose picture differs from it fails the
    // test, the message starting with the label.
    QImage pictureInEveryRotation(uint16_t background, int width, int height, const std::function<void()> &draw,
                                  const std::string &label = std::string());
    // The extent from a vertical bar's base of its pixels in one of the
    // colours, along its first two inner columns: a dotted tick may hide a
    // lit pixel in one of them, never in both.
    int litExtent(const BarView &bar, const std::vector<uint16_t> &colors) const;

    // A PPM-like scale of -50 to 0 dB with labels, second labels and every
    // kind of tick.
    static const MeterScale *testScale();

    static std::string reference(const std::string &name);

    std::unique_ptr<StandardBoardHost> m_settingsHost;
};

#endif
