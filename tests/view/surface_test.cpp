/*
 * Checks the Surface drawing routines on PageFixture pages of 40 x 24 device pixels in all four
 * rotations. One test draws a picture with a 60-pixel pitch across each screen edge and checks
 * every logical pixel against the picture pixel worked out from the rectangle and the source
 * position. Another checks that a clip, given in device pixels, bounds what each routine writes.
 * The last checks how a surface cuts its clip to the buffer. Intact page guards show that nothing
 * outside the buffer was written.
 */
#include "pagefixture.h"

#include <string>
#include <vector>

namespace {

const uint16_t background = 0x1234;
const int picturePitch = 60;

// Produces repeatable noise from a fixed-seed linear congruential sequence, with the high bits
// folded into the low ones. alpha is or-ed into every word, so passing 0xFF000000 makes all pixels
// opaque.
std::vector<uint32_t> noisyPicture(size_t n, uint32_t alpha = 0)
{
    std::vector<uint32_t> words(n);
    uint32_t state = 0x9E3779B9u;
    for (uint32_t &w : words) {
        state = state * 1664525u + 1013904223u;
        w = (state ^ (state >> 15)) | alpha;
    }
    return words;
}

struct Placement
{
    const char *edge;
    Rect rect;
    Point sourcePos;
};

// Rectangles on a logical screen of lw x lh crossing each of its edges, and
// source positions below 0, where the picture starts late.
std::vector<Placement> placements(int lw, int lh)
{
    // Every rectangle and source position keeps picture reads within 60 x 60. The largest, all
    // edges on a 40-pixel side, reaches source column 3 + 39 + 3 = 45.
    return {
        {"inside", {3, 2, 20, 12}, {4, 5}},
        {"left", {-5, 3, 20, 12}, {6, 6}},
        {"right", {lw - 10, 3, 20, 12}, {1, 2}},
        {"top", {3, -6, 20, 12}, {2, 8}},
        {"bottom", {3, lh - 5, 20, 12}, {0, 0}},
        {"all edges", {-3, -3, lw + 6, lh + 6}, {3, 3}},
        {"picture starts late", {2, 2, 20, 12}, {-3, -1}},
    };
}

} // namespace

// Whatever edge a picture crosses, in every rotation, each logical pixel
// under the rectangle shows the picture pixel under it, every other pixel
// keeps its colour, and nothing outside the buffer changes.
TEST(Surface, PicturesLandOnTheirLogicalPixelsWhereverTheyCrossAnEdge)
{
    const int pitch = picturePitch;
    const std::vector<uint32_t> argb = noisyPicture(size_t(pitch) * 60);
    const std::vector<uint32_t> opaque = noisyPicture(size_t(pitch) * 60, 0xFF000000u);
    // The 16-bit source reuses the same noise, taking bits 7 to 22 of each word.
    std::vector<uint16_t> rgb(argb.size());
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = uint16_t(argb[i] >> 7);
    struct Routine
    {
        const char *name;
        void (*draw)(const Surface &, const Placement &, const uint32_t *, const uint16_t *);
        uint16_t (*pixel)(uint32_t, uint16_t);
        // Held by reference, so each routine is checked against the very picture it was drawn
        // from.
        const std::vector<uint32_t> &picture;
    } routines[] = {
        {"copyArgbToRgb565",
         [](const Surface &s, const Placement &p, const uint32_t *a, const uint16_t *) {
             copyArgbToRgb565(s, p.rect, a, picturePitch, p.sourcePos);
         },
         [](uint32_t a, uint16_t) { return Rgb565::fromArgb(a).value(); }, argb},
        // Opaque pixels blend to exactly their conversion.
        {"blendArgbToRgb565",
         [](const Surface &s, const Placement &p, const uint32_t *a, const uint16_t *) {
             blendArgbToRgb565(s, p.rect, a, picturePitch, p.sourcePos);
         },
         [](uint32_t a, uint16_t) { return Rgb565::fromArgb(a).value(); }, opaque},
        {"copyRgb565",
         [](const Surface &s, const Placement &p, const uint32_t *, const uint16_t *r) {
             copyRgb565(s, p.rect, r, picturePitch, p.sourcePos);
         },
         [](uint32_t, uint16_t r) { return r; }, argb},
    };
    for (const Routine &routine : routines) {
        for (int rotation = 0; rotation < 4; ++rotation) {
            // Odd rotations turn the 40 x 24 device page into a 24 x 40 logical screen.
            PageFixture page(40, 24, rotation, background);
            const Rotation turn(rotation, 40, 24);
            const int lw = turn.logicalWidth();
            const int lh = turn.logicalHeight();
            for (const Placement &p : placements(lw, lh)) {
                // Reset before each placement so that pixels from the previous one are not counted
                // as drawn.
                std::fill(page.page(), page.page() + 40 * 24, background);
                routine.draw(Surface(page.page(), page.dims(), rotation), p, routine.picture.data(),
                             rgb.data());
                for (int y = 0; y < lh; ++y) {
                    for (int x = 0; x < lw; ++x) {
                        // For "picture starts late", with the rect at (2, 2) and source (-3, -1),
                        // sx and sy first reach 0 at logical (5, 3), the first pixel drawn.
                        const int sx = p.sourcePos.x + x - p.rect.x;
                        const int sy = p.sourcePos.y + y - p.rect.y;
                        const bool drawn = p.rect.contains({x, y}) && sx >= 0 && sy >= 0;
                        // i is only read when drawn is true, so its value for a negative sx or sy
                        // is never used.
                        const size_t i = size_t(sy) * pitch + size_t(sx);
                        const uint16_t expected =
                            drawn ? routine.pixel(routine.picture[i], rgb[i]) : background;
                        ASSERT_EQ(page.atLogical(x, y), expected)
                            << routine.name << " rotation " << rotation << " " << p.edge << " at "
                            << x << "," << y;
                    }
                }
                EXPECT_TRUE(page.guardsIntact()) << routine.name << " " << p.edge;
            }
        }
    }
}

// A surface's clip limits every typed routine, in every rotation: exactly
// the clipped device pixels change, whatever the logical rectangle.
TEST(Surface, TypedRoutinesChangeOnlyThePixelsInsideTheClip)
{
    // Colours that differ from the background everywhere.
    const std::vector<uint32_t> picture(60 * 60, 0xFF00FF00u);
    std::vector<uint16_t> source(60 * 60, 0x0F0F);
    // The clip is in device pixels, and the check below reads page.at, also in device coordinates,
    // so the clip is the same in every rotation.
    const Rect clip = {5, 3, 20, 9};
    struct Routine
    {
        const char *name;
        void (*draw)(const Surface &, const Rect &, const uint32_t *, uint16_t *);
    } routines[] = {
        {"fillRect", [](const Surface &s, const Rect &r, const uint32_t *, uint16_t *) {
             fillRect(s, r, Rgb565(0x0F0F));
         }},
        {"copyArgbToRgb565", [](const Surface &s, const Rect &r, const uint32_t *p, uint16_t *) {
             copyArgbToRgb565(s, r, p, 60, {3, 3});
         }},
        {"copyRgb565", [](const Surface &s, const Rect &r, const uint32_t *, uint16_t *src) {
             copyRgb565(s, r, src, 60, {3, 3});
         }},
        {"copyOffscreen", [](const Surface &s, const Rect &r, const uint32_t *, uint16_t *src) {
             // The source is a 60 x 60 surface in the target's rotation, read from (3, 3).
             copyOffscreen(s, r, Surface(src, 60, 60, 60, s.rotation().rotation()), {3, 3});
         }},
        {"copyOffscreenKeyedRotated",
         [](const Surface &s, const Rect &r, const uint32_t *, uint16_t *src) {
             // Key 0 never occurs in the 0x0F0F source, so every pixel inside the clip is copied.
             copyOffscreenKeyedRotated(s, r, Surface(src, 60, 60, 60, s.rotation().rotation()),
                                       Rgb565(0));
         }},
    };
    for (const Routine &routine : routines) {
        for (int rotation = 0; rotation < 4; ++rotation) {
            PageFixture page(40, 24, rotation, background);
            Surface target(page.page(), page.dims(), rotation);
            target.setClipRect(clip);
            // The rectangle covers the whole logical screen in every rotation, so only the clip
            // limits what changes.
            routine.draw(target, {-3, -3, 50, 50}, picture.data(), source.data());
            for (int y = 0; y < 24; ++y) {
                for (int x = 0; x < 40; ++x) {
                    ASSERT_EQ(page.at(x, y) != background, clip.contains({x, y}))
                        << routine.name << " rotation " << rotation << " at " << x << "," << y;
                }
            }
            EXPECT_TRUE(page.guardsIntact()) << routine.name;
        }
    }
}

// A clip reaching past the buffer is cut to it.
TEST(Surface, ClipNeverReachesPastTheBuffer)
{
    std::vector<uint16_t> pixels(10 * 4);
    Surface surface(pixels.data(), 10, 4, 10, 0);
    // Without setClipRect, the clip is the whole buffer.
    EXPECT_EQ(surface.clipRect(), (Rect{0, 0, 10, 4}));
    surface.setClipRect({-5, 2, 100, 100});
    // {-5, 2, 100, 100} meets the 10 x 4 buffer in columns 0 to 9 and rows 2 to 3.
    EXPECT_EQ(surface.clipRect(), (Rect{0, 2, 10, 2}));
    surface.setClipRect({12, 0, 3, 3});
    // Starting at column 12, past the 10-pixel width, leaves nothing.
    EXPECT_TRUE(surface.clipRect().isEmpty());
    EXPECT_TRUE(Surface(nullptr, 10, 4, 10, 0).isNull());
    // A negative width gives an empty clip.
    EXPECT_TRUE(Surface(pixels.data(), -1, 4, 10, 0).clipRect().isEmpty());
}
