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

    // Each page once it shows what it must, as long as a loaded machine
    // takes: a page that stands still for a while may still be drawn on.
    waitForFirstPage();
    const QImage keys =
        pictureOnceItShows([this] { return screenshot().copy(keyBars); }, reference("germanunit-keybars"));
    const QImage menu = screenOnceItShows("germanunit-mainmenu");
    const QImage help = screenOnceItShows("germanunit-help");
    child->write("q\n");
    EXPECT_EQ(child->waitForExit(endSeconds), 0) << child->output();

    const std::string output = child->output();
    EXPECT_NE(output.find("language file loaded: ../language/de/instruments"), std::string::npos) << output;
    EXPECT_NE(output.find("help file: MainMenu/MainMenu.html"), std::string::npos) << output;
    EXPECT_TRUE(matchesReference(keys, reference("germanunit-keybars")));
    EXPECT_TRUE(matchesReference(menu, reference("germanunit-mainmenu")));
    EXPECT_TRUE(matchesReference(help, reference("germanunit-help")));
}
