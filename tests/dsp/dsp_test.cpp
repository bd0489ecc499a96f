/*
 * Tests the Dsp base class through TestDsp, which has a three-row command table. The tests cover
 * the row offsets laid out at construction, frame reads through getData, how the latest frame is
 * kept in range, and the reports for rows and indices outside the table. They also cover the Demo
 * setting, the task list sent over the simulated link, the scale table writes, the boot image,
 * routing RAM offsets, surround-to-stereo groups and displayNum. DspFixture supplies the open
 * board, whose SPI device records each request, and captureStdout checks the printed reports.
 */
#include "dspfixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The offsets start at zero and are filled in when a TestDsp is constructed. The last field is the
// row's word count.
DspCommand testTable[] = {
    {0, "Keepalive", 0, 4},
    {0, "Profile", 1, 6},
    {0, "Levels", 9, 16},
};

class TestDsp : public Dsp
{
public:
    // Passes the image name, the core and the three table rows.
    explicit TestDsp(int core = 1)
        : Dsp("TEST.PBL", 0, core, testTable, 3)
    {
    }
    // Lists row 2 before row 0, so the records sent over the link follow the order of the addTask
    // calls, not the table order.
    void initTasklist() override
    {
        beginTaskList();
        addTask(2, 1);
        addTask(0, 0);
        endTaskList();
    }
    const char *getClassName() const override { return "TestDsp"; }
};

class DspTest : public DspFixture
{
protected:
    void SetUp() override
    {
        DspFixture::SetUp();
        openBoard(0);
    }
};

TEST_F(DspTest, RowsFollowEachOtherAndGetDataReadsTheLatestFrame)
{
    std::unique_ptr<TestDsp> dsp;
    // Construction prints the data mode, so its output is captured to keep the test quiet.
    captureStdout([&] { dsp = std::make_unique<TestDsp>(); });
    EXPECT_EQ(testTable[0].offset, 0);
    EXPECT_EQ(testTable[1].offset, 4);
    // Each offset is the sum of the word counts before it: 4 + 6 = 10.
    EXPECT_EQ(testTable[2].offset, 10);
    // A frame holds every row in turn: 4 + 6 + 16 = 26 words.
    EXPECT_EQ(dsp->wordsPerFrame(), 26);
    // The buffer holds MaxFrames frames of 26 words each and starts zeroed.
    for (int i = 0; i < Dsp::MaxFrames * 26; ++i)
        EXPECT_EQ(dsp->dataBuffer()[i], 0) << i;

    // Word 143 is 5 × 26 + 10 + 3: frame 5, row 2 at offset 10, index 3.
    dsp->dataBuffer()[143] = 0x123456;
    Dsp::setLatestFrame(5);
    EXPECT_EQ(dsp->getData(2, 3), 0x123456);
    // In frame 0 the same row and index read word 13, which is still zero.
    Dsp::setLatestFrame(0);
    EXPECT_EQ(dsp->getData(2, 3), 0);
}

TEST_F(DspTest, LatestFrameStaysInsideTheBuffer)
{
    // Values outside the buffer are clamped to 0 through MaxFrames - 1.
    Dsp::setLatestFrame(Dsp::MaxFrames);
    EXPECT_EQ(Dsp::latestFrame(), Dsp::MaxFrames - 1);
    Dsp::setLatestFrame(-1);
    EXPECT_EQ(Dsp::latestFrame(), 0);
}

TEST_F(DspTest, OutOfRangeRowsAndIndicesAreReportedAndReadAsZero)
{
    std::unique_ptr<TestDsp> dsp;
    captureStdout([&] { dsp = std::make_unique<TestDsp>(); });
    // Frame 0 is filled with 7, so any 0 returned below comes from the range check and not from
    // the buffer.
    std::fill(dsp->dataBuffer(), dsp->dataBuffer() + 26, 7);
    const struct {
        int row;
        int index;
        const char *message;
    } cases[] = {
        {-1, 0, "TEST.PBL: dsp command out of range: -1\n"},
        {3, 0, "TEST.PBL: dsp command out of range: 3\n"},
        {2, 16, "TEST.PBL: dsp data index out of range. Command: Levels, index: 16\n"},
        {0, -1, "TEST.PBL: dsp data index out of range. Command: Keepalive, index: -1\n"},
    };
    // Row 3 is one past the three rows. Index 16 is Levels' word count, so it is one past that
    // row's last word.
    for (const auto &c : cases) {
        int value = -1;
        EXPECT_EQ(captureStdout([&] { value = dsp->getData(c.row, c.index); }), c.message);
        EXPECT_EQ(value, 0);
    }
}

TEST_F(DspTest, ConstructionFollowsTheDemoSetting)
{
    // The Demo setting is read when a Dsp is constructed, and construction sets the global
    // dspDemoDataMode to match.
    globalConfig.Demo.value = true;
    EXPECT_EQ(captureStdout([] { TestDsp dsp; }), "Starting system in DEMO-DATA modus \n");
    EXPECT_TRUE(dspDemoDataMode);
    globalConfig.Demo.value = false;
    EXPECT_EQ(captureStdout([] { TestDsp dsp; }), "Starting system in REAL-DATA modus \n");
    EXPECT_FALSE(dspDemoDataMode);
}

TEST_F(DspTest, TaskListGoesToTheLinkAsSixWordRecords)
{
    std::unique_ptr<TestDsp> dsp;
    captureStdout([&] { dsp = std::make_unique<TestDsp>(); });
    // Rows outside the table are reported without the image name and add no task.
    std::string out = captureStdout([&] {
        dsp->beginTaskList();
        dsp->addTask(3, 0);
        dsp->addTask(-1, 0);
    });
    EXPECT_EQ(out, "dsp command out of range: 3\ndsp command out of range: -1\n");
    EXPECT_TRUE(dsp->taskList().empty());

    // initTasklist sends the list as a single start request carrying both tasks.
    dsp->initTasklist();
    EXPECT_EQ(dsp->taskList().size(), 2u);
    const auto lists = records(SpiStartTaskListRequest);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].chip, 0);
    EXPECT_EQ(lists[0].core, 1);
    EXPECT_EQ(lists[0].entryCount, 2);
    EXPECT_EQ(lists[0].wordsPerFrame, 26);
    // The last four words of each six-word record are the row's third table field, its offset, its
    // word count and the task's second argument. For example, row 2 gives 9, 10, 16 and 1.
    EXPECT_EQ(lists[0].data, (std::vector<uint32_t>{0, 1, 9, 10, 16, 1, 0, 1, 0, 0, 4, 0}));
}

TEST_F(DspTest, EmptyTaskListStartsWithNoEntries)
{
    std::unique_ptr<TestDsp> dsp;
    // Core 0 is passed so the test can see that the core given at construction is the one the
    // request carries.
    captureStdout([&] { dsp = std::make_unique<TestDsp>(0); });
    dsp->beginTaskList();
    // An empty list is still sent, and endTaskList returns true once the link accepts it.
    EXPECT_TRUE(dsp->endTaskList());
    const auto lists = records(SpiStartTaskListRequest);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].entryCount, 0);
    EXPECT_EQ(lists[0].core, 0);
}

TEST_F(DspTest, RefusedTaskListIsReported)
{
    // Makes the simulated link refuse request 1107, which carries the task list start.
    knob("spi.fail.request", "1107");
    std::unique_ptr<TestDsp> dsp;
    captureStdout([&] { dsp = std::make_unique<TestDsp>(0); });
    dsp->beginTaskList();
    EXPECT_FALSE(dsp->endTaskList());
}

TEST_F(DspTest, ScaleTablesGoToCommandsTwoOnInListOrder)
{
    std::unique_ptr<TestDsp> dsp;
    captureStdout([&] { dsp = std::make_unique<TestDsp>(); });
    // With no scale names, writeScales prints nothing and sends nothing.
    EXPECT_EQ(captureStdout([&] { dsp->writeScales(); }), "");
    EXPECT_TRUE(records(SpiDspWriteRequest).empty());

    // An unknown name gives -1. Known names are indexed in the order they were appended.
    EXPECT_EQ(dsp->getScaleIndex("Loud"), -1);
    dsp->appendScaleName("Loud");
    dsp->appendScaleName("Dig60");
    EXPECT_EQ(dsp->getScaleIndex("Dig60"), 1);
    EXPECT_EQ(captureStdout([&] { dsp->writeScales(); }),
              "writing scale: Loud\nwriting scale: Dig60\n");
    const auto writes = records(SpiDspWriteRequest);
    ASSERT_EQ(writes.size(), 2u);
    // Scale i goes to command 2 + i. The word counts come from the test scale tables.
    EXPECT_EQ(writes[0].command, 2);
    EXPECT_EQ(writes[0].words, 20); // 5 segments
    EXPECT_EQ(writes[0].data[0], 2u);
    EXPECT_EQ(writes[0].data[19], 0x7FFFFFu);
    EXPECT_EQ(writes[1].command, 3);
    EXPECT_EQ(writes[1].words, 16); // 3 segments
    EXPECT_EQ(writes[1].data[0], 1u);
}

TEST_F(DspTest, BootSendsTheImageToTheObjectsCore)
{
    // A 12-byte image boots as 3 words of 4 bytes.
    writeImage(appPath("dsp/TEST.PBL"), 4 * 3);
    std::unique_ptr<TestDsp> dsp;
    captureStdout([&] { dsp = std::make_unique<TestDsp>(1); });
    dsp->boot();
    const auto boots = records(SpiDspBootRequest);
    ASSERT_EQ(boots.size(), 1u);
    EXPECT_EQ(boots[0].core, 1);
    EXPECT_EQ(boots[0].words, 3);
}

TEST(DspRouting, RoutingRamOffsets)
{
    const struct {
        int chip, core, channel, offset;
    } cases[] = {
        {0, 0, 8, 4}, {0, 0, 9, 20}, {0, 1, 15, 31}, {0, 1, 0, 8}, {0, 0, 0, 0}, {0, 0, 1, 16},
    };
    // The offsets do not grow with the channel number: channel 1 sits at 16, channel 8 at 4, and
    // core 1 shifts channel 0 to 8.
    for (const auto &c : cases)
        EXPECT_EQ(Dsp::getDspRoutingRamOffset(c.chip, c.core, c.channel), c.offset)
            << c.core << " " << c.channel;
}

TEST_F(DspTest, SurroundToStereoGroupsCountUpToFour)
{
    std::unique_ptr<TestDsp> dsp;
    captureStdout([&] { dsp = std::make_unique<TestDsp>(); });
    // Word 0 of the block counts the groups, and the groups follow it.
    const int *block = dsp->surround2StereoBlock();
    int *first = dsp->addSurround2StereoGroup(36);
    EXPECT_EQ(first, block + 1);
    EXPECT_EQ(block[0], 1);
    EXPECT_EQ(dsp->addSurround2StereoGroup(0), nullptr); // 75 + 3 > 76
    EXPECT_EQ(block[0], 2);
    // The count stops at four: a fifth call returns null and leaves the count at 4.
    dsp->addSurround2StereoGroup(0);
    dsp->addSurround2StereoGroup(0);
    EXPECT_EQ(block[0], 4);
    EXPECT_EQ(dsp->addSurround2StereoGroup(0), nullptr);
    EXPECT_EQ(block[0], 4);
}

TEST(DspText, DisplayNum)
{
    // Full scale, 8388607, shows 0.00. Half of it, 4194303, shows 6.02, the decibel value of a
    // factor of two. That value is negative without the 0x800000 bit and positive, padded on the
    // right, with it.
    EXPECT_STREQ(Dsp::displayNum(8388607), "  0.00");
    EXPECT_STREQ(Dsp::displayNum(0x800000 | 4194303), "6.02  ");
    EXPECT_STREQ(Dsp::displayNum(4194303), " -6.02");
}

} // namespace
