/*
 * Tests how a scale file is parsed and what is derived from it. The parsing checks cover the scale
 * name taken from the file name, @ keyword matching and values, integration time lists, and
 * breakpoint lines with their marks and labels. They also check the limits on breakpoint count,
 * label length and line length, and C-style number parsing under another locale. The derived
 * checks cover level and position conversion along each segment, the words and table for the
 * signal processor, the fall-back step, linear scales and British type IIa marks. Each load writes
 * the text into the fixture's scale folder and replaces the held scale, so a reference from an
 * earlier load is dangling after the next one.
 */
#include "scalefixture.h"

#include "config/meterscale.h"
#include "datamodel/messagecapture.h"
#include "support/germanlocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>
#include <vector>

namespace {

class MeterScaleTest : public ScaleFixture
{
protected:
    // Loads `text` as the scale file `fileName`.
    const MeterScale &load(const std::string &text, const std::string &fileName = "Test.ska")
    {
        writeScale(fileName, text);
        // A fresh scale for each load keeps settings from an earlier file from carrying over.
        m_scale = std::make_unique<MeterScale>();
        EXPECT_TRUE(m_scale->loadFile(QString::fromStdString(fileName)));
        return *m_scale;
    }

    std::unique_ptr<MeterScale> m_scale;
};

TEST_F(MeterScaleTest, NameIsTheFileNameUpToItsLastDot)
{
    // Only the last dot ends the name, so Din.old.ska gives Din.old.
    EXPECT_EQ(load("", "Dig60.ska").getName(), "Dig60");
    EXPECT_EQ(load("", "Din.old.ska").getName(), "Din.old");
    const MeterScale &scale = load("");
    // An empty file leaves every setting at its default.
    EXPECT_EQ(scale.getBarReferenz(), 25.0f);
    EXPECT_EQ(scale.getAnalogOffset(), 1.0f);
    EXPECT_EQ(scale.getUnit(), "dB");
    EXPECT_EQ(scale.getOrder(), 999);
    EXPECT_TRUE(scale.isFineScale());

    MeterScale missing;
    // A file that cannot be opened fails the load and leaves the name empty.
    EXPECT_FALSE(missing.loadFile("Missing.ska"));
    EXPECT_TRUE(missing.getName().isEmpty());
}

// Keywords ignore case and are tested in table order, so a keyword that
// begins a longer one never takes the longer one's line.
TEST_F(MeterScaleTest, KeywordsMatchTheirPrefixInTableOrder)
{
    // @SplGain and @SplRef do not make the scale SPL, @NumReferenzOffset leaves NumReferenz at 0,
    // each @Loudness line adds to the list, and ScaleName also sets the short name when no
    // ShortName is given.
    const MeterScale &scale = load("@scalename Peak\n"
                                   "@SplGain 3.5\n"
                                   "@HeadroomBarCalcUseScaleRef\n"
                                   "@SplRef 94\n"
                                   "@ScaleAbsolute\n"
                                   "@Headroom -9\n"
                                   "@NumReferenzOffset 2\n"
                                   "@Loudness EBU\n"
                                   "@Loudness ATSC\n"
                                   "@AGain 1\n"
                                   "@Order 7\n"
                                   "@unit LU\n"
                                   "@TruePeak\n");
    EXPECT_EQ(scale.getScaleName(), "Peak");
    EXPECT_EQ(scale.getShortName(), "Peak");
    EXPECT_EQ(scale.getSplGain(), 3.5f);
    EXPECT_FALSE(scale.isSpl());
    EXPECT_TRUE(scale.isHeadroomBarCalcUseScaleRef());
    EXPECT_EQ(scale.getHeadroom(), -9.0f);
    EXPECT_EQ(scale.getSplRef(), 94.0f);
    EXPECT_TRUE(scale.isSplRefGiven());
    EXPECT_TRUE(scale.isScaleAbsolute());
    EXPECT_EQ(scale.getNumReferenzOffset(), 2.0f);
    EXPECT_EQ(scale.getNumReferenz(), 0.0f);
    EXPECT_EQ(scale.getLoudness(), QStringList({"EBU", "ATSC"}));
    // On this non-SPL scale @AGain 1 reads back as 20, while on the @Spl scale below @AGain 2
    // reads back as 0.
    EXPECT_EQ(scale.getAGain(), 20.0f);
    EXPECT_EQ(scale.getOrder(), 7);
    EXPECT_EQ(scale.getUnit(), "LU");
    EXPECT_TRUE(scale.isTruePeak());

    const MeterScale &spl = load("@ShortName S\n@ScaleName Sound\n@Spl\n@AGain 2\n");
    // A ShortName given before ScaleName is kept.
    EXPECT_EQ(spl.getShortName(), "S");
    EXPECT_TRUE(spl.isSpl());
    EXPECT_EQ(spl.getAGain(), 0.0f);

    // Domain names ignore case, and an unknown domain such as Valve becomes digital.
    EXPECT_TRUE(load("@Domain spl\n").isSpl());
    EXPECT_EQ(load("@Domain spl\n").getDomain(), MeterScaleDomainSpl);
    EXPECT_EQ(load("@Domain Correlator\n").getDomain(), MeterScaleDomainCorrelator);
    EXPECT_EQ(load("@Domain Valve\n").getDomain(), MeterScaleDomainDigital);
}

TEST_F(MeterScaleTest, AnalogueOffsetFollowsTheDomainSetSoFar)
{
    // The analogue domain adds 1 to a bar or numeric reference, so -18 becomes -17, but only on
    // lines read after @Domain; a reference given earlier keeps its value.
    EXPECT_EQ(load("@Domain ANALOG\n@BarReferenz -18\n").getBarReferenz(), -17.0f);
    EXPECT_EQ(load("@BarReferenz -18\n@Domain ANALOG\n").getBarReferenz(), -18.0f);
    EXPECT_EQ(load("@Domain ANALOG\n@NUMREFERENZ -9\n").getNumReferenz(), -8.0f);
}

TEST_F(MeterScaleTest, UnknownKeywordIsReportedAndSkipped)
{
    MessageCapture capture;
    // The error shows the keyword and its argument upper-cased, without the text after the
    // semicolon, and parsing goes on with the next line.
    const MeterScale &scale = load("@Colour red ; the bar\n@Order 3\n");
    EXPECT_EQ(capture.lines(), QStringList({"-------------> ERROR Keywort unbekannt = COLOUR RED"}));
    EXPECT_EQ(scale.getOrder(), 3);
}

TEST_F(MeterScaleTest, IntegrationTimes)
{
    const MeterScale &plain = load("");
    // Without a list the scale offers 3, 4, 2, 1, 0 with 3 as the default.
    EXPECT_EQ(plain.getIntegrationTimes(), (std::vector<int>{3, 4, 2, 1, 0}));
    EXPECT_EQ(plain.getDefaultIntegrationTime(), 3);

    struct Case
    {
        const char *line;
        std::vector<int> list;
    };
    // Entries map to indices of known times: 10, 20 and 300 give 3, 4 and 5, and an empty field
    // gives 0. Because 01 and 1 give different indices, the entries are matched as text rather
    // than as numbers.
    const Case cases[] = {
        {"@INTEGRATIONTIMELIST 10, 20 ,300", {3, 4, 5}},
        {"@INTEGRATIONTIMELIST 10,,20", {3, 0, 4}},
        {"@IntegrationTimeList Sample,01,1,150,Slow", {0, 1, 2, 6, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(load(std::string(c.line) + "\n").getIntegrationTimes(), c.list) << c.line;
    // 300 maps to index 5 as in the lists, while 5 is not a known time and gives 0.
    EXPECT_EQ(load("@INTEGRATIONTIMEDEFAULT 300\n").getDefaultIntegrationTime(), 5);
    EXPECT_EQ(load("@INTEGRATIONTIMEDEFAULT 5\n").getDefaultIntegrationTime(), 0);
}

TEST_F(MeterScaleTest, BreakpointLines)
{
    // After level and position the columns mark reference, tick1, tick2, tick3 and marker (# in
    // the marker column), then the label and a second label. Blanks around the label and the
    // carriage return are dropped. Only lines with a colon in the first column are breakpoints, so
    // the indented line and the one without a colon do not count.
    const MeterScale &scale = load(":0,1000\n"
                                   " :1,1000\n"
                                   ":-9, 500, , *, , , , -9\n"
                                   ":-20, 250, *, , *, *, #, -20 dB , Low\r\n"
                                   "-30, 100\n");
    ASSERT_EQ(scale.getCount(), 3);
    const ScaleSegment &full = scale.getSegments()[0];
    EXPECT_EQ(full.level, 0.0f);
    EXPECT_EQ(full.position, 1000.0f);
    EXPECT_EQ(full.tick1 + full.tick2 + full.tick3 + full.reference + full.marker, 0);
    EXPECT_STREQ(full.label, "");

    const ScaleSegment &mid = scale.getSegments()[1];
    EXPECT_EQ(mid.index, 1);
    EXPECT_EQ(mid.level, -9.0f);
    EXPECT_EQ(mid.position, 500.0f);
    EXPECT_EQ(mid.reference, 0);
    EXPECT_EQ(mid.tick1, 1);
    EXPECT_EQ(mid.tick2, 0);
    EXPECT_STREQ(mid.label, "-9");

    const ScaleSegment &low = scale.getSegments()[2];
    EXPECT_EQ(low.reference, 1);
    EXPECT_EQ(low.tick1, 0);
    EXPECT_EQ(low.tick2, 1);
    EXPECT_EQ(low.tick3, 1);
    EXPECT_EQ(low.marker, 1);
    EXPECT_STREQ(low.label, "-20 dB");
    EXPECT_STREQ(low.secondLabel, "Low");
    // The reference level is the level of the breakpoint marked in the reference column.
    EXPECT_EQ(scale.getReferenceLevel(), -20.0f);
    // A pair holds the level in hundredths and the position, so -20 dB at 250 gives -2000 and 250.
    EXPECT_EQ(scale.getPair(2), (std::array<int32_t, 2>{-2000, 250}));
}

TEST_F(MeterScaleTest, SixtyBreakpointsAtMostAndLabelsCut)
{
    std::string text;
    for (int i = 0; i < 61; ++i)
        text += ":" + std::to_string(i - 60) + "," + std::to_string(i * 10) + ",,*,,,,Mark number " +
                std::to_string(i) + " of the long scale\n";
    // Of 61 lines only the first 60 are kept, ending at -1 dB, and each label is cut to 19
    // characters.
    const MeterScale &scale = load(text);
    ASSERT_EQ(scale.getCount(), 60);
    EXPECT_EQ(scale.getSegments().back().level, -1.0f);
    EXPECT_STREQ(scale.getSegments()[0].label, "Mark number 0 of th");
    // The table has 8 leading entries, 2 per breakpoint and 2 closing ones: 8 + 120 + 2 = 130.
    EXPECT_EQ(scale.getDspTableSize(), 130);
}

// A line longer than the read buffer is read in pieces of 99 characters,
// each a line of its own.
TEST_F(MeterScaleTest, LongLinesAreReadInPieces)
{
    // "@ScaleName " and the 88 x's fill exactly 99 characters, so @Order 5 begins a piece of its
    // own and is read as a keyword.
    const MeterScale &scale = load("@ScaleName " + std::string(88, 'x') + "@Order 5\n@Headroom -3\n");
    EXPECT_EQ(scale.getScaleName(), QString(88, QLatin1Char('x')));
    EXPECT_EQ(scale.getOrder(), 5);
    EXPECT_EQ(scale.getHeadroom(), -3.0f);
}

TEST_F(MeterScaleTest, NumbersTakeTheCConventionsInAnyLocale)
{
    // The old locale is restored right after the load, so the checks and later tests run under it.
    const std::string previous = setlocale(LC_ALL, nullptr);
    if (!useGermanLocale())
        GTEST_SKIP() << "no German locale available";
    // Under the German locale -4.5 and 12.5e1 still read the C way, -59,5 stops at the comma
    // giving -59, 12x stops at the x, and inf gives level 0.
    const MeterScale &scale = load("@Headroom -4.5\n@NumThreshold -59,5\n@Order 12x\n:-1.25, 12.5e1\n"
                                   ":inf, 1000\n");
    setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(scale.getHeadroom(), -4.5f);
    EXPECT_EQ(scale.getNumThreshold(), -59.0f);
    EXPECT_EQ(scale.getOrder(), 12);
    EXPECT_EQ(scale.getSegments()[0].level, -1.25f);
    EXPECT_EQ(scale.getSegments()[0].position, 125.0f);
    EXPECT_EQ(scale.getSegments()[1].level, 0.0f); // no finite number
}

TEST_F(MeterScaleTest, ConversionsBetweenLevelAndPosition)
{
    const MeterScale &scale = load(":-60, 0\n:0, 1000\n");
    struct Case
    {
        float level;
        int pixels;
    };
    // Results are pixels from the top of a bar of the given height. At -30 dB, halfway, the result
    // is 100 of 200, and at -6 dB, 900 per mille, it is 200 - 180 = 20. Levels above the top clip
    // to 0 and levels below the bottom clip to 200.
    for (const Case c : {Case{-30.0f, 100}, {0.0f, 0}, {3.0f, 0}, {-70.0f, 200}, {-60.0f, 200}, {-6.0f, 20}})
        EXPECT_EQ(scale.dbToPosition(c.level, 200), c.pixels) << c.level;
    // positionToDb takes per mille from the bottom, and 1200, beyond the scale, clips to the top
    // level 0.
    EXPECT_EQ(scale.positionToDb(500), -30.0f);
    EXPECT_EQ(scale.positionToDb(1200), 0.0f);
    EXPECT_EQ(scale.positionToDb(0), -60.0f);

    MeterScale empty;
    // An empty scale converts everything to 0, yet its table still has 10 entries, the last two at
    // full scale, 2^23 - 1.
    empty.loadLines("Empty", nullptr, 0);
    EXPECT_EQ(empty.dbToPosition(-10.0f, 200), 0);
    EXPECT_EQ(empty.positionToDb(500), 0.0f);
    ASSERT_EQ(empty.getDspTableSize(), 10);
    EXPECT_EQ(empty.getDspTable()[8], 8388607);
    EXPECT_EQ(empty.getDspTable()[9], 8388607);
}

// Scales are laid out unevenly (the DIN scale compressed below -20 dB, the
// British marks 6 dB apart and then 4): a level and a position convert along
// the segment between the two breakpoints around them, each of its own
// slope, both ways.
TEST_F(MeterScaleTest, LevelsAndPositionsConvertAlongTheirOwnSegment)
{
    // 10, 30 and 10 per mille a dB.
    const MeterScale &scale = load(":-40, 100\n:-20, 300\n:0, 900\n:10, 1000\n");
    const struct
    {
        float level;
        int perMille;
    } points[] = {{-40.0f, 100}, {-30.0f, 200}, {-25.0f, 250}, {-20.0f, 300}, {-10.0f, 600},
                  {-5.0f, 750},  {0.0f, 900},   {5.0f, 950},   {10.0f, 1000}};
    // dbToPosition counts from the top, so it is compared with 1000 minus the per mille. For
    // example, -25 dB lies 15 dB above -40 on the 10-a-dB segment, giving 100 + 150 = 250.
    for (const auto &point : points) {
        EXPECT_EQ(scale.dbToPosition(point.level, 1000), 1000 - point.perMille) << point.level << " dB";
        EXPECT_FLOAT_EQ(scale.positionToDb(point.perMille), point.level) << point.perMille << " per mille";
    }

    // The VU meter's needle moves with the voltage (IEC 60268-17): its
    // scale puts each mark at 1000 x 10^((VU - 3) / 20) per mille, and a
    // level between two marks lies between their positions, within the
    // bend of the voltage between them.
    const MeterScale &vu = load(readFile(TEST_SOURCE_DIR "/device/app/scale/Vu.ska"), "Vu.ska");
    const float marks[] = {-20.0f, -10.0f, -7.0f, -5.0f, -3.0f, -2.0f, -1.0f, 0.0f, 1.0f, 2.0f, 3.0f};
    const auto needle = [](float level) { return 1000.0 * std::pow(10.0, (double(level) - 3.0) / 20.0); };
    for (size_t i = 0; i < std::size(marks); ++i) {
        // Each VU mark must lie within 1 per mille of the needle curve. Midpoints are allowed 8
        // per mille because a straight segment cannot follow the curve, and converting them back
        // is allowed 0.4 VU.
        EXPECT_NEAR(1000 - vu.dbToPosition(marks[i], 1000), needle(marks[i]), 1.0) << marks[i] << " VU";
        if (i + 1 == std::size(marks))
            break;
        const float between = (marks[i] + marks[i + 1]) / 2.0f;
        EXPECT_NEAR(1000 - vu.dbToPosition(between, 1000), needle(between), 8.0) << between << " VU";
        EXPECT_NEAR(vu.positionToDb(int(std::lround(needle(between)))), between, 0.4) << between << " VU";
    }
}

// Below its first breakpoint a level never lights more bar than that
// breakpoint, whichever side of 0 dB the breakpoint lies.
TEST_F(MeterScaleTest, LevelBelowTheFirstBreakpointNeverLightsMore)
{
    const MeterScale &raised = load(":-60, 100\n:0, 1000\n");
    // -60 dB at position 100 lies 900 from the top of a 1000 bar, and no lower level moves it
    // further down.
    const int atFirst = raised.dbToPosition(-60.0f, 1000);
    EXPECT_EQ(atFirst, 900);
    for (float level : {-60.5f, -70.0f, -120.0f, -1e30f})
        EXPECT_EQ(raised.dbToPosition(level, 1000), atFirst) << level;

    const MeterScale &positive = load(":30, 200\n:130, 1000\n");
    // 15 dB lights 100 per mille, less than the 200 at the first breakpoint of 30 dB, and negative
    // levels light nothing.
    EXPECT_EQ(positive.dbToPosition(15.0f, 1000), 900);
    for (float level : {-10.0f, -1e30f})
        EXPECT_EQ(positive.dbToPosition(level, 1000), 1000) << level;
    EXPECT_EQ(positive.dbToPosition(1e30f, 1000), 0);

    // Positions outside the bar stay at its ends.
    const MeterScale &wild = load(":-10, -500\n:0, 3000\n");
    // Breakpoint positions beyond 0 and 1000 still leave the pixels within 0 and the bar height.
    EXPECT_EQ(wild.dbToPosition(-20.0f, 100), 100);
    EXPECT_EQ(wild.dbToPosition(5.0f, 100), 0);
}

TEST_F(MeterScaleTest, SignalProcessorWordsAndTable)
{
    const MeterScale &scale = load("@NumThreshold -60\n@NUMREFERENZ -6\n"
                                   ":-40, 0\n:-20, 500, *\n:0, 1000\n");
    // The reference comes from the breakpoint marked with *.
    EXPECT_EQ(scale.getReferenceLevel(), -20.0f);
    const ScaleSegment &top = scale.getSegments()[2];
    EXPECT_EQ(top.gain, float(std::pow(10.0, 25.0 / 20.0)));
    EXPECT_EQ(top.levelWord, int(double(top.gain) * 8388607.0));
    EXPECT_EQ(top.positionWord, 8388607);
    // Positions become words scaled to 2^23 - 1, so 1000 per mille gives 8388607 and 500 gives
    // 4194303.
    EXPECT_EQ(scale.getSegments()[1].positionWord, 4194303);
    const int32_t *table = scale.getDspTable();
    ASSERT_EQ(scale.getDspTableSize(), 16);
    // Entry 0 is the -6 dB numeric reference as a word, and entry 2 is 10^(-60/20) x 8388607
    // truncated, matching the -60 threshold.
    EXPECT_EQ(table[0], int(std::pow(10.0, -6.0 / 20.0) * 8388607.0));
    EXPECT_EQ(table[1], 1048576);
    EXPECT_EQ(table[2], 8388);
    EXPECT_EQ(table[3], 0);
    // Breakpoint words begin at entry 8 with the first level word; the 3 breakpoints and 2 closing
    // entries give 8 + 6 + 2 = 16.
    EXPECT_EQ(table[8], scale.getSegments()[0].levelWord);
    EXPECT_EQ(table[13], 8388607);
    EXPECT_EQ(table[14], 8388607);
    // Each call returns the same pointer.
    EXPECT_EQ(scale.getDspTable(), table);
}

TEST_F(MeterScaleTest, FallbackStep)
{
    // 20 dB of fall in 1500 ms: half the bar, one step per frame at 57.74 Hz.
    const MeterScale &din = load("@FALLBACK 1500, 0, -20\n:-40, 0\n:-20, 500\n:0, 1000\n");
    // The upper word is the position word of 0 dB and the lower word that of -20 dB. Their 4194304
    // difference is integer-divided by 1500 ms and then multiplied by a frame period of about
    // 17.32 ms.
    EXPECT_EQ(din.getFallbackUpperWord(), 8388607);
    EXPECT_EQ(din.getFallbackLowerWord(), 4194303);
    const int expected = int((1.0 / double(57.74f) * 1000.0) * double(float((8388607 - 4194303) / 1500)));
    EXPECT_EQ(din.getFallbackStep(), expected);
    // The step also appears as entry 4 of the header.
    EXPECT_EQ(din.getDspHeader()[4], expected);
    EXPECT_EQ(din.getFallbackTime(), 1500);

    EXPECT_EQ(load("@FALLBACK 1500, -1, -2\n:-40, 0\n:0, 1000\n").getFallbackStep(), 0);
}

// The step divides by the fall-back time: 0, a negative time and a line
// without all three values are refused with a warning.
TEST_F(MeterScaleTest, FallbackLinesThatWouldDivideByZeroAreRefused)
{
    for (const char *line : {"@FALLBACK 0, 0, -20", "@FALLBACK -5, 0, -20", "@FALLBACK 300, 0",
                             "@FALLBACK"}) {
        // The warning is printed to standard output, which is captured for each line.
        testing::internal::CaptureStdout();
        const MeterScale &scale = load(std::string(line) + "\n:-20, 0\n:0, 1000\n");
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_NE(output.find("warning: MeterScale::parseKeyword: Test: "), std::string::npos) << line;
        // A refused line leaves time 1, lower level 0 and step 0.
        EXPECT_EQ(scale.getFallbackTime(), 1) << line;
        EXPECT_EQ(scale.getFallbackLowerLevel(), 0.0f) << line;
        EXPECT_EQ(scale.getFallbackStep(), 0) << line;
    }
}

TEST_F(MeterScaleTest, LinearScales)
{
    MeterScale lra;
    // From -5 to 5 this makes 11 breakpoints 100 per mille apart. Each multiple of the step 2 gets
    // tick1 and a label showing its absolute value, and every other breakpoint gets tick2.
    lra.initLinear("LRA10", -5, 5, 2);
    EXPECT_EQ(lra.getScaleName(), "LRA10");
    EXPECT_EQ(lra.getShortName(), "LRA10");
    EXPECT_TRUE(lra.getUnit().isEmpty());
    EXPECT_EQ(lra.getDomain(), MeterScaleDomainLra);
    ASSERT_EQ(lra.getCount(), 11);
    QStringList labels;
    for (const ScaleSegment &segment : lra.getSegments()) {
        EXPECT_EQ(segment.position, segment.index * 100.0f);
        EXPECT_EQ(segment.tick1 + segment.tick2, 1);
        if (segment.tick1)
            labels << segment.label;
    }
    EXPECT_EQ(labels, QStringList({"4", "2", "0", "2", "4"}));

    // Equal bounds, reversed bounds and a step of 0 are each refused with a warning and leave no
    // breakpoints.
    for (const auto &range : {std::array<int, 3>{3, 3, 1}, {5, -5, 1}, {0, 10, 0}}) {
        testing::internal::CaptureStdout();
        MeterScale refused;
        refused.initLinear("Bad", range[0], range[1], range[2]);
        EXPECT_NE(testing::internal::GetCapturedStdout().find("warning: MeterScale::initLinear: Bad"),
                  std::string::npos);
        EXPECT_EQ(refused.getCount(), 0);
    }
}

// The British type IIa meter (IEC 60268-10) counts in marks 1 to 7: mark 4 is the
// alignment level, 4 dB between the marks, but 6 dB from mark 1 to mark 2.
// Its read-out is the mark a level stands at, so between two marks it moves
// in proportion to the dB: halfway in dB is half a mark. Each shipped type
// IIa file, on the analogue inputs (mark 4 at 0 dBu) and the digital ones
// (at -18 dBFS, EBU R68), reads the standard's marks.
TEST_F(MeterScaleTest, BritishMarksStandWhereTheStandardPutsThem)
{
    const float markLevels[] = {-14.0f, -8.0f, -4.0f, 0.0f, 4.0f, 8.0f, 12.0f}; // marks 1 to 7
    const struct
    {
        const char *name;
        float alignment;
    } files[] = {{"British2a", 0.0f}, {"British2aMC", 0.0f}, {"qBritish2a", -18.0f}, {"qBritish2aMC", -18.0f}};
    for (const auto &file : files) {
        const std::string fileName = std::string(file.name) + ".ska";
        const MeterScale &scale = load(readFile(TEST_SOURCE_DIR "/device/app/scale/" + fileName), fileName);
        for (int mark = 1; mark <= 7; ++mark) {
            // A mark's level is the file's alignment plus its offset, so mark 2 in a digital file
            // sits at -18 - 8 = -26.
            const float level = file.alignment + markLevels[mark - 1];
            EXPECT_FLOAT_EQ(scale.markOfLevel(level), float(mark)) << file.name << " at mark " << mark;
            if (mark == 7)
                break;
            const float next = file.alignment + markLevels[mark];
            // Quarter points between neighbouring marks must read as fractional marks, so a
            // quarter of the way from mark 1 to mark 2 reads 1.25.
            for (const float part : {0.25f, 0.5f, 0.75f}) {
                EXPECT_FLOAT_EQ(scale.markOfLevel(level + part * (next - level)), float(mark) + part)
                    << file.name << " at " << part << " of the way from mark " << mark;
            }
        }
    }
}

TEST_F(MeterScaleTest, British2aScales)
{
    // The files are loaded empty, so only the name decides, and the name test is case-sensitive,
    // as british2a shows.
    for (const char *name : {"British2a", "British2aMC", "qBritish2a", "qBritish2aMC"})
        EXPECT_FALSE(load("", std::string(name) + ".ska").isNotBritish2aScale()) << name;
    for (const char *name : {"British2b", "british2a", "Vu"})
        EXPECT_TRUE(load("", std::string(name) + ".ska").isNotBritish2aScale()) << name;
}

} // namespace
