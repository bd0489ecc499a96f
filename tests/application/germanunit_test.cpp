// A unit set to German, as the built program runs it: the device folder
// holds the translation file the build compiled and the German help pages,
// the device settings say "de". The measuring screen's key bar, the main
// menu a tap on its Menu key opens and the help page of the main menu come
// up in German.
#include "runningmeterfixture.h"

namespace {

// The upright portrait screen: the two key bars (the focused instrument's
// and the main one) are its bottom part.
const QRect keyBars(0, 358, 272, 122);

class GermanUnit : public RunningMeterFixture
{
protected:
    void SetUp() override
    {
        RunningMeterFixture::SetUp();
        writeFile(root() + "/configfs/global.xml",
                  "<GlobalConfig>\n\t<ControlbarMode>ControlbarModePermanent</ControlbarMode>\n"
                  "\t<Language>de</Language>\n</GlobalConfig>\n");
        std::filesystem::create_directories(appPath("language/de"));
        std::filesystem::copy_file(TEST_BINARY_DIR "/language/de/instruments.qm",
                                   appPath("language/de/instruments.qm"));
        std::filesystem::copy(std::string(TEST_SOURCE_DIR) + "/device/app/language/de/help",
                              appPath("language/de/help"), std::filesystem::copy_options::recursive);
    }

    // The screen once its part differs from that part of `before` and has
    // stayed the same over six looks in a row (a quarter of a second at
    // least); a null picture when that does not come.
    QImage settledScreen(const QImage &before, const QRect &part)
    {
        QImage last;
        int same = 0;
        const bool settled = waitFor([&] {
            const QImage now = screenshot();
            const bool changed = !now.isNull() && now.copy(part) != before.copy(part);
            same = changed && now.copy(part) == last.copy(part) ? same + 1 : 0;
            last = now;
            return same == 5;
        });
        return settled ? last : QImage();
    }
};

} // namespace

TEST_F(GermanUnit, ShowsTheKeyBarTheMainMenuAndItsHelpInGerman)
{
    // The Menu key, then the menu frame's Help key, well apart.
    const std::string script = boardPath("touch.txt");
    writeFile(script, "600 down 31 168\n601-605 contact 31 168\n606 up 31 168\n"
                      "1200 down 26 230\n1201-1205 contact 26 230\n1206 up 26 230\n");
    m_knobs += "touch.script=" + script + "\n";
    auto child = start();
    ASSERT_TRUE(child->waitForOutput("Starting application.", startSeconds)) << child->output();

    const QImage screen = settledScreen(QImage(), keyBars);
    const QImage menu = settledScreen(screen, keyBars);
    const QImage help = settledScreen(menu, menu.rect());
    child->write("q\n");
    EXPECT_EQ(child->waitForExit(endSeconds), 0) << child->output();

    const std::string output = child->output();
    EXPECT_NE(output.find("language file loaded: ../language/de/instruments"), std::string::npos) << output;
    EXPECT_NE(output.find("help file: MainMenu/MainMenu.html"), std::string::npos) << output;
    EXPECT_TRUE(matchesReference(screen.copy(keyBars), reference("germanunit-keybars")));
    EXPECT_TRUE(matchesReference(menu, reference("germanunit-mainmenu")));
    EXPECT_TRUE(matchesReference(help, reference("germanunit-help")));
}
