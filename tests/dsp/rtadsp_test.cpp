/*
 * Tests the spectrum-analyser processor in two layers. RtaDspTest builds an RtaDsp on board 0 over
 * the simulated SPI and sets it up with a TestRta instrument. It then checks setup refusals, the
 * order and content of configuration writes, and the switch of filter-table family with the sample
 * rate. RtaBandFiltersTest needs no board: it decodes the stored band-pass tables back into biquad
 * coefficients and measures each band's response. It also checks how sample rates map to table
 * families.
 */
#include "dspfixture.h"
#include "programdoubles.h"

#include "dsp/dspoutputdata.h"
#include "dsp/rtabandfilters.h"
#include "dsp/rtadsp.h"
#include "dsp/standarddspprograms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <string>

namespace {

class RtaDspTest : public DspFixture
{
protected:
    void SetUp() override
    {
        DspFixture::SetUp();
        openBoard(0);
        m_scales.add("Rta6dB", 7, 4, -60.0f, 0.0f);
        captureStdout([this] { m_rta = std::make_unique<RtaDsp>(0, 1); });
    }
    void TearDown() override
    {
        m_rta.reset();
        DspFixture::TearDown();
    }
    bool setUp(TestRta &instrument)
    {
        bool done = false;
        // The setup output is kept so tests can compare the warning text exactly.
        m_output = captureStdout([&] { done = m_rta->setupRta(&instrument); });
        return done;
    }
    // Only plain writes are returned; running writes are left out.
    std::vector<SimSpiDsp::Record> writes() { return records(SpiDspWriteRequest); }

    std::unique_ptr<RtaDsp> m_rta;
    std::string m_output;
};

TEST_F(RtaDspTest, TableTaskListAndSetUp)
{
    // The 77-word frame ends with the test command at offset 73, and the third of the five tasks
    // moves 62 words.
    EXPECT_EQ(m_rta->wordsPerFrame(), 77);
    EXPECT_EQ(m_rta->command(RtaDsp::RtaTest).offset, 73);
    m_rta->initTasklist();
    ASSERT_EQ(m_rta->taskList().size(), 5u);
    EXPECT_EQ(m_rta->taskList()[2].words, 62);

    TestGroup group(2, true);
    TestRta rta(&group);
    ASSERT_TRUE(setUp(rta));
    // Setup links the instrument to the processor and gives one output per channel. Each output's
    // index and channel position equal the channel number, and its owner is the instrument. The
    // controller allocates input channels 0 and 1.
    EXPECT_EQ(rta.rta, m_rta.get());
    ASSERT_EQ(rta.outputs.size(), 2);
    for (int i = 0; i < 2; ++i) {
        auto *output = dynamic_cast<DspOutputData *>(rta.outputs[i]);
        ASSERT_NE(output, nullptr);
        EXPECT_EQ(output->index(), i);
        EXPECT_EQ(output->channelPosition(), i);
        EXPECT_EQ(output->owner(), &rta);
        EXPECT_EQ(controller().inputChannels()[i]->channel(), i);
    }
}

TEST_F(RtaDspTest, GroupsWithoutChannelsOrBeyondTheInputsAreRefused)
{
    TestGroup large(17, false);
    TestRta rta(&large);
    // Seventeen channels are refused with this exact warning and no input channel is allocated.
    // The instrument's link is set regardless. A group with no channels fails as well.
    EXPECT_FALSE(setUp(rta));
    EXPECT_EQ(m_output, "warning: RtaDsp::setupRta: not enough channels: 17\n");
    EXPECT_TRUE(controller().inputChannels().empty());
    EXPECT_EQ(rta.rta, m_rta.get()); // linked all the same
    TestGroup empty(0, false);
    TestRta none(&empty);
    EXPECT_FALSE(setUp(none));
}

TEST_F(RtaDspTest, WriteConfigSendsEveryStepBetweenTheTwoControlWords)
{
    TestGroup group(2, true);
    TestRta rta(&group);
    rta.weighting = 1;     // A
    rta.filterSetting = 1; // 1/6 octave
    rta.resolution = "Rta6dB";
    ASSERT_TRUE(setUp(rta));
    captureStdout([&] { m_rta->writeConfig(); });
    const auto sent = writes();
    std::vector<int> commands;
    for (const auto &record : sent)
        commands.push_back(record.command);
    // The table writes are bracketed between two control-word writes to command 4: first 0x1006,
    // then the same word with TablesWritten, 0x3006. Between them come the 413-word band table,
    // the 23-word command 3, the 18-word downmix and command 0.
    EXPECT_EQ(commands, (std::vector<int>{4, 2, 3, 1, 0, 4}));
    EXPECT_EQ(sent[0].data, (std::vector<uint32_t>{0x1006, 0}));
    EXPECT_EQ(sent[5].data, (std::vector<uint32_t>{0x3006, 0}));
    ASSERT_EQ(sent[1].words, 413);
    // 0x02F793 is the leading word of the 48 kHz-family 1/6-octave table checked in
    // RtaBandFiltersTest.
    EXPECT_EQ(sent[1].data[0], 0x02F793u);
    EXPECT_EQ(sent[2].words, 23);
    ASSERT_EQ(sent[3].words, 18);
    // Mask 0x3 shares the power between two inputs, so inputs 0 and 1 get 0x16A09E and the others
    // get 0.
    EXPECT_EQ(sent[3].data[0], 0x16A09Eu);
    EXPECT_EQ(sent[3].data[1], 0x16A09Eu);
    EXPECT_EQ(sent[3].data[2], 0u);
    EXPECT_EQ(sent[3].data[16], 0x10000u);
    EXPECT_EQ(sent[3].data[17], 0x100000u); // 0 dB
    EXPECT_EQ(sent[4].words, 18);           // 2 x (4 segments + 5)
    EXPECT_EQ(sent[4].data[0], 7u);

    // A 21 dB reference saturates at 0x7FFFFF and reaches downmix word 17 on the next writeConfig.
    rta.reference = 21.0f;
    captureStdout([&] { m_rta->writeConfig(); });
    EXPECT_EQ(m_rta->referenceWord(), 0x7FFFFF);
    EXPECT_EQ(m_rta->downmixBlock()[17], 0x7FFFFF);
}

TEST_F(RtaDspTest, SampleRateChoosesTheTableFamily)
{
    TestGroup group(2, true);
    TestRta rta(&group);
    ASSERT_TRUE(setUp(rta));
    captureStdout([&] { m_rta->writeConfig(); });
    const RtaCoefficients::AverageBlock at48 = m_rta->averageBlock();

    setDspSamplerate(96000);
    // Records are cleared so the writes after the rate change start at index 0.
    spi().clearRecords();
    captureStdout([&] { m_rta->onSamplerateChange(); });
    // At 96 kHz the 48 kHz family is used: the band table starts with the 1/3-octave word
    // 0x0201BB. The averaging block equals the 48 kHz one because stages above 60 kHz run at half
    // the rate.
    EXPECT_EQ(writes()[0].data[0], 0x1u);
    EXPECT_EQ(writes()[1].data[0], 0x0201BBu); // 48 kHz family, 1/3 octave
    EXPECT_EQ(m_rta->averageBlock(), at48);

    setDspSamplerate(88200);
    spi().clearRecords();
    captureStdout([&] { m_rta->onSamplerateChange(); });
    // 88.2 kHz picks the 44.1 kHz family, whose 1/3-octave table starts with 0x025CCC and ends
    // with 0x2F1F92 in word 412.
    EXPECT_EQ(writes()[1].data[0], 0x025CCCu);
    EXPECT_EQ(writes()[1].data[412], 0x2F1F92u);
}

TEST_F(RtaDspTest, WithoutItsInstrumentNothingIsWritten)
{
    // With no instrument set up, writeConfig sends nothing at all.
    captureStdout([&] { m_rta->writeConfig(); });
    EXPECT_TRUE(writes().empty());
}

TEST_F(RtaDspTest, ControllerGivesEveryAnalyserAProcessor)
{
    StandardDspPrograms programs;
    // With the standard programs installed, the controller builds an RtaDsp on core 0 for the
    // analyser and links the instrument to it.
    DspPrograms::install(&programs);
    TestGroup group(2, true);
    TestRta rta(&group);
    bool done = false;
    captureStdout([&] { done = controller().setupRta(&rta); });
    EXPECT_TRUE(done);
    ASSERT_NE(controller().currentRtaDsp(), nullptr);
    EXPECT_STREQ(controller().currentRtaDsp()->getClassName(), "RtaDsp");
    EXPECT_EQ(static_cast<Dsp *>(rta.rta), controller().currentRtaDsp());
    EXPECT_EQ(controller().currentRtaDsp()->core(), 0);
}

// The band-filter tables, decoded and measured as the processor would run
// them.
class RtaBandFiltersTest : public ::testing::Test
{
protected:
    static double coefficient(int word, double scale)
    {
        // Sign-extends the 24-bit word, so 0xFFFFFF gives -1. It then undoes the storage scale:
        // 0.5 for the feed-forward terms, and -0.5 for the feedback terms, which are stored halved
        // and negated.
        const int value = word & 0x800000 ? word - 0x1000000 : word;
        return value / 8388607.0 / scale;
    }
    // The band's gain in dB at f.
    static double gainDb(const int *sections, int count, double stageRate, double f)
    {
        // Multiplies the sections' responses at z = e^(-jω), reading five words per section in the
        // order b0, b1, a1, b2, a2. It returns 20·log10 of the magnitude.
        const std::complex<double> z = std::polar(1.0, -2.0 * M_PI * f / stageRate);
        std::complex<double> h = 1.0;
        for (int s = 0; s < count; ++s) {
            const int *w = sections + 5 * s;
            const double b0 = coefficient(w[0], 0.5), b1 = coefficient(w[1], 0.5);
            const double a1 = coefficient(w[2], -0.5), b2 = coefficient(w[3], 0.5);
            const double a2 = coefficient(w[4], -0.5);
            h *= (b0 + b1 * z + b2 * z * z) / (1.0 + a1 * z + a2 * z * z);
        }
        return 20.0 * std::log10(std::abs(h));
    }
};

TEST_F(RtaBandFiltersTest, MidBandFrequenciesOfTheStandard)
{
    const auto third = RtaBandFilters::bands(false, 48000.0);
    // The 31 third-octave bands put 1 kHz at index 17, with edges a tenth of a decade apart. The
    // 60 sixth-octave bands straddle 1 kHz at ±1/40 decade in bands 33 and 34.
    ASSERT_EQ(third.size(), 31u);
    EXPECT_NEAR(third.front().centre, 19.953, 0.001);
    EXPECT_NEAR(third[17].centre, 1000.0, 1e-9);
    EXPECT_NEAR(third.back().centre, 19952.6, 0.1);
    EXPECT_NEAR(third[17].upper / third[17].lower, std::pow(10.0, 0.1), 1e-12);
    const auto sixth = RtaBandFilters::bands(true, 48000.0);
    ASSERT_EQ(sixth.size(), 60u);
    EXPECT_NEAR(sixth[34].centre, 1000.0 * std::pow(10.0, 0.025), 1e-9); // 1059 Hz
    EXPECT_NEAR(sixth[33].centre, 1000.0 * std::pow(10.0, -0.025), 1e-9);
    EXPECT_NEAR(sixth[34].upper / sixth[34].lower, std::pow(10.0, 0.05), 1e-12);
    for (const auto &band : sixth) {
        ASSERT_GE(band.stage, 0);
        ASSERT_LT(band.stage, RtaBandFilters::Stages);
    }
    // The lowest third-octave band runs in stage 4 and the highest in stage 0.
    EXPECT_EQ(third.front().stage, 4);
    EXPECT_EQ(third.back().stage, 0);
}

TEST_F(RtaBandFiltersTest, BandsPassTheirCentreAndFallToMinus3dBAtTheirEdges)
{
    for (int family = 0; family < 2; ++family) {
        for (bool sixthOctave : {false, true}) {
            const auto f = RtaBandFilters::Family(family);
            const RtaBandFilters::Table &table = RtaBandFilters::table(f, sixthOctave);
            const double rate = RtaBandFilters::familyRate(f);
            const auto bands = RtaBandFilters::bands(sixthOctave, rate);
            const int sections = RtaBandFilters::sectionsPerBand(sixthOctave);
            // Header words 3 and 4 give the band count and the sections per band. Each record then
            // holds a stage word followed by five words per section.
            ASSERT_EQ(table[3], int(bands.size()));
            ASSERT_EQ(table[4], sections);
            const int *record = table.data() + RtaBandFilters::HeaderWords;
            for (const auto &band : bands) {
                SCOPED_TRACE(testing::Message() << rate << (sixthOctave ? " 1/6 " : " 1/3 ")
                                                << band.centre);
                ASSERT_EQ(record[0], band.stage);
                // Each stage divides the rate by four, so at a family rate of 48 kHz, stage 2 runs
                // at 3 kHz.
                const double stageRate = rate / std::pow(4.0, band.stage);
                const int *words = record + 1;
                // The pointer moves to the next record before any skip, so skipped bands keep the
                // walk aligned.
                record += 1 + 5 * sections;
                if (band.upper > 0.48 * stageRate)
                    continue; // designed with its upper edge at 0.48 of the rate
                // Close to half the rate the bilinear transform moves the
                // peak above the nominal centre and narrows the upper skirt.
                const bool nearNyquist = band.upper > 0.4 * stageRate;
                // Near half the stage rate, the centre tolerance widens to 0.2 dB and the
                // one-octave rejection relaxes from -18 to -15 dB.
                const double centreTolerance = nearNyquist ? 0.2 : 0.1;
                const double octaveAway = nearNyquist ? -15.0 : -18.0;
                EXPECT_NEAR(gainDb(words, sections, stageRate, band.centre), 0.0, centreTolerance);
                EXPECT_NEAR(gainDb(words, sections, stageRate, band.lower), -3.01, 0.15);
                EXPECT_NEAR(gainDb(words, sections, stageRate, band.upper), -3.01, 0.15);
                EXPECT_LT(gainDb(words, sections, stageRate, band.centre / 2.0), octaveAway);
                // The octave above is checked only while it stays below half the stage rate.
                if (band.centre * 2.0 < 0.5 * stageRate) {
                    EXPECT_LT(gainDb(words, sections, stageRate, band.centre * 2.0), octaveAway);
                }
            }
            // Zero up to the program's closing word.
            for (const int *w = record; w < table.data() + RtaBandFilters::TableWords - 1; ++w)
                ASSERT_EQ(*w, 0);
        }
    }
}

TEST_F(RtaBandFiltersTest, ProgramsLeadingAndClosingWordsAndTheFamilies)
{
    const struct
    {
        RtaBandFilters::Family family;
        bool sixth;
        int first[3];
        int last;
    } frames[] = {
        {RtaBandFilters::Family44k1, false, {0x025CCC, 0xD21957, 0x6B89DD}, 0x2F1F92},
        {RtaBandFilters::Family44k1, true, {0x025CCC, 0xD21957, 0x6B89DD}, 0xDCE44C},
        {RtaBandFilters::Family48k, false, {0x0201BB, 0xD0CAC3, 0x6D3382}, 0xDB0464},
        {RtaBandFilters::Family48k, true, {0x02F793, 0xD41306, 0x68F566}, 0xDB0464},
    };
    for (const auto &frame : frames) {
        const auto &table = RtaBandFilters::table(frame.family, frame.sixth);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(table[i], frame.first[i]);
        EXPECT_EQ(table[RtaBandFilters::TableWords - 1], frame.last);
        // Every word must fit in 24 bits.
        for (int word : table)
            ASSERT_EQ(word & ~0xFFFFFF, 0);
    }
    const struct
    {
        int rate;
        RtaBandFilters::Family family;
    } rates[] = {{32000, RtaBandFilters::Family44k1}, {45999, RtaBandFilters::Family44k1},
                 {46000, RtaBandFilters::Family48k},  {54999, RtaBandFilters::Family48k},
                 {55000, RtaBandFilters::Family44k1}, {91999, RtaBandFilters::Family44k1},
                 {92000, RtaBandFilters::Family48k},  {192000, RtaBandFilters::Family48k}};
    // Rates below 46000, and from 55000 to 91999, use the 44.1 kHz family. Rates from 46000 to
    // 54999, and from 92000 up, use the 48 kHz family.
    for (const auto &r : rates)
        EXPECT_EQ(RtaBandFilters::family(r.rate), r.family) << r.rate;
}

} // namespace
