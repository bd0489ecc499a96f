// The running program and a mixing console of our own on 127.0.0.1: the
// device settings name the console, the start-up preset names a
// gain-reduction instrument.
#include "tests/remotecontrol/berpeer.h"
#include "runningmeterfixture.h"
#include "support/eventually.h"

#include "application/measuringscreen.h"
#include "remotecontrol/emberclient.h"
#include "remotecontrol/emberthread.h"
#include "remotecontrol/embertiming.h"
#include "remotecontrol/grmnumbering.h"

namespace {

using ConsolePeerTest = RunningMeterFixture;

// No factory creates the gain-reduction instrument, so loading the preset
// skips it and nothing asks the client thread to connect: the console sees
// no connection, while the client thread runs, and the program ends
// cleanly. An instrument that sets up its processing gives the client the
// console's address and subscribes its meters, which the client says, while
// the measuring screen is built, before its frames are shown; without that
// the client makes no attempt (it would say "connecting") for as long as
// the program runs.
TEST_F(ConsolePeerTest, APresetsGainReductionInstrumentIsNotCreatedAndTheConsoleSeesNoConnection)
{
    BerPeer peer;
    peer.setValue(301, 320);
    std::filesystem::create_directories(root() + "/configfs/kv5v/preset");
    std::filesystem::copy_file(std::string(TEST_SOURCE_DIR) + "/tests/application/presets/GAINREDUCTION.XML",
                               root() + "/configfs/kv5v/preset/GAINREDUCTION.XML");
    writeFile(root() + "/configfs/global.xml",
              "<GlobalConfig>\n\t<StartupPreset>GAINREDUCTION</StartupPreset>\n"
              "\t<StuderIpAddr>127.0.0.1</StuderIpAddr>\n\t<StuderPort>"
                  + std::to_string(peer.port()) + "</StuderPort>\n</GlobalConfig>\n");
    auto child = start();
    ASSERT_TRUE(child->waitForOutput("Starting application.", startSeconds)) << child->output();
    // The measuring screen's build tears the empty one down first; frames
    // shown after that come after the build.
    ASSERT_TRUE(child->waitForOutput("emberAsyncClose\n", programStateSeconds)) << child->output();
    waitForFrames(3);
    EXPECT_EQ(child->output().find("emberAsyncSubscribeGrm"), std::string::npos) << child->output();
    child->write("q\n");
    EXPECT_EQ(child->waitForExit(endSeconds), 0) << child->output();
    EXPECT_EQ(peer.connections(), 0);
    EXPECT_EQ(child->output().find("connecting "), std::string::npos) << child->output();
    // Building the measuring screen tore the empty one down first, and with
    // it the client's subscriptions.
    EXPECT_NE(child->output().find("emberAsyncClose\n"), std::string::npos) << child->output();
}

// Tearing the measuring screen down (a preset recall, a settings change,
// shutdown) ends the client's subscriptions with the screen's instruments:
// the client leaves the console and stays away until an instrument of the
// next screen names the console again.
TEST(ConsolePeerScreenTest, TearingTheMeasuringScreenDownLeavesTheConsole)
{
    const EmberTiming fast = {50, 50, 20, 2000, 5, 50, 200, 20, 50000};
    setEmberTiming(fast);
    emberInit();
    BerPeer peer;
    peer.setValue(301, 320);
    EmberThread thread;
    thread.start();
    emberSetHost("127.0.0.1", peer.port());
    emberAsyncSubscribeGrm(getGrmParameterNumber(14));
    EXPECT_TRUE(eventually([&] { return peer.subscriptions(1) == std::vector<int>{301}; }));

    measuringScreen().clearInstrumentScreen();
    EXPECT_FALSE(emberIsEnabled());
    EXPECT_TRUE(eventually([&] { return peer.closedByClient(1); }));
    // Whole cycles of the client pass, in which it would connect again.
    const int begun = thread.cycles();
    EXPECT_TRUE(waitFor([&] { return thread.cycles() > begun + 3; }));
    EXPECT_EQ(peer.connections(), 1);

    thread.requestInterruption();
    thread.wait();
    emberInit();
    setEmberTiming(deviceEmberTiming);
}

} // namespace
