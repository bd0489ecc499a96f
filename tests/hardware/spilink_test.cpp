/*
 * These tests drive the DSP's SPI link through the simulated board's /dev/spi device, which
 * records every request the driver makes. Each test opens the board and then calls the link's
 * functions. It checks the recorded requests and their data: boot images, writes that depend on
 * the task-list state, frame fetches timed by a scripted clock, failing requests, and device-open
 * failures. Knobs that make requests fail are set before the board is opened.
 */
#include "support/boarddriversfixture.h"

#include "hardware/mainboard.h"
#include "hardware/spilink.h"
#include "platform/simboard/simboard.h"
#include "platform/simboard/simframerate.h"
#include "platform/simboard/simspidsp.h"

#include <vector>

namespace {

class SpiLinkTest : public BoardDriversFixture
{
protected:
    // Valid only after openBoard(), which creates the board's devices.
    SimSpiDsp &spi() { return *board().deviceAs<SimSpiDsp>("/dev/spi"); }
};

TEST_F(SpiLinkTest, BootReadsTheImageOfTheMainboardAndCountsWholeWords)
{
    // 23 bytes hold 5 whole words plus 3 bytes; the record expects 5 words, so the partial word is
    // not sent.
    writeImage(appPath("dsp/BASISA.PBL"), 4 * 5 + 3);
    writeImage(appPath("dsp-sdi/BASISA.PBL"), 4 * 9);
    openBoard(0);
    dspBoot(0, 1, "BASISA.PBL");
    // Mainboard type 7 makes the next boot read from dsp-sdi, whose 36-byte image gives the second
    // record's 9 words.
    mainboardType = 7;
    dspBoot(0, 0, "BASISA.PBL");

    const auto records = spi().records();
    ASSERT_EQ(records.size(), 2u);
    // The core in the record is the second argument of the first dspBoot call.
    EXPECT_EQ(records[0].request, 1102u);
    EXPECT_EQ(records[0].core, 1);
    EXPECT_EQ(records[0].words, 5);
    EXPECT_EQ(records[0].data[0] & 0xFF, 1u);
    EXPECT_EQ(records[1].words, 9);
}

TEST_F(SpiLinkTest, MissingImageEndsTheProgram)
{
    openBoard(0);
    // The process must end with a message naming the file it could not open.
    EXPECT_DEATH(dspBoot(0, 0, "RTA.PBL"), "can't open file RTA.PBL");
}

TEST_F(SpiLinkTest, WriteRequestFollowsTheTaskListState)
{
    openBoard(0);
    const int words[3] = {1, 2, 0x7FFFFF};
    const int entries[6] = {0, 1, 2, 3, 4, 5};
    TaskListRequest taskList{1, entries, 1, 4};

    spiWriteDspData(0, 1, 7, words, 3);
    spiStartTaskList(&taskList);
    spiWriteDspData(0, 1, 7, words, 3);
    spiStopTaskList();
    spiWriteDspData(0, 1, 7, words, 3);

    const auto records = spi().records();
    // A write is 1106 while no task list runs and 1111 while one runs; starting a task list is
    // 1107 and stopping it is 1109.
    const std::vector<unsigned long> expected = {1106, 1107, 1111, 1109, 1106};
    EXPECT_EQ(spi().requestNumbers(), expected);
    EXPECT_EQ(records[0].command, 7);
    EXPECT_EQ(records[0].data, (std::vector<uint32_t>{1, 2, 0x7FFFFF}));
    EXPECT_EQ(records[1].core, 1);
    EXPECT_EQ(records[1].wordsPerFrame, 4);
    // The record carries core 1, four words per frame and all six entries.
    EXPECT_EQ(records[1].data, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
}

TEST_F(SpiLinkTest, FetchDeliversTheFramesDueSinceTheLastFetch)
{
    openBoard(0);
    int64_t now = 0;
    // Time reads the local `now` and the wait advances it, so a fetch that has to wait moves the
    // clock forward.
    spi().clock().set([&] { return now; }, [&](int64_t us) { now += us; });
    spi().setScript({10, 11, 12});
    const int entries[6] = {};
    TaskListRequest taskList{0, entries, 1, 2};
    spiStartTaskList(&taskList);

    // Filled with -1, so any word the fetch leaves untouched shows up.
    std::vector<int> first(SpiMaxFrames * 2, -1);
    int *buffers[2] = {first.data(), nullptr}; // no driver for the second core
    int frames = -1;
    // Three frame periods at the board's rate.
    now = int64_t(3 * 1e6 / SimFrameRate::hertz(SimBoard::instance()->config(), "spi.framerate")) + 10;
    ASSERT_EQ(spiFetchTaskListData(buffers, &frames), 0);
    EXPECT_EQ(frames, 3);
    // Three frames of two words each fill six words with the repeating script, and the seventh
    // stays -1.
    EXPECT_EQ(std::vector<int>(first.begin(), first.begin() + 7), (std::vector<int>{10, 11, 12, 10, 11, 12, -1}));

    // Nothing due yet: the fetch waits for the next frame.
    ASSERT_EQ(spiFetchTaskListData(buffers, &frames), 0);
    // The fetch waited one frame period, so exactly one frame is due.
    EXPECT_EQ(frames, 1);
    // A long stall delivers at most the buffers' 150 frames.
    now += 10 * 1000000;
    ASSERT_EQ(spiFetchTaskListData(buffers, &frames), 0);
    EXPECT_EQ(frames, 150);
}

TEST_F(SpiLinkTest, FetchTimeoutKeepsTheDriversErrorNumber)
{
    // The failure must be set before the board is opened.
    knob("spi.fail.request", "1110");
    openBoard(0);
    int *buffers[2] = {nullptr, nullptr};
    int frames = 7;
    EXPECT_EQ(spiFetchTaskListData(buffers, &frames), -1);
    EXPECT_EQ(errno, 1100);
    // On failure the frame count is reset to 0 rather than left at 7.
    EXPECT_EQ(frames, 0);
}

TEST_F(SpiLinkTest, StopDevicesAndRebuildSequences)
{
    openBoard(0);
    spiDspStop();
    spiStopTaskList();
    spiDspReset();
    spiDspStart();
    stopDevices();
    // stopDevices() issues 1109 and 1101, the same requests as spiStopTaskList() and
    // spiDspReset().
    EXPECT_EQ(spi().requestNumbers(), (std::vector<unsigned long>{1104, 1109, 1101, 1103, 1109, 1101}));
}

struct OpenFailure
{
    const char *knob;
    const char *message;
};

class OpenDevicesFailureTest : public BoardDriversFixture, public ::testing::WithParamInterface<OpenFailure>
{
};

TEST_P(OpenDevicesFailureTest, ReportsTheDeviceWithTheSystemError)
{
    // The knob makes the named device step fail when openDevices() runs.
    knob(GetParam().knob, "1");
    int rc = 0;
    const std::string out = captureStdout([&] { rc = openDevices(); });
    EXPECT_EQ(rc, -1);
    // On failure the captured output is printed.
    EXPECT_NE(out.find(GetParam().message), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(
    Devices, OpenDevicesFailureTest,
    ::testing::Values(OpenFailure{"spi.fail.open", "can't open device /dev/spi: 2 No such file or directory\n"},
                      OpenFailure{"i2c.fail.open", "can't open device /dev/i2c: 2 No such file or directory\n"},
                      OpenFailure{"ssc.fail.open", "can't open device /dev/ssc: 2 No such file or directory\n"},
                      OpenFailure{"ssc.fail.mmap", "ssc mmap error: 22 Invalid argument\n"}),
    [](const ::testing::TestParamInfo<OpenFailure> &info) {
        // gtest parameter names may hold only letters, digits and underscores, so "spi.fail.open"
        // becomes "spi_fail_open".
        std::string name = info.param.knob;
        for (char &c : name)
            if (c == '.')
                c = '_';
        return name;
    });

} // namespace
