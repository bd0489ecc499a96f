/*
 * Tests the correlator instrument in two settings. MulticorrelatorDspTest binds a stereo
 * correlator to the programme-meter processor on a simulated board and feeds it scripted frames.
 * It checks the word read back and the lowest value the memory holds.
 * MulticorrelatorInstrumentTest builds unbound instruments on stereo or six-channel groups to
 * check zero readings, sizes, icons, keys, the factory and the mode key. The same fixture also
 * checks the surround sound analyser's display keys.
 */
#include "dsp/dspfixture.h"

#include "dsp/ppmdsp.h"
#include "instrument/instrument.h"
#include "instrument/multicorrelatorinstrument.h"
#include "instrument/ssainstrument.h"
#include "instrumentworld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A stereo correlator set up by the programme-meter processor on the
// simulated board, whose chip hands out scripted frames.
class MulticorrelatorDspTest : public DspFixture
{
protected:
    void SetUp() override
    {
        DspFixture::SetUp();
        openScriptedBoard();
    }
    // One frame whose stereo correlation row holds word at the correlator.
    void feedCorrelation(int correlator, int word)
    {
        // One scripted read covers both processors. The programme-meter frame comes first, all
        // zero except the word at command 6's offset plus the correlator index, and a zeroed frame
        // for the SPL processor follows.
        const Dsp &ppm = *controller().getDsp(0);
        const Dsp &spl = *controller().currentSplDsp();
        std::vector<uint32_t> words(ppm.wordsPerFrame(), 0);
        // Only the low 24 bits of the word are kept, so the upper byte is always 0.
        words[ppm.command(6).offset + correlator] = uint32_t(word) & 0xFFFFFF;
        words.resize(words.size() + spl.wordsPerFrame(), 0);
        spi().setScript(words);
        ASSERT_TRUE(fetchNextFrame());
    }
    std::unique_ptr<MulticorrelatorInstrument> setUpStereo()
    {
        GroupRecord *record = world.addGroup();
        // Tying the record to m_dspGroup makes the correlator and the controller work on the same
        // processor group.
        record->dsp = &m_dspGroup;
        auto correlator = std::make_unique<MulticorrelatorInstrument>(InstrumentWorld::audioGroup(record));
        // The controller starts a configuration and sets up the group, and only then does the
        // correlator start its own configuration and set up its processing. The processors are
        // booted after all of that. Their console output is captured so it stays out of the test
        // log.
        captureStdout([&] {
            controller().startConfig();
            EXPECT_TRUE(controller().setupAudioGroup(&m_dspGroup));
            correlator->startDspConfig();
            correlator->setupDsp();
        });
        captureStdout([this] { EXPECT_TRUE(controller().bootDSPs()); });
        return correlator;
    }

    InstrumentWorld world;
    TestGroup m_dspGroup;
};

TEST_F(MulticorrelatorDspTest, StereoGroupReadsItsOneCorrelatorForEveryIndex)
{
    auto correlator = setUpStereo();
    ASSERT_TRUE(correlator->isBoundToPpmDsp());
    feedCorrelation(0, 0x400000);
    // A stereo group has one correlator, so the base-class accessor, called explicitly, returns
    // the same word for indices 0, 1 and 17.
    for (int i : {0, 1, 17})
        EXPECT_EQ(correlator->SsaMcInstrument::getSsaCorrDat(i), 0x400000) << i;
    // A rebuild unbinds it: nothing is read from the old processor.
    correlator->startDspConfig();
    EXPECT_FALSE(correlator->isBoundToPpmDsp());
    EXPECT_EQ(correlator->getSsaCorrDat(0), 0);
}

TEST_F(MulticorrelatorDspTest, MemoryHoldsTheLowestCorrelationReadFromTheStart)
{
    auto correlator = setUpStereo();
    // Positive correlation all along: the memory held before any reset shows
    // the lowest value read, not 0.
    feedCorrelation(0, 0x600000);
    EXPECT_EQ(correlator->getSsaCorrDat(0), 0x600000);
    // While Memory is held the accessor returns the lowest word read so far instead of the current
    // one, and releasing the key brings the current word back.
    correlator->onMemoryPressed();
    EXPECT_EQ(correlator->getSsaCorrDat(0), 0x600000);
    correlator->onMemoryReleased();

    // A negative word (-0.5) is lower than every positive one.
    feedCorrelation(0, 0xC00000);
    EXPECT_EQ(correlator->getSsaCorrDat(0), 0xC00000);
    feedCorrelation(0, 0x100000);
    EXPECT_EQ(correlator->getSsaCorrDat(0), 0x100000);
    correlator->onMemoryPressed();
    // The minimum is the earlier 0xC00000 rather than the later 0x100000, because the negative
    // word is the lower of the two.
    EXPECT_EQ(correlator->getSsaCorrDat(0), 0xC00000);
    correlator->onMemoryReleased();
    EXPECT_EQ(correlator->getSsaCorrDat(0), 0x100000);

    // Resetting sets the minimum to HighestCorrelation, so the next word read, 0x200000, becomes
    // the new minimum.
    correlator->onResetMemory();
    EXPECT_EQ(correlator->getMemoryMinimum(), MulticorrelatorInstrument::HighestCorrelation);
    feedCorrelation(0, 0x200000);
    correlator->onMemoryPressed();
    EXPECT_EQ(correlator->getSsaCorrDat(0), 0x200000);
}

class MulticorrelatorInstrumentTest : public ::testing::Test
{
protected:
    // Non-stereo groups get six channel labels.
    AudioGroup *group(bool stereo)
    {
        GroupRecord *record = world.addGroup();
        record->stereo = stereo;
        if (!stereo)
            record->labels = QStringList{"L", "R", "C", "LFE", "LS", "RS"};
        return InstrumentWorld::audioGroup(record);
    }
    static std::vector<std::string> names(const std::vector<ActionPtr> &actions)
    {
        std::vector<std::string> list;
        for (const ActionPtr &action : actions)
            list.push_back(action->m_name.getValue().toStdString());
        return list;
    }

    InstrumentWorld world;
};

TEST_F(MulticorrelatorInstrumentTest, UnboundEveryAccessorReadsZero)
{
    MulticorrelatorInstrument multi(group(false));
    for (int i : {0, 5, 17}) {
        EXPECT_EQ(multi.getSsaCorrDat(i), 0);
        EXPECT_EQ(multi.getLfeCorrDat(i), 0);
        EXPECT_EQ(multi.getSsaPositionDat(i), 0);
        EXPECT_EQ(multi.getSsaNum(i), 0);
        EXPECT_EQ(multi.getPpmBal(i), 0);
    }
    MulticorrelatorInstrument stereo(group(true));
    EXPECT_EQ(stereo.getSsaCorrDat(0), 0);
}

TEST_F(MulticorrelatorInstrumentTest, StereoAndMultichannelFaces)
{
    struct Case
    {
        bool stereo;
        int orientation;
        int minWidth;
        int minHeight;
        const char *help;
        const char *icon;
        std::vector<std::string> actions;
    };
    // Stereo groups are 60 by 15 when horizontal and 20 by 100 when vertical, with the
    // CorrelatorInstrument help name, an icon per orientation and the two memory keys. A
    // six-channel group is 100 by 100 in this case, with its own help name, one icon and no keys.
    // Every case's default width is 100.
    const Case cases[] = {
        {true, BarOrientationHorizontal, 60, 15, "CorrelatorInstrument",
         "../icons/StereocorrelatorInstrument_hor.png", {"Memory", "ResetMemory"}},
        {true, BarOrientationVertical, 20, 100, "CorrelatorInstrument",
         "../icons/StereocorrelatorInstrument_ver.png", {"Memory", "ResetMemory"}},
        {false, BarOrientationHorizontal, 100, 100, "MulticorrelatorInstrument",
         "../icons/MulticorrelatorInstrument.png", {}},
    };
    for (const Case &c : cases) {
        MulticorrelatorInstrument instrument(group(c.stereo));
        instrument.BarOrientation.setValue(BarOrientation(c.orientation));
        EXPECT_EQ(instrument.getMinPixelWidth(), c.minWidth);
        EXPECT_EQ(instrument.getMinPixelHeight(), c.minHeight);
        EXPECT_EQ(instrument.getDefaultPixelWidth(), 100);
        EXPECT_EQ(instrument.getHelpName().toStdString(), c.help);
        EXPECT_EQ(instrument.getIconFilename().toStdString(), c.icon);
        EXPECT_EQ(names(instrument.getAllActions()), c.actions);
        // The memory keys are never in the control bar.
        EXPECT_TRUE(instrument.getCurrentControlbarActions().empty());
    }
}

TEST_F(MulticorrelatorInstrumentTest, FactoryCreatesItAndOffersItForStereoGroupsOnly)
{
    std::unique_ptr<Instrument> made(
        Instrument::createByType(QStringLiteral("MulticorrelatorInstrument"), group(true)));
    ASSERT_NE(dynamic_cast<MulticorrelatorInstrument *>(made.get()), nullptr);
    EXPECT_EQ(made->getClassName(), QStringLiteral("MulticorrelatorInstrument"));
    EXPECT_TRUE(Instrument::isAllowed(QStringLiteral("MulticorrelatorInstrument"), group(true), nullptr));
    // Only stereo groups are offered, although the other tests still construct the instrument on
    // six-channel groups.
    EXPECT_FALSE(Instrument::isAllowed(QStringLiteral("MulticorrelatorInstrument"), group(false), nullptr));
}

TEST_F(MulticorrelatorInstrumentTest, ModeKeyTogglesAndFallsBackToNormal)
{
    MulticorrelatorInstrument instrument(group(false));
    EXPECT_EQ(instrument.Detector.getValue(), MomentaryIntegrationTime250);
    // onMode prints one line per call. The output is captured here and checked at the end: three
    // calls give three lines.
    testing::internal::CaptureStdout();
    instrument.onMode();
    EXPECT_EQ(instrument.Mode.getValue(), MulticorrelatorModeLfe);
    instrument.onMode();
    EXPECT_EQ(instrument.Mode.getValue(), MulticorrelatorModeNormal);
    // An unnamed mode value, 7, is not toggled onward but set back to Normal.
    instrument.Mode.setValue(MulticorrelatorMode(7));
    instrument.onMode();
    EXPECT_EQ(instrument.Mode.getValue(), MulticorrelatorModeNormal);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "onMode\nonMode\nonMode\n");
}

} // namespace

namespace {

// The surround sound analyser's four display keys.
TEST_F(MulticorrelatorInstrumentTest, SsaKeysShowAndToggleTheirDisplays)
{
    SsaInstrument ssa(group(false));
    EXPECT_EQ(ssa.getLabel(), QStringLiteral("SSA"));
    EXPECT_EQ(ssa.getIconFilename(), QStringLiteral("../icons/SsaInstrument.png"));
    // Collects the control-bar labels, in which braces mark the state that is on. PSI, DMI and COR
    // start on and LFE starts off.
    const auto labels = [&ssa] {
        std::vector<std::string> list;
        for (const ActionPtr &action : ssa.getCurrentControlbarActions())
            list.push_back(action->m_label.getValue().toStdString());
        return list;
    };
    EXPECT_EQ(labels(), (std::vector<std::string>{"PSI\n{on} off", "DMI\n{on} off",
                                                  "COR\n{on} off", "LFE\non {off}"}));
    // onCorrelator flips CorrelatorEnabled, and the COR label follows on the next read.
    ssa.onCorrelator();
    EXPECT_FALSE(ssa.CorrelatorEnabled.value);
    EXPECT_EQ(labels()[2], "COR\non {off}");
    ssa.onCorrelator();
    EXPECT_TRUE(ssa.CorrelatorEnabled.value);
    EXPECT_EQ(labels()[2], "COR\n{on} off");
    // Unbound: every correlator reads 0, on a stereo group too.
    SsaInstrument stereo(group(true));
    EXPECT_EQ(stereo.getSsaCorrDat(0), 0);
    EXPECT_EQ(stereo.getLfeCorrDat(0), 0);
}

} // namespace
