/*
 * Tests stepping through the presets of the landscape (kv5h) and portrait (kv5v) folders with the
 * next and previous calls. It checks that a step wraps around the list, starts from StartupPreset
 * and writes the browsed name back to it, and loads no groups. It also checks that the step draws
 * the preset's preview, or a placeholder carrying its name, turned for the folder, onto all three
 * screen pages. The fixture points the global screen buffers at its own three pages and opens the
 * frame buffer device before any step. The last test covers the end of a gesture, which loads a
 * preset or switches the unit's rotation.
 */
#include "presetbench.h"

#include "config/globalconfig.h"
#include "platform/devicefile.h"
#include "view/linuxfbdev.h"
#include "view/rgb565.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <fcntl.h>
#include <vector>

namespace {

// ScreenRotate 2 marks a landscape preset; its single AudioGroup is why loading one gives exactly
// one group. The portrait head has rotation 1 and no groups.
const QByteArray landscapeHead = "<Config><Info><ConfigVersion>1</ConfigVersion><ScreenRotate>2</ScreenRotate>"
                                 "<Domains/></Info><InstrumentGroups><AudioGroup/></InstrumentGroups></Config>";
const QByteArray portraitHead = "<Config><Info><ConfigVersion>1</ConfigVersion><ScreenRotate>1</ScreenRotate>"
                                "<Domains/></Info></Config>";

// The values the pages must hold where the picture is red or blue once it is converted to the
// screen's 16-bit format.
const uint16_t red = Rgb565::fromRgb(255, 0, 0).value();
const uint16_t blue = Rgb565::fromRgb(0, 0, 255).value();

} // namespace

// Browsing on a landscape unit, with the three screen pages in memory and
// the simulated frame buffer taking the flips.
class PresetBrowsing : public PresetBench
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the preset folders it prepares exist before the presets
        // below are written.
        PresetBench::SetUp();
        for (int k = 0; k < 3; ++k) {
            // Each page is 480 × 272 pixels, filled with a marker value so that a test can tell an
            // untouched page from a drawn one.
            m_pages[k].assign(480 * 272, 0x1234);
            screenPages[k] = m_pages[k].data();
        }
        // Each buffer role gets its own page, so a preview passes pagePixel only if it reached all
        // three.
        drawBuffer = screenPages[0];
        nextDrawBuffer = screenPages[1];
        shownBuffer = screenPages[2];
        framebufferWidth = 480;
        framebufferHeight = 272;
        framebufferFd = DeviceFile::open("/dev/fb0", O_RDWR);
        for (const char *name : {"ALPHA.XML", "BETA.XML", "GAMMA.XML"})
            writePreset(QLatin1String(name), landscapeHead);
    }

    void TearDown() override
    {
        // The device is closed and the globals are cleared before the base tear-down, so that no
        // global still points into m_pages once the vectors are destroyed.
        DeviceFile::close(framebufferFd);
        framebufferFd = -1;
        for (uint16_t *&page : screenPages)
            page = nullptr;
        drawBuffer = nextDrawBuffer = shownBuffer = nullptr;
        PresetBench::TearDown();
    }

    // A picture of one colour with a blue top-left pixel.
    static void writePicture(const QString &file, int width, int height)
    {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(QColor(255, 0, 0));
        picture.setPixel(0, 0, qRgb(0, 0, 255));
        // The target folder may not exist yet, as with the ../images paths, so it is created
        // first.
        QDir().mkpath(QFileInfo(file).absolutePath());
        ASSERT_TRUE(picture.save(file, "PNG"));
    }

    // The pixel on every page, or 1 when the pages differ.
    uint16_t pagePixel(int x, int y) const
    {
        // Pages are row-major with a fixed width of 480, so (479, 271) is index 271·480 + 479 =
        // 130559, the last pixel.
        const uint16_t value = m_pages[0][size_t(y * 480 + x)];
        for (const std::vector<uint16_t> &page : m_pages) {
            if (page[size_t(y * 480 + x)] != value)
                return 1;
        }
        return value;
    }

    // The fixture owns the page memory that screenPages and the buffer globals point into.
    std::vector<uint16_t> m_pages[3];
};

TEST_F(PresetBrowsing, StepsWrapFromTheStartPresetInBothFolders)
{
    struct Case
    {
        const char *startup;
        int step;
        const char *expected;
    };
    // "beta" checks that the start preset is matched in any case. GAMMA +1 and ALPHA −1 wrap
    // around the list. OTHER is in no folder, so both directions give ALPHA, the first preset.
    const Case cases[] = {
        {"beta", 1, "GAMMA"}, {"beta", -1, "ALPHA"}, {"GAMMA", 1, "ALPHA"},
        {"ALPHA", -1, "GAMMA"}, {"OTHER", 1, "ALPHA"}, {"OTHER", -1, "ALPHA"},
    };
    for (const char *orientation : {"kv5h", "kv5v"}) {
        const bool portrait = orientation == std::string("kv5v");
        // The portrait folder gets the same three names, written with the portrait head.
        for (const char *name : {"ALPHA.XML", "BETA.XML", "GAMMA.XML"})
            writePreset(QLatin1String(name), portrait ? portraitHead : landscapeHead, orientation);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(orientation) + " " + c.startup);
            // The start preset is reset for every case, so each step starts from its own start
            // preset and not from the previous result.
            globalConfig.StartupPreset.setValue(QLatin1String(c.startup));
            if (portrait)
                c.step > 0 ? manager->loadNextVertikalPreset() : manager->loadPreviousVertikalPreset();
            else
                c.step > 0 ? manager->loadNextHorizontalPreset() : manager->loadPreviousHorizontalPreset();
            EXPECT_EQ(manager->getPresetName(), QLatin1String(c.expected));
            EXPECT_EQ(globalConfig.StartupPreset.getValue(), QLatin1String(c.expected));
            // The preview rotation follows the folder that was browsed: 1 for portrait, 0 for
            // landscape.
            EXPECT_EQ(manager->previewRotation(), portrait ? 1 : 0);
        }
    }
    // A browse step loads nothing.
    EXPECT_TRUE(manager->instrumentGroups().isEmpty());
}

TEST_F(PresetBrowsing, EmptyPortraitFolderDoesNothing)
{
    globalConfig.StartupPreset.setValue(QStringLiteral("BETA"));
    // The portrait folder is empty here, so the two vertical steps change neither the name nor the
    // rotation that the horizontal step set.
    manager->loadNextHorizontalPreset();
    manager->loadNextVertikalPreset();
    manager->loadPreviousVertikalPreset();
    EXPECT_EQ(manager->getPresetName(), QLatin1String("GAMMA"));
    EXPECT_EQ(manager->previewRotation(), 0);
    // No picture was written, so the pages still hold the fill from SetUp.
    EXPECT_EQ(pagePixel(0, 0), 0x1234);
}

TEST_F(PresetBrowsing, PreviewFillsEveryPageTurnedForTheLandscapeFolder)
{
    // Written in another case, the picture takes the name NAME.png.
    writePicture(presetFolder() + QStringLiteral("Gamma.PNG"), 480, 272);
    globalConfig.StartupPreset.setValue(QStringLiteral("BETA"));
    manager->loadNextHorizontalPreset();
    // Only one entry is listed, so the mixed-case file was renamed, not copied.
    EXPECT_EQ(QDir(presetFolder()).entryList({QStringLiteral("*.png")}), QStringList{"GAMMA.png"});
    // Turned by 180 degrees: the blue corner is at the bottom right.
    EXPECT_EQ(pagePixel(479, 271), blue);
    EXPECT_EQ(pagePixel(0, 0), red);

    // A smaller upright portrait preview: black outside the picture.
    writePreset(QStringLiteral("TALL.XML"), portraitHead, "kv5v");
    writePicture(presetFolder("kv5v") + QStringLiteral("TALL.png"), 100, 50);
    // The step to the only portrait preset draws its 100 × 50 picture upright from the top-left
    // corner.
    manager->loadNextVertikalPreset();
    EXPECT_EQ(pagePixel(0, 0), blue);
    EXPECT_EQ(pagePixel(99, 49), red);
    // (100, 10) and (10, 50) lie just right of and just below the picture, where the page must be
    // black.
    EXPECT_EQ(pagePixel(100, 10), 0);
    EXPECT_EQ(pagePixel(10, 50), 0);
}

TEST_F(PresetBrowsing, MissingPreviewShowsThePlaceholderWithTheName)
{
    int argc = 1;
    char name[] = "test";
    char *argv[] = {name, nullptr};
    // Qt draws text only once a QGuiApplication exists, and the name in the banner is drawn as
    // text.
    QGuiApplication application(argc, argv);
    writePicture(QStringLiteral("../images/horizontal/nopreview.png"), 480, 272);
    writePicture(QStringLiteral("../images/vertical/nopreview.png"), 480, 272);
    globalConfig.StartupPreset.setValue(QStringLiteral("ALPHA"));
    // ALPHA steps to BETA, which has no picture, so the placeholder is drawn.
    manager->loadNextHorizontalPreset();
    // The white name lies in the banner, turned with the picture.
    const auto whiteIn = [this](const QRect &area) {
        // 0xFFFF, all bits set, is white in the 16-bit format.
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                count += pagePixel(x, y) == 0xFFFF ? 1 : 0;
        }
        return count;
    };
    // Rows 189 to 226, that is 271 − 82 to 271 − 45, hold the banner after the 180-degree turn.
    EXPECT_GT(whiteIn(QRect(QPoint(0, 271 - 82), QPoint(479, 271 - 45))), 20);
    // This rectangle covers rows 0 to 188, everything above the banner.
    EXPECT_EQ(whiteIn(QRect(0, 0, 480, 271 - 82)), 0);

    writePreset(QStringLiteral("TALL.XML"), portraitHead, "kv5v");
    manager->loadNextVertikalPreset();
    // Turned by 90 degrees about the banner's corner (369, 0): the text runs
    // down the column left of x = 369.
    EXPECT_GT(whiteIn(QRect(QPoint(331, 0), QPoint(368, 271))), 20);
    EXPECT_EQ(whiteIn(QRect(QPoint(0, 0), QPoint(330, 271))), 0);
    EXPECT_EQ(whiteIn(QRect(QPoint(370, 0), QPoint(479, 271))), 0);
}

TEST_F(PresetBrowsing, EndOfGestureLoadsOrSwitchesTheOrientation)
{
    // A landscape preset on a landscape screen is loaded, and the start
    // preset stored.
    globalConfig.StartupPreset.setValue(QStringLiteral("ALPHA"));
    manager->loadNextHorizontalPreset();
    // BETA is landscape on a landscape screen, so it is loaded and its one group appears.
    manager->loadPresetOrSwitchRotation();
    EXPECT_EQ(manager->loadedPresetName(), QLatin1String("BETA"));
    EXPECT_EQ(manager->instrumentGroups().size(), 1);
    EXPECT_TRUE(readFile(QStringLiteral("configfs/global.xml")).contains("<StartupPreset>BETA</StartupPreset>"));
    EXPECT_FALSE(host.calls.contains(QStringLiteral("exitApplication")));

    // A portrait preset: the boot variable and the setting turn, the
    // settings are saved and the program ends for its restart.
    writePreset(QStringLiteral("TALL.XML"), portraitHead, "kv5v");
    manager->loadNextVertikalPreset();
    manager->loadPresetOrSwitchRotation();
    // For a portrait preset nothing is loaded: the loaded name is still BETA.
    EXPECT_EQ(manager->loadedPresetName(), QLatin1String("BETA"));
    // The boot environment is re-read, so the rotation variable is checked as it was stored.
    restartEnvironment();
    ASSERT_EQ(host.environment->init(), 0);
    EXPECT_STREQ(host.environment->get("rotation"), "1");
    EXPECT_TRUE(globalConfig.rotation.value);
    EXPECT_TRUE(readFile(QStringLiteral("configfs/global.xml")).contains("<StartupPreset>TALL</StartupPreset>"));
    EXPECT_TRUE(host.calls.contains(QStringLiteral("exitApplication")));
    // The rotation is set back, so later tests start on a landscape unit.
    globalConfig.rotation.setValue(false);
}
