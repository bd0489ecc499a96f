/*
 * Covers SplSumInstrument: a new one has a single bar in colour index 31 with its number on, and
 * bar and number settings survive save and load. Outputs added through addSplOutputData are read
 * only at index 0 and are forgotten by startDspConfig. The number is formatted with the loudness
 * type's offset and display range, and the instrument is offered only with the SPL loudness type.
 * setupDsp and the label lookups print messages, so captureStdout either drops them or returns
 * them for checking.
 */
#include "config/globalconfig.h"
#include "config/meterscale.h"
#include "datamodel/configxmlnode.h"
#include "instrument/meterscalelookup.h"
#include "instrument/splsumbarconfig.h"
#include "instrument/splsuminstrument.h"
#include "loudnessfixture.h"
#include "utility/dspvalueformat.h"

namespace {

// Runs the callable with standard output captured and returns whatever it printed.
template <typename F>
std::string captureStdout(F run)
{
    testing::internal::CaptureStdout();
    run();
    return testing::internal::GetCapturedStdout();
}

class SplSumInstrumentTest : public LoudnessFixture
{
protected:
    static FedOutputData *fed(SplSumInstrument &sum)
    {
        // Adds a new output to the instrument and returns the pointer so the test can set its bar
        // and numeric words afterwards.
        auto *output = new FedOutputData;
        sum.addSplOutputData(output);
        return output;
    }
};

TEST_F(SplSumInstrumentTest, ANewInstrumentHasOneBarInTheSumColourAndItsNumberOn)
{
    SplSumInstrument sum(audio(addGroup("SPL")));
    ASSERT_EQ(sum.getBarConfig()->getBarAttributes().size(), 1u);
    EXPECT_EQ(sum.getBarConfig()->barAttributeAt(0)->NormalColorIndex.value, 31);
    EXPECT_TRUE(sum.NumericOn.value);
    EXPECT_EQ(sum.getBarConfig()->getChannelLabels(), QStringList{"SPL"});
    EXPECT_EQ(sum.getClassName(), "SplSumInstrument");
    EXPECT_EQ(sum.getLabel(), "SPL Sum");
    EXPECT_TRUE(sum.getAllActions().empty());
    // The shipped SPL scale has no numeric reference: the number reads in
    // dB SPL as the programme meter's (78 dB SPL at -21 dBFS), not in dBFS
    // below every SPL the type displays.
    const LoudnessType *type = sum.loudnessType();
    ASSERT_EQ(findMeterScale(type->ScaleName.getValue())->getNumReferenz(), 0.0f);
    // The instrument's offset is the type's numeric offset negated, which the next lines check as
    // a displayed 78.0 for -21 dBFS.
    EXPECT_EQ(sum.numericOffset(), -type->getNumericOffset());
    captureStdout([&] { sum.setupDsp(); });
    FedOutputData *output = fed(sum);
    output->numeric = FedOutputData::wordOf(-21.0);
    EXPECT_STREQ(sum.getNumDisplayValue(0), "78.0");
}

TEST_F(SplSumInstrumentTest, APresetKeepsItsStoredBarAndNumberSetting)
{
    SplSumInstrument stored(audio(addGroup("SPL")));
    stored.getBarConfig()->barAttributeAt(0)->NormalColorIndex.value = 5;
    stored.NumericOn.setValue(false);
    std::unique_ptr<ConfigXmlNode> root(ConfigXmlNode::createRoot("SplSumInstrument"));
    stored.save(root.get());
    // Save writes the bar attribute under BarConfig/BarAttributes/BarAttribute, and load restores
    // colour 5 and the number switched off.
    EXPECT_TRUE(root->findChild("BarConfig/BarAttributes/BarAttribute"));
    SplSumInstrument loaded(audio(addGroup("SPL")));
    loaded.load(root.get());
    ASSERT_EQ(loaded.getBarConfig()->getBarAttributes().size(), 1u);
    EXPECT_EQ(loaded.getBarConfig()->barAttributeAt(0)->NormalColorIndex.value, 5);
    EXPECT_FALSE(loaded.NumericOn.value);
}

TEST_F(SplSumInstrumentTest, OutputsAreReadOnlyWithinTheListAndForgottenAtANewConfiguration)
{
    SplSumInstrument sum(audio(addGroup("SPL")));
    captureStdout([&] { sum.setupDsp(); }); // no processor: no output
    EXPECT_TRUE(sum.outputData().empty());
    FedOutputData *output = fed(sum);
    output->bar = 4000000;
    output->numeric = FedOutputData::wordOf(-20.0);
    EXPECT_EQ(sum.getDspData(0), 4000000);
    EXPECT_EQ(sum.getDspDataNum(0), output->numeric);
    // Indexes -1 and 1 both lie outside the single output, so they read 0 and index 1 shows no
    // number.
    for (int outside : {-1, 1})
        EXPECT_EQ(sum.getDspData(outside), 0) << outside;
    EXPECT_STREQ(sum.getNumDisplayValue(1), "");
    // A new configuration drops the output, so index 0 then reads 0 and shows an empty number.
    sum.startDspConfig();
    EXPECT_EQ(sum.getDspData(0), 0);
    EXPECT_EQ(sum.getDspDataNum(0), 0);
    EXPECT_STREQ(sum.getNumDisplayValue(0), "");
}

TEST_F(SplSumInstrumentTest, TheNumberTakesTheOffsetAndTheDisplayRange)
{
    SplSumInstrument sum(audio(addGroup("SPL")));
    captureStdout([&] { sum.setupDsp(); });
    FedOutputData *output = fed(sum);
    output->numeric = FedOutputData::wordOf(-20.0);
    char expected[32];
    int minimum = 0;
    int maximum = 0;
    sum.loudnessType()->getMinMaxSplDisplayValues(minimum, maximum);
    // The expected text comes from the same formatter with the negated offset and the type's SPL
    // display minimum and maximum, and a zero word shows empty.
    formatDspWordDb(output->numeric, expected, sizeof expected, -sum.numericOffset(), minimum, maximum);
    EXPECT_STREQ(sum.getNumDisplayValue(0), expected);
    output->numeric = 0;
    EXPECT_STREQ(sum.getNumDisplayValue(0), "");
}

TEST_F(SplSumInstrumentTest, WithoutLoudnessTypeTheBarHasNoLabelAndNoNumber)
{
    // An empty loudness type name gives no channel labels and a "no loudnessType" warning, while a
    // null group gives a "no group" warning.
    SplSumInstrument sum(audio(addGroup(QString())));
    const std::string said = captureStdout([&] { EXPECT_TRUE(sum.getBarConfig()->getChannelLabels().isEmpty()); });
    EXPECT_EQ(said, "warning: SplSumBarConfig::getChannelLabels: no loudnessType\n");
    SplSumBarConfig orphan(nullptr);
    EXPECT_EQ(captureStdout([&] { orphan.getChannelLabels(); }),
              "warning: SplSumBarConfig::getChannelLabels: no group\n");
    captureStdout([&] { sum.setupDsp(); });
    EXPECT_STREQ(sum.getNumDisplayValue(0), "");
}

TEST_F(SplSumInstrumentTest, OfferedOnlyWithTheSplLoudnessType)
{
    GroupRecord *spl = addGroup("SPL");
    GroupRecord *ebu = addGroup("EBU");
    // With the SPL type, being offered follows the type's isSplSumAllowed, while the EBU type or a
    // null type never offers it, and createByType builds a SplSumInstrument.
    EXPECT_EQ(Instrument::isAllowed("SplSumInstrument", audio(spl), spl->loudnessType),
              spl->loudnessType->isSplSumAllowed());
    EXPECT_FALSE(Instrument::isAllowed("SplSumInstrument", audio(ebu), ebu->loudnessType));
    EXPECT_FALSE(Instrument::isAllowed("SplSumInstrument", audio(spl), nullptr));
    std::unique_ptr<Instrument> made(Instrument::createByType("SplSumInstrument", audio(spl)));
    ASSERT_TRUE(dynamic_cast<SplSumInstrument *>(made.get()));
}

} // namespace
