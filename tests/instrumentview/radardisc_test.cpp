/*
 * Tests the radar disc's drawing. A Disc holds a square geometry, two zeroed RGB565 surfaces and
 * the RadarDisc that draws into them. Each test draws history lines, then checks the sweep
 * position, the image, the cursor quad or the front surface. The front surface is read only after
 * copyChunk reports a finished pass, because the tests expect it to change only then. The last
 * test renders a made-up programme with silence and missing values and compares the front surface
 * with a stored reference picture.
 */
#include "instrumentview/radardisc.h"
#include "support/referenceimage.h"
#include "view/rgb565.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

const QRgb background = qRgb(0, 0, 0);
const QRgb discColor = qRgb(16, 24, 40);
const float target = -23.0f;

struct Disc
{
    // Both surfaces hold diameter squared pixels and must exist before disc is built from their
    // data pointers. This works because members initialise in declaration order: geometry, front,
    // back, then disc.
    explicit Disc(int side)
        : geometry(0, 0, side, side, 0),
          front(size_t(geometry.diameter * geometry.diameter), 0),
          back(front.size(), 0),
          disc(geometry, background, discColor, front.data(), back.data())
    {
    }

    // Copies chunks until a pass completes; returns the chunks it took.
    int completePass()
    {
        // Starts at one because the call that returns true is also a chunk: two false returns
        // followed by a true give 3.
        int chunks = 1;
        while (!disc.copyChunk())
            ++chunks;
        return chunks;
    }

    QImage frontPicture() const
    {
        const int side = geometry.diameter;
        QImage picture(side, side, QImage::Format_RGB32);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                picture.setPixel(x, y, Rgb565(disc.front()[y * side + x]).toArgb());
        return picture;
    }

    RadarGeometry geometry;
    std::vector<uint16_t> front;
    std::vector<uint16_t> back;
    RadarDisc disc;
};

// A programme swinging around the target, with a stretch of silence
// (minus infinity) and a stretch of no number at all.
std::vector<float> programme()
{
    std::vector<float> history(RadarGeometry::HistoryEntries);
    for (size_t i = 0; i < history.size(); ++i)
        history[i] = target - 9.0f + 12.0f * std::sin(float(i) * 0.05f) + 4.0f * std::sin(float(i) * 0.31f);
    // Entries 200 to 214 are silence and entries 300 to 304 are NaN, so the drawing of both cases
    // shows in the reference picture.
    std::fill(history.begin() + 200, history.begin() + 215, -std::numeric_limits<float>::infinity());
    std::fill(history.begin() + 300, history.begin() + 305, std::nanf(""));
    return history;
}

TEST(RadarDisc, ARestartDrawsTheWholeTurnUpToTheWritePosition)
{
    Disc d(200);
    const std::vector<float> history(RadarGeometry::HistoryEntries, target);
    // History position 90 is a quarter of 360 entries, so the sweep ends at step 100 of 400. The
    // geometry tests show the same mapping for 359 and 700.
    d.disc.drawLines(history.data(), 90, target, 6);
    EXPECT_EQ(d.disc.sweepPosition(), 100);
    // Every step drew a line to ring 4: a history colour inside it, the
    // erased disc beyond it.
    const int c = d.geometry.imageCentre;
    // A level equal to the target reaches rings[3]. A point between rings[2] and rings[3]
    // therefore lies on the drawn lines, while one pixel inside rings[4] lies past them.
    const float middle = (d.geometry.rings[2] + d.geometry.rings[3]) / 2.0f;
    const QRgb inside = d.disc.image().pixel(c, c + int(middle));
    // Masking with 0xFFFFFF compares only the RGB bits, ignoring the alpha byte of the QRgb.
    EXPECT_NE(inside & 0xFFFFFFu, discColor & 0xFFFFFFu);
    const QRgb beyond = d.disc.image().pixel(c, c + int(d.geometry.rings[4]) - 1);
    EXPECT_EQ(beyond & 0xFFFFFFu, discColor & 0xFFFFFFu);

    // Without a restart only the new steps are drawn.
    d.disc.drawLines(history.data(), 99, target, 6);
    // Position 99 maps to step 110 (99 × 400 / 360).
    EXPECT_EQ(d.disc.sweepPosition(), 110);
}

TEST(RadarDisc, TheFrontSurfaceChangesOnlyWithACompletePass)
{
    Disc d(200);
    const std::vector<float> history = programme();
    d.disc.drawLines(history.data(), 180, target, 6);
    // The surfaces start zeroed, so a front that stays all zero shows that no partial copy reached
    // it.
    const std::vector<uint16_t> empty(d.front.size(), 0);
    uint16_t *shown = d.disc.front();
    int chunks = 0;
    while (!d.disc.copyChunk()) {
        ++chunks;
        // The front pointer stays the same for the whole pass; it changes only when the pass
        // completes and the surfaces swap roles.
        EXPECT_EQ(d.disc.front(), shown);
        EXPECT_TRUE(std::equal(empty.begin(), empty.end(), shown)) << "chunk " << chunks;
    }
    EXPECT_NE(d.disc.front(), shown);
    // The copy budget is a sixteenth of the circle's pixels, so a pass takes about sixteen chunks;
    // chunks counts only the false returns.
    EXPECT_GE(chunks, 14);
    const uint16_t *front = d.disc.front();
    // Row-major index of the disc centre: the image offset plus imageCentre on each axis, with a
    // stride of diameter.
    const int centre = (d.geometry.imageY + d.geometry.imageCentre) * d.geometry.diameter + d.geometry.imageX
                       + d.geometry.imageCentre;
    EXPECT_EQ(front[centre], d.disc.discColor());
}

TEST(RadarDisc, CursorQuadSurroundsTheCursorLine)
{
    Disc d(200);
    const std::vector<float> history(RadarGeometry::HistoryEntries, target);
    d.disc.drawLines(history.data(), 0, target, 6);
    QPoint corners[4];
    // cursorQuad writes four corners; the test checks only their vertical extent.
    d.disc.cursorQuad(corners);
    // Step 1 points almost straight up: the quad spans R1 to R5 upwards.
    const int c = d.geometry.imageCentre;
    const auto top = std::min({ corners[0].y(), corners[1].y(), corners[2].y(), corners[3].y() });
    const auto bottom = std::max({ corners[0].y(), corners[1].y(), corners[2].y(), corners[3].y() });
    // A 4-pixel tolerance lets the quad's edges round past the rings.
    EXPECT_LE(top, c - int(d.geometry.rings[4]) + 4);
    EXPECT_GE(bottom, c - int(d.geometry.rings[0]) - 4);
    EXPECT_LT(bottom, c);
}

TEST(RadarDisc, PictureOfAProgrammeWithSilence)
{
    Disc d(260);
    const std::vector<float> history = programme();
    // Position 359 maps to step 398, so nearly the whole turn is drawn before the single pass
    // copies it to the front.
    d.disc.drawLines(history.data(), 359, target, 6);
    d.completePass();
    EXPECT_TRUE(matchesReference(d.frontPicture(),
                                 std::string(TEST_SOURCE_DIR) + "/tests/instrumentview/reference/radardisc.png"));
}

} // namespace
