/*
 * Tests FastFont and VramGlyphFont from a temporary device folder. Each FontTest makes that
 * folder's app/bin the working directory and collects Qt messages, so a test can check both the
 * cache files a font writes under ../fonts/fastfont and the messages it logs. Most tests draw into
 * a 200 x 80 PageFixture with drawText, drawChar, drawTextInBox or drawMultiLineText. They then
 * compare the whole page pixel for pixel with the same text drawn by simpler calls, or check the
 * page's guards after drawing past its edges. The VRAM test runs on a ScreenFixture with a
 * simulated screen instead.
 */
#include "guiapplication.h"
#include "pagefixture.h"
#include "support/filetext.h"
#include "support/screenfixture.h"
#include "support/tempfolder.h"

#include "view/fastchar.h"
#include "view/fastfont.h"
#include "view/fb.h"
#include "view/vramglyph.h"
#include "view/vramglyphfont.h"

#include <QColor>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

// Filled by collectMessage once SetUp installs it as the Qt message handler. SetUp empties it, so
// each test sees only its own messages.
QStringList debugMessages;

void collectMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    debugMessages.append(message);
}


// Runs in app/bin of a fresh device folder, so "../fonts/fastfont/" is
// the folder's own cache.
class FontTest : public testing::Test
{
protected:
    // The directories are created before the working directory moves into app/bin, because that
    // move needs app/bin to exist. Only from app/bin does the relative cache path resolve inside
    // the temporary folder.
    void SetUp() override
    {
        ensureGuiApplication();
        fs::create_directories(m_root + "/app/bin");
        fs::create_directories(m_root + "/app/fonts/fastfont");
        m_oldDir = fs::current_path();
        fs::current_path(m_root + "/app/bin");
        debugMessages.clear();
        m_oldHandler = qInstallMessageHandler(collectMessage);
    }

    void TearDown() override
    {
        // Puts back the handler and the directory saved in SetUp, so later tests log and resolve
        // paths as before.
        qInstallMessageHandler(m_oldHandler);
        fs::current_path(m_oldDir);
    }

    std::string cacheFile(int size) const
    {
        return m_root + "/app/fonts/fastfont/fastfont" + std::to_string(size) + ".bin";
    }

    TempFolder m_folder;
    // Initialised from m_folder, so it relies on m_folder being declared, and therefore
    // constructed, first.
    std::string m_root = m_folder.dir();
    fs::path m_oldDir;
    QtMessageHandler m_oldHandler = nullptr;
};

// Draws at (4, 6) in the given rotation and copies all 200 * 80 pixels out, so two fonts' output
// can be compared after the fixture is gone.
std::vector<uint16_t> drawnPixels(const FastFont &font, const char *text, int rotation)
{
    PageFixture page(200, 80, rotation);
    font.drawText(4, 6, 0xFFFF, text, page.page(), page.dims());
    return std::vector<uint16_t>(page.page(), page.page() + 200 * 80);
}

} // namespace

TEST_F(FontTest, FirstStartWritesTheCachesNextStartLoadsIdenticalGlyphs)
{
    for (int size : {10, 14, 18, 48}) {
        std::vector<uint16_t> built;
        {
            // The font is scoped so it is destroyed before its cache file is read below.
            FastFont font(size);
            built = drawnPixels(font, "Level -23.0 LUFS", 2);
        }
        EXPECT_TRUE(debugMessages.contains(QString("font for size %1 created").arg(size)));
        EXPECT_TRUE(debugMessages.contains(QString("font for size %1 saved").arg(size)));
        const std::string bytes = readFile(cacheFile(size));
        // 32 empty records of 8 bytes, then 224 records with pixels.
        ASSERT_GT(bytes.size(), 256u * 8);
        // The first 32 * 8 = 256 bytes are the empty records of codes 0 to 31.
        EXPECT_EQ(bytes.substr(0, 32 * 8), std::string(32 * 8, '\0'));

        debugMessages.clear();
        // A second font of the same size must log only the load from disk, not another build or
        // save, and must draw the same pixels.
        FastFont loaded(size);
        EXPECT_EQ(debugMessages, QStringList{QString("font for size %1 loaded from disk").arg(size)});
        EXPECT_EQ(drawnPixels(loaded, "Level -23.0 LUFS", 2), built) << size;
        EXPECT_GT(loaded.getTextWidth("W"), 0);
    }
    // Only .bin files may remain, so no temporary file from writing a cache is left behind.
    for (const auto &entry : fs::directory_iterator(m_root + "/app/fonts/fastfont"))
        EXPECT_EQ(entry.path().extension(), ".bin") << "temporary file left: " << entry.path();
}

TEST_F(FontTest, GlyphPixelsLandWhereSetPixelInBufferPutsThemInEveryRotation)
{
    FastFont font(14);
    // The expected page is built from this glyph's own pixel list, so the test checks placement,
    // not glyph shapes.
    const FastChar *glyph = font.glyph('W');
    ASSERT_GT(glyph->count(), 0);
    // Wholly inside the buffer, and across its right and bottom edges.
    const int positions[][2] = {{4, 6}, {190, 70}};
    for (int rotation = 0; rotation < 4; ++rotation) {
        for (const auto &at : positions) {
            PageFixture drawn(200, 80, rotation);
            // A 1000 x 1000 canvas is larger than the page, so only the buffer's edges can cut the
            // glyph at (190, 70), as they do for setPixelInBuffer.
            appWidth = 1000;
            appHeight = 1000;
            font.drawChar(at[0], at[1], 0xFFFF, 'W', drawn.page(), drawn.dims());
            PageFixture expected(200, 80, rotation);
            for (int k = 0; k < glyph->count(); ++k)
                setPixelInBuffer(expected.page(), expected.dims(), at[0] + glyph->xs()[k],
                                 at[1] + glyph->ys()[k], 0xFFFF);
            EXPECT_TRUE(std::equal(drawn.page(), drawn.page() + 200 * 80, expected.page()))
                << "rotation " << rotation << " at " << at[0];
            EXPECT_TRUE(drawn.guardsIntact());
        }
    }
}

TEST_F(FontTest, DamagedCacheIsRebuiltNeverTrusted)
{
    std::string good;
    {
        FastFont font(14);
        good = readFile(cacheFile(14));
    }
    // Each variant damages a copy of a good cache in the way its name says.
    std::string hugeCount = good;
    hugeCount[4] = '\xFF';
    hugeCount[7] = '\x7F';
    std::string offsetOutside = good;
    const size_t firstOffset = 32 * 8 + 8; // code 32's first pixel, if any
    std::string negativeAdvance = good;
    negativeAdvance[3] = '\xFF';
    const struct
    {
        const char *name;
        std::string bytes;
    } damaged[] = {
        {"empty", std::string()},
        {"truncated", good.substr(0, good.size() - 3)},
        {"trailing bytes", good + "x"},
        {"huge count", hugeCount},
        {"negative advance", negativeAdvance},
        {"offset outside the box", offsetOutside.replace(firstOffset, 4, std::string("\x00\x00\x10\x00", 4))},
    };
    // This temporary font loads the good cache written above, so its pixels are the reference for
    // every rebuilt font.
    const std::vector<uint16_t> reference = drawnPixels(FastFont(14), "Abc", 0);
    for (const auto &c : damaged) {
        // Each damaged variant must log the warning, be replaced on disk by a cache equal to the
        // good one, and draw like the reference.
        writeFile(cacheFile(14), c.bytes);
        CaptureStdout();
        FastFont font(14);
        EXPECT_NE(GetCapturedStdout().find("warning: FastFont::load: damaged font cache"),
                  std::string::npos) << c.name;
        EXPECT_EQ(readFile(cacheFile(14)), good) << c.name;
        EXPECT_EQ(drawnPixels(font, "Abc", 0), reference) << c.name;
    }
}

TEST_F(FontTest, BracesAreNotMeasuredButDrawn)
{
    FastFont font(18);
    // Braces add no width. A null string measures 0, and a newline ends the measured run, so
    // "ab\ncd" measures as "ab" alone.
    EXPECT_EQ(font.getTextWidth("a{b}"), font.getCharWidth('a') + font.getCharWidth('b'));
    EXPECT_EQ(font.getTextWidth(nullptr), 0);
    EXPECT_EQ(font.getTextWidth("ab\ncd"), font.getTextWidth("ab"));

    PageFixture text(200, 80, 0);
    font.drawText(4, 6, 0xFFFF, "a{b}", text.page(), text.dims());
    PageFixture chars(200, 80, 0);
    // Advancing by getCharWidth, braces included, must give the same pixels as drawText, so
    // drawText steps exactly as the width functions measure.
    int x = 4;
    for (char c : std::string("a{b}")) {
        font.drawChar(x, 6, 0xFFFF, c, chars.page(), chars.dims());
        x += font.getCharWidth(c);
    }
    EXPECT_TRUE(std::equal(text.page(), text.page() + 200 * 80, chars.page()));
}

TEST_F(FontTest, TextInABoxEndsWithTheDotsThatFit)
{
    FastFont font(14);
    const int dot = font.getCharWidth('.');
    const char *text = "Loudness range";
    // The box leaves room for "Loud" plus three dots and one spare pixel, so the text is cut after
    // "Loud". Centring gives 10 + (width - keptWidth - 3 * dot) / 2 = 10 + 1 / 2, which is 10 in
    // integer division.
    const int width = font.getTextWidth("Loud") + 3 * dot + 1;
    PageFixture boxed(200, 80, 0);
    font.drawTextInBox(10, 20, width, 14, 0xFFFF, text, FastFont::AlignCenter, boxed.page(),
                       boxed.dims());
    PageFixture expected(200, 80, 0);
    const int keptWidth = font.getTextWidth("Loud");
    const int start = 10 + (width - keptWidth - 3 * dot) / 2;
    font.drawText(start, 20, 0xFFFF, "Loud...", expected.page(), expected.dims());
    EXPECT_TRUE(std::equal(boxed.page(), boxed.page() + 200 * 80, expected.page()));

    PageFixture narrow(200, 80, 0);
    // A box two dots wide cannot hold "W", so only the two dots that fit are drawn.
    font.drawTextInBox(10, 20, 2 * dot, 14, 0xFFFF, "W", FastFont::AlignLeft, narrow.page(),
                       narrow.dims());
    PageFixture twoDots(200, 80, 0);
    font.drawText(10, 20, 0xFFFF, "..", twoDots.page(), twoDots.dims());
    EXPECT_TRUE(std::equal(narrow.page(), narrow.page() + 200 * 80, twoDots.page()));
}

TEST_F(FontTest, StartIsClampedToTheCanvasAndGlyphsStayInTheBuffer)
{
    FastFont font(48);
    {
        PageFixture left(200, 80, 0);
        // A start left of the canvas is moved to x 0, so it draws exactly like a start at 0.
        font.drawText(-5, 10, 0xFFFF, "Hi", left.page(), left.dims());
        PageFixture zero(200, 80, 0);
        font.drawText(0, 10, 0xFFFF, "Hi", zero.page(), zero.dims());
        EXPECT_TRUE(std::equal(left.page(), left.page() + 200 * 80, zero.page()));
    }
    // The 7-inch canvas is larger than the panel: text at its far edges
    // crosses every edge of the buffer in every rotation.
    for (int rotation = 0; rotation < 4; ++rotation) {
        PageFixture page(200, 80, rotation);
        // An 800 x 480 canvas reaches far past the 200 x 80 buffer. Starts at x 5000, y 5000 and
        // near the corner test every edge of the buffer in every rotation.
        appWidth = 800;
        appHeight = 480;
        font.drawText(5000, 10, 0xFFFF, "WWW", page.page(), page.dims());
        font.drawText(150, 5000, 0xFFFF, "WWW", page.page(), page.dims());
        font.drawText(180, 70, 0xFFFF, "WWW", page.page(), page.dims());
        font.drawMultiLineText(-50, -50, 900, 900, 0xFFFF, "W\nW\nW", FastFont::AlignRight,
                               page.page(), page.dims());
        EXPECT_TRUE(page.guardsIntact()) << rotation;
    }
}

TEST_F(FontTest, MultiLineTextCentresTheBlock)
{
    FastFont font(10);
    PageFixture multi(200, 80, 0);
    font.drawMultiLineText(0, 0, 100, 60, 0xFFFF, "ab\ncd", FastFont::AlignLeft, multi.page(),
                           multi.dims());
    PageFixture lines(200, 80, 0);
    font.drawText(0, 20, 0xFFFF, "ab", lines.page(), lines.dims());
    font.drawText(0, 30, 0xFFFF, "cd", lines.page(), lines.dims());
    EXPECT_TRUE(std::equal(multi.page(), multi.page() + 200 * 80, lines.page()));
}

TEST_F(FontTest, BitmapsArePackedMostSignificantBitLeft)
{
    FastFont font(10);
    // 256 glyphs of 16 x 16 bits make 8192 bytes: 32 per glyph, 2 per row. So 'I' starts at 'I' *
    // 32.
    std::vector<uint8_t> bitmaps(256 * 16 * 16 / 8);
    font.makeBitmaps(bitmaps.data(), 16);
    const FastChar *glyph = font.glyph('I');
    ASSERT_EQ(glyph->bitmap(), bitmaps.data() + 'I' * 32);
    for (int k = 0; k < glyph->count(); ++k) {
        const int x = glyph->xs()[k];
        const int y = glyph->ys()[k];
        if (x < 16 && y < 16) {
            // Row y starts at byte y * 2. Pixel x = 9, for example, is in byte y * 2 + 1 under
            // mask 0x80 >> 1 = 0x40.
            EXPECT_TRUE(glyph->bitmap()[y * 2 + x / 8] & (0x80 >> (x % 8)));
        }
    }
}

// The glyphs' VRAM is that of a screen connected on a simulated board.
using VramGlyphFontTest = ScreenFixture;

TEST_F(VramGlyphFontTest, CharsetGlyphsAreKeyedCopies)
{
    ensureGuiApplication();
    connectScreen("");
    limitOffscreenArea(64 * 1024);
    {
        // The page starts filled with 0x1234, so glyph pixels that were not drawn show that value.
        PageFixture page(200, 80, 1, 0x1234);
        std::unique_ptr<VramGlyphFont> font(
            createVramGlyphFont(QColor(255, 255, 255), QColor(0, 0, 0), 24, "0123456789.-"));
        int glyphs = 0;
        for (int code = 0; code < 256; ++code)
            glyphs += font->glyph(code) != nullptr;
        // Only the 12 characters of the charset get glyphs. Others, such as 'a' below, give no
        // glyph and add no width.
        EXPECT_EQ(glyphs, 12);
        const VramGlyph *one = font->glyph('1');
        ASSERT_NE(one->m_vram, nullptr);
        EXPECT_EQ(one->m_dims, (BufferDims{one->m_height, one->m_width}));
        EXPECT_EQ(font->getTextWidth("1a2"), one->m_width + font->glyph('2')->m_width);
        font->drawText(2, 3, "1a2");
        // The background colour is the key: the page shows through.
        int lit = 0;
        int untouched = 0;
        for (int y = 0; y < one->m_height; ++y) {
            for (int x = 0; x < one->m_width; ++x) {
                const uint16_t v = page.atLogical(2 + x, 3 + y);
                lit += v != 0x1234 && v != 0;
                untouched += v == 0x1234;
            }
        }
        EXPECT_GT(lit, 0);
        EXPECT_GT(untouched, 0);
        appWidth = 800;
        // Starting at the last pixel of an 800-wide canvas, the digits run past the buffer, and
        // the guards must survive.
        font->drawText(799, 479, "88888");
        EXPECT_TRUE(page.guardsIntact());
    }
}

// The notice of an instrument too small for its view reads "instrument" at
// 10 pixels: every stem of a small letter is whole, so "n" and "u" keep
// their right stems and never read as "r" and "v".
TEST_F(FontTest, SmallLettersKeepEveryStem)
{
    for (int size : {10, 14}) {
        FastFont font(size);
        for (const char letter : {'n', 'u', 'm', 'h'}) {
            const FastChar *glyph = font.glyph(letter);
            const int *xs = glyph->xs();
            // The right stem is the column at the largest x. It must hold at least size / 3
            // pixels: 3 at size 10, 4 at size 14.
            const int right = *std::max_element(xs, xs + glyph->count());
            const int stem = int(std::count(xs, xs + glyph->count(), right));
            EXPECT_GE(stem, size / 3) << letter << " at " << size;
        }
        const FastChar *n = font.glyph('n');
        const FastChar *r = font.glyph('r');
        // Comparing the x lists makes sure "n" and "r" differ in the columns they use.
        EXPECT_NE(std::vector<int>(n->xs(), n->xs() + n->count()), std::vector<int>(r->xs(), r->xs() + r->count()));
    }
}
