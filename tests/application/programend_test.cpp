// The ends the running program asks for itself: a preset of the other
// orientation, chosen by a swipe and a double tap in a storm of touches,
// restarts the program; the worker threads are stopped and joined before the
// process ends.
#include "runningmeterfixture.h"

namespace {

class ProgramEndTest : public RunningMeterFixture
{
protected:
    // The controller's reports (its own 480 x 272 coordinates) of `rounds`
    // rounds of a swipe in each of the four directions across the middle of
    // the screen, each followed by a double tap: whichever swipe previews a
    // landscape preset, the double tap after it loads it.
    void scriptStorm(int rounds)
    {
        struct Swipe
        {
            int x0, y0, x1, y1;
        };
        const Swipe swipes[] = {{170, 136, 320, 136}, {320, 136, 170, 136}, {240, 60, 240, 210}, {240, 210, 240, 60}};
        std::ostringstream script;
        int report = 120;
        for (int round = 0; round < rounds; ++round) {
            for (const Swipe &swipe : swipes) {
                script << report << " down " << swipe.x0 << ' ' << swipe.y0 << '\n'
                       << report + 1 << '-' << report + 3 << " contact " << swipe.x0 << ' ' << swipe.y0 << '\n'
                       << report + 4 << '-' << report + 6 << " contact " << swipe.x1 << ' ' << swipe.y1 << '\n'
                       << report + 7 << " up " << swipe.x1 << ' ' << swipe.y1 << '\n';
                report += 40;
                script << report << " down 240 136\n"
                       << report + 1 << " up 240 136\n"
                       << report + 3 << " down 240 136\n"
                       << report + 4 << " up 240 136\n";
                report += 40;
            }
        }
        const std::string file = boardPath("touch.txt");
        writeFile(file, script.str());
        m_knobs += "touch.script=" + file + "\n";
    }
};

TEST_F(ProgramEndTest, ARestartChosenByTouchesStopsTheThreadsBeforeTheProcessEnds)
{
    std::string landscape = readFile(std::string(TEST_SOURCE_DIR) + "/tests/application/presets/GAINREDUCTION.XML");
    const std::string rotate = "<ScreenRotate>1</ScreenRotate>";
    landscape.replace(landscape.find(rotate), rotate.size(), "<ScreenRotate>0</ScreenRotate>");
    std::filesystem::create_directories(root() + "/configfs/kv5h/preset");
    writeFile(root() + "/configfs/kv5h/preset/LANDSCAPE.XML", landscape);
    scriptStorm(3);
    auto child = start();
    // The double tap after the landscape preview ends the program by itself.
    EXPECT_EQ(child->waitForExit(startSeconds + 60), 0) << child->output();
    const std::string out = child->output();
    const size_t chosen = out.find("LANDSCAPE", out.find("loading preset"));
    ASSERT_NE(chosen, std::string::npos) << out;
    const size_t stopped = out.find("threads stopped", chosen);
    ASSERT_NE(stopped, std::string::npos) << out;
    EXPECT_NE(out.find("exitHandler", stopped), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::exists(boardPath("tmp/instruments-exit")));
    EXPECT_FALSE(std::filesystem::exists(root() + "/configfs/crashlog.txt"));
    EXPECT_EQ(out.find("AddressSanitizer"), std::string::npos) << out;
}

} // namespace
