/*
 * Checks drawing of VRAM and image sprites onto small PageFixture pages: logical orientation in
 * each rotation, the colour key, screen edges, negative positions and a failed VRAM allocation. A
 * VRAM sprite takes its pixels either from the off-screen area of a screen connected on the
 * simulated board, cut down with limitOffscreenArea, or from a vector passed in. Each sprite is
 * painted through getPainter and finished with finishPainting before it is drawn.
 */
#include "guiapplication.h"
#include "pagefixture.h"
#include "support/screenfixture.h"

#include "view/fb.h"
#include "view/imagesprite.h"
#include "view/vramsprite.h"

#include <QPainter>

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

const uint16_t red = 0xF800;
const uint16_t blue = 0x001F;
const uint16_t key = 0x07E0;

// Left half red, right half blue, the top-left pixel in the key colour.
void paintHalves(QPainter *painter, int w, int h)
{
    // w / 2 and w - w / 2 also cover odd widths; for 40, both halves are 20 columns.
    painter->fillRect(0, 0, w / 2, h, QColor(255, 0, 0));
    painter->fillRect(w / 2, 0, w - w / 2, h, QColor(0, 0, 255));
    painter->fillRect(0, 0, 1, 1, QColor(0, 255, 0));
}

// The allocator's off-screen VRAM is that of a screen connected on a
// simulated board, cut to the size a test needs (limitOffscreenArea).
using VramSpriteTest = ScreenFixture;

} // namespace

TEST_F(VramSpriteTest, VramSpriteKeepsLogicalOrientationInEveryRotation)
{
    ensureGuiApplication();
    connectScreen("");
    for (int rotation : {1, 2}) {
        PageFixture page(64, 48, rotation);
        // 4096 pixels hold the 40 x 10 sprite, and the limit is set again for each rotation.
        limitOffscreenArea(4096);
        VramSprite sprite(40, 10, key);
        // The stored dims are in device orientation, so a quarter turn swaps them to 10 x 40.
        EXPECT_EQ(sprite.dims(), rotation == 1 ? (BufferDims{10, 40}) : (BufferDims{40, 10}));
        paintHalves(sprite.getPainter(), 40, 10);
        sprite.finishPainting();
        ASSERT_NE(sprite.vram(), nullptr);
        sprite.draw(3, 4);
        // Plain drawing copies the key pixel too, and the rest of the sprite splits at logical
        // column 20.
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(page.atLogical(3 + x, 4 + y),
                          x == 0 && y == 0 ? key : (x < 20 ? red : blue))
                    << rotation;
        EXPECT_EQ(page.atLogical(2, 4), 0);
        EXPECT_EQ(page.atLogical(43, 4), 0);

        // A second page whose background, 0x1111, shows where keyed drawing leaves pixels alone.
        PageFixture keyed(64, 48, rotation, 0x1111);
        // Centred on (23, 9), the 40 x 10 sprite starts at (3, 4) as above, and the key pixel
        // there keeps the background.
        sprite.drawKeyedCentered(23, 9);
        EXPECT_EQ(keyed.atLogical(3, 4), 0x1111);
        EXPECT_EQ(keyed.atLogical(4, 4), red);
        EXPECT_EQ(keyed.atLogical(42, 13), blue);
    }
}

TEST(Sprite, NegativePositionsMoveKeyedSpritesAndSkipPlainOnes)
{
    ensureGuiApplication();
    PageFixture page(64, 48, 2);
    std::vector<uint16_t> vram(8 * 4);
    VramSprite sprite(8, 4, key, vram.data());
    sprite.getPainter()->fillRect(0, 0, 8, 4, QColor(255, 0, 0));
    sprite.finishPainting();
    // Plain drawing at a negative x puts no red anywhere on the page.
    sprite.draw(-3, 5);
    int inside;
    int outside;
    page.countIn(0, 0, 0, 0, red, &inside, &outside);
    EXPECT_EQ(outside, 0);
    // The keyed sprite is moved right so that it starts at x = 0, covering columns 0 to 7 and rows
    // 5 to 8.
    sprite.drawKeyed(-3, 5);
    EXPECT_EQ(page.atLogical(0, 5), red);
    EXPECT_EQ(page.atLogical(7, 8), red);
    EXPECT_EQ(page.atLogical(8, 5), 0);
}

TEST(Sprite, SpriteEndingOnTheScreenEdgeIsDrawnOnePixelFurtherIsNot)
{
    ensureGuiApplication();
    std::vector<uint16_t> vram(8 * 4);
    VramSprite sprite(8, 4, key, vram.data());
    sprite.getPainter()->fillRect(0, 0, 8, 4, QColor(255, 0, 0));
    sprite.finishPainting();
    ImageSprite image(8, 4, blue);
    // With nothing painted, the image sprite is just its background, blue.
    image.getPainter();
    image.finishPainting();
    struct Case
    {
        int x;
        int y;
        bool drawn;
    } cases[] = {{56, 0, true}, {57, 0, false}, {0, 44, true}, {0, 45, false}};
    for (const Case &c : cases) {
        PageFixture page(64, 48, 0);
        sprite.draw(c.x, c.y);
        EXPECT_EQ(page.atLogical(c.x, c.y) == red, c.drawn) << c.x << "," << c.y;
        PageFixture keyed(64, 48, 0);
        sprite.drawKeyed(c.x, c.y);
        EXPECT_EQ(keyed.atLogical(c.x, c.y) == red, c.drawn) << c.x << "," << c.y;
        PageFixture plain(64, 48, 0);
        image.draw(c.x, c.y);
        EXPECT_EQ(plain.atLogical(c.x, c.y) == blue, c.drawn) << c.x << "," << c.y;
        EXPECT_TRUE(plain.guardsIntact());
    }
}

TEST_F(VramSpriteTest, OutOfVramSpriteDrawsNothing)
{
    ensureGuiApplication();
    connectScreen("");
    PageFixture page(64, 48, 2);
    // 16 pixels is less than the 8 x 4 = 32 the sprite needs, so the allocation in finishPainting
    // fails.
    limitOffscreenArea(16);
    VramSprite sprite(8, 4, key);
    sprite.getPainter()->fillRect(0, 0, 8, 4, QColor(255, 0, 0));
    CaptureStdout();
    sprite.finishPainting();
    EXPECT_EQ(GetCapturedStdout(), "fb::allocate: no memory available\nVramSprite: out of VRAM\n");
    sprite.draw(0, 0);
    sprite.drawPart(0, 0, 2, 2, 0, 0);
    sprite.drawKeyed(0, 0);
    int inside;
    int outside;
    page.countIn(0, 0, 0, 0, red, &inside, &outside);
    EXPECT_EQ(outside, 0);
}

TEST(Sprite, ImageSpriteIgnoresTheClipAndFillsItsBackground)
{
    ensureGuiApplication();
    PageFixture page(64, 48, 1);
    ImageSprite sprite(6, 3, blue);
    sprite.getPainter()->fillRect(0, 0, 3, 3, QColor(255, 0, 0));
    sprite.finishPainting();
    setClipRect(0, 0, 1, 1);
    // Centred on (10, 10), the 6 x 3 sprite covers columns 7 to 12 and rows 9 to 11, all outside
    // the 1 x 1 clip. Its left three columns are red and its unpainted right three are blue, its
    // background.
    sprite.drawCentered(10, 10);
    EXPECT_EQ(page.atLogical(7, 9), red);
    EXPECT_EQ(page.atLogical(10, 9), blue);
    EXPECT_EQ(page.atLogical(12, 11), blue);
    EXPECT_EQ(page.atLogical(13, 11), 0);
}
