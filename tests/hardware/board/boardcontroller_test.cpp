/*
 * Tests how the global board controller builds its boards and domains for the standard mainboard
 * (openBoard(0)) and for the SDI mainboard (GPIO 92 to 94 low, then openBoard(7)). It also tests
 * the per-board table of channel counts and AES references, the channel offsets per slot, ADC
 * correction storage, and the analog gain pin. Further tests cover clear's deferred deletion, the
 * temperature filter and the assertion on the sensor slot. The helpers walk getBoard and getDomain
 * from index 0 until the first null.
 */
#include "boardfixture.h"

#include "hardware/board/boardcontroller.h"
#include "hardware/board/boardtypes.h"
#include "hardware/board/cyclonekv5sdi.h"
#include "hardware/board/domain.h"
#include "hardware/mainboard.h"
#include "platform/simboard/simfpgai2c.h"
#include "platform/simboard/simgpio.h"

#include <cmath>
#include <memory>

namespace {

using Bytes = std::vector<uint8_t>;

class BoardControllerTest : public BoardFixture
{
protected:
    std::vector<std::string> boardNames() const
    {
        std::vector<std::string> names;
        // The loop stops at the first null board, so the names come in slot order.
        for (int i = 0; Board *board = boardControllerInstance.getBoard(i); ++i)
            names.push_back(board->getName().toStdString());
        return names;
    }
    std::vector<std::string> domainNames() const
    {
        std::vector<std::string> names;
        for (int i = 0; Domain *domain = boardControllerInstance.getDomain(i); ++i)
            names.push_back(domain->name.value.toStdString());
        return names;
    }
};

TEST_F(BoardControllerTest, StandardMainboardSet)
{
    standardBoard();
    initBoardController();
    EXPECT_EQ(boardNames(), (std::vector<std::string>{"not populated", "2 channel analog",
                                                      "2 channel SPDIF", "6 channel AES"}));
    EXPECT_EQ(domainNames(), (std::vector<std::string>{"analog", "digital SPDIF", "digital"}));
    EXPECT_EQ(boardControllerInstance.getBoard(-1), nullptr);
    EXPECT_EQ(boardControllerInstance.getBoard(4), nullptr);
    // From the board table, 1 reference for 2-channel analog + 1 for SPDIF + 3 for 6-channel AES
    // gives 5. References 0 to 4 map to inputs 1 to 5.
    EXPECT_EQ(boardControllerInstance.getAesReferenceCount(), 5);
    for (int i = 0; Board *board = boardControllerInstance.getBoard(i); ++i) {
        EXPECT_EQ(board->getAnalogInputOffset(), 6);
        EXPECT_EQ(board->getDigitalInputOffset(), 0);
        EXPECT_EQ(board->getAnalogOutputOffset(), 0);
        EXPECT_EQ(board->getDigitalOutputOffset(), 0);
    }
    const int inputs[] = {1, 2, 3, 4, 5};
    for (int reference = 0; reference < 5; ++reference)
        EXPECT_EQ(boardControllerInstance.getAesReferenceInput(reference), inputs[reference]);
    // Reference 5 equals the count, so it is out of range: a message is printed and 9 is returned,
    // as it is for -1.
    const std::string out =
        captureStdout([] { EXPECT_EQ(boardControllerInstance.getAesReferenceInput(5), 9); });
    EXPECT_EQ(out, "invalid AES reference, setting to internal\n");
    captureStdout([] { EXPECT_EQ(boardControllerInstance.getAesReferenceInput(-1), 9); });
}

TEST_F(BoardControllerTest, SdiMainboardSetFeedsTheAesOutputsFromSdi)
{
    sdiBoard();
    std::unique_ptr<CycloneKv5Sdi> cyclone;
    // The SDI FPGA object is built and published through cycloneInstance before init runs.
    captureStdout([&] { cyclone = std::make_unique<CycloneKv5Sdi>(); });
    cycloneInstance = cyclone.get();
    const std::string out = captureStdout([] { boardControllerInstance.init(); });
    EXPECT_EQ(boardNames(), (std::vector<std::string>{"3G SDI", "AES out", "Analog out",
                                                      "Monitoring", "AuxIn"}));
    EXPECT_EQ(domainNames(),
              (std::vector<std::string>{"sdi", "digital", "analog", "monitoring", "AuxIn"}));
    EXPECT_EQ(boardControllerInstance.getAesReferenceCount(), 4);
    std::string expected;
    // Init prints one line per channel from 0 to 15, mapping channel i to domain index i.
    for (int i = 0; i < 16; ++i)
        expected += "setInputDomainIndex: channel: " + std::to_string(i)
                    + ", domainIndex: " + std::to_string(i) + "\n";
    EXPECT_EQ(out, expected);
    Domain *aes = boardControllerInstance.getDomainByName("digital");
    Domain *sdi = boardControllerInstance.getDomainByName("sdi");
    // Each digital output i takes SDI channel i as its source. Analog output 1 keeps its own
    // domain as source, with index -1.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(aes->getOutputSourceDomain(i), sdi);
        EXPECT_EQ(aes->getOutputSourceIndex(i), i);
    }
    Domain *analog = boardControllerInstance.getDomainByName("analog");
    EXPECT_EQ(analog->getOutputSourceDomain(1), analog);
    EXPECT_EQ(analog->getOutputSourceIndex(1), -1);
    // The gains went out at the end of init: no board in slot 0 or 1 has
    // analog inputs, so every byte keeps its start value.
    EXPECT_EQ(fpga().adcGains(), Bytes(32, 0x80));
}

TEST_F(BoardControllerTest, SdiOffsetsFollowTheSlots)
{
    sdiBoard();
    initBoardController();
    struct Case { int analogIn; int digitalIn; int analogOut; int digitalOut; };
    // Both output offsets start at 16 in slot 0 and rise by 8 per slot, and analog input offsets
    // rise by 8 from 0. Digital input offsets follow no fixed step.
    const Case cases[] = {{0, 32, 16, 16}, {8, 24, 24, 24}, {16, 32, 32, 32},
                          {24, 0, 40, 40}, {32, 0, 48, 48}};
    for (int i = 0; i < 5; ++i) {
        const Board *board = boardControllerInstance.getBoard(i);
        EXPECT_EQ(board->getAnalogInputOffset(), cases[i].analogIn) << i;
        EXPECT_EQ(board->getDigitalInputOffset(), cases[i].digitalIn) << i;
        EXPECT_EQ(board->getAnalogOutputOffset(), cases[i].analogOut) << i;
        EXPECT_EQ(board->getDigitalOutputOffset(), cases[i].digitalOut) << i;
    }
}

TEST_F(BoardControllerTest, BoardTable)
{
    // These boards are built directly under mainboardType 7, with no board opened and no init.
    mainboardType = 7;
    struct Case {
        std::unique_ptr<Board> board;
        const char *name;
        int counts[4];
        int references;
        int code1; // reference code of input 1 (or 0)
    };
    Case cases[] = {
        {std::make_unique<NoBoard>(0), "not populated", {0, 0, 0, 0}, 0, 0},
        {std::make_unique<AnalogIn2Board>(0), "2 channel analog", {2, 0, 0, 0}, 1, 2},
        {std::make_unique<DigitalSpdifBoard>(0), "2 channel SPDIF", {0, 2, 0, 0}, 1, 3},
        {std::make_unique<DigitalAes6Board>(0), "6 channel AES", {0, 6, 0, 0}, 3, 4},
        {std::make_unique<Kv5Sdi3gInBoard>(1), "3G SDI", {0, 16, 0, 0}, 1, 0},
        {std::make_unique<Kv5SdiDigitalOutBoard>(1), "AES out", {0, 0, 0, 16}, 1, 0},
        {std::make_unique<Kv5SdiAnalogOutBoard>(1), "Analog out", {0, 0, 2, 0}, 1, 0},
        {std::make_unique<MonitoringBoard>(1), "Monitoring", {0, 2, 0, 0}, 1, 0},
        {std::make_unique<AuxInBoard>(1), "AuxIn", {1, 0, 0, 0}, 0, 0},
        {std::make_unique<XlrBoard>(2), "XLR 4 channel digital IO", {0, 4, 0, 4}, 2, 9},
        {std::make_unique<AnalogInBoard>(2), "8 channel analog in", {8, 0, 0, 0}, 0, 0},
        {std::make_unique<DigitalInOutBoard>(1), "8 channel digital IO", {0, 8, 0, 8}, 4, 5},
        {std::make_unique<DigitalInOutBncBoard>(1), "8 channel digital IO BNC", {0, 8, 0, 8}, 4, 5},
        {std::make_unique<AnalogInDigitalIoBoard>(1), "4 analog in / 4 digital IO", {4, 4, 0, 4}, 2, 5},
        {std::make_unique<SdiBoard>(0), "SDI: 32 channel digital in", {0, 32, 0, 0}, 1, 0},
    };
    for (const Case &c : cases) {
        const Board &b = *c.board;
        EXPECT_EQ(b.getName().toStdString(), c.name);
        EXPECT_EQ(b.getAnalogInputCount(), c.counts[0]) << c.name;
        EXPECT_EQ(b.getDigitalInputCount(), c.counts[1]) << c.name;
        EXPECT_EQ(b.getAnalogOutputCount(), c.counts[2]) << c.name;
        EXPECT_EQ(b.getDigitalOutputCount(), c.counts[3]) << c.name;
        EXPECT_EQ(b.getAesReferenceCount(), c.references) << c.name;
        // Input 1's reference code is checked only for boards with more than one reference or with
        // a non-zero code.
        if (c.references > 1 || c.code1 > 0) {
            EXPECT_EQ(b.getAesReferenceIndex(1), c.code1) << c.name;
        }
    }
}

TEST_F(BoardControllerTest, SdiBoardsCountNoSyncReferences)
{
    boardControllerInstance.addBoard(new SdiBoard(0));
    boardControllerInstance.addBoard(new DigitalInOutBoard(1));
    // The table gives SdiBoard 1 reference and DigitalInOutBoard 4, so a total of 4 shows that the
    // SDI board's reference is not counted.
    EXPECT_EQ(boardControllerInstance.getAesReferenceCount(), 4);
}

TEST_F(BoardControllerTest, AdcCorrections)
{
    AnalogInBoard analog(0);
    // -0.129 is stored as -12 hundredths, cut toward zero rather than rounded to -13, and reads
    // back as -0.12.
    analog.setAdcCorrection(0, -0.129f);
    EXPECT_EQ(analog.getAdcCorrectionHundredths(0), -12);
    EXPECT_FLOAT_EQ(analog.getAdcCorrection(0), -0.12f);
    // 1000.0 would be 100000 hundredths, beyond 16 bits, so the stored value clamps to 32767. NaN
    // stores 0.
    analog.setAdcCorrection(1, 1000.0f);      // beyond 16 bits: saturates
    EXPECT_EQ(analog.getAdcCorrectionHundredths(1), 32767);
    analog.setAdcCorrection(2, std::nanf(""));
    EXPECT_EQ(analog.getAdcCorrectionHundredths(2), 0);
    // Channels 8 and -1 are outside the 8 channels and are ignored; reading channel 8 gives 0.
    analog.setAdcCorrection(8, 1.0f);          // no such channel: nothing written
    analog.setAdcCorrection(-1, 1.0f);
    EXPECT_EQ(analog.getAdcCorrection(8), 0.0f);

    DigitalAes6Board digital(0);
    digital.setAdcCorrection(0, 1.0f);
    // The AES board keeps no ADC corrections, so setting one has no effect.
    EXPECT_EQ(digital.getAdcCorrection(0), 0.0f);
    EXPECT_EQ(digital.getAdcCorrectionHundredths(0), 0);

    // Each channel has a big-endian 16-bit value at byte 8 + 2 * channel: channel 0 uses bytes 8
    // and 9 (0xFFF4 is -12), and channel 7 uses bytes 22 and 23 (0x012C is 300).
    uint8_t record[Board::RecordSize] = {};
    record[8] = 0xFF;   // -12
    record[9] = 0xF4;
    record[22] = 0x01;  // 300
    record[23] = 0x2C;
    analog.loadAdcCorrection(record);
    EXPECT_EQ(analog.getAdcCorrectionHundredths(0), -12);
    EXPECT_EQ(analog.getAdcCorrectionHundredths(7), 300);
    // The form without arguments reads the board record from the device; there is none here, so
    // the values stay as they were.
    analog.loadAdcCorrection(); // no board record on this device: unchanged
    EXPECT_EQ(analog.getAdcCorrectionHundredths(7), 300);
}

TEST_F(BoardControllerTest, AnalogInputGainSwitchesTheOnePinOncePerAnalogBoard)
{
    standardBoard();
    initBoardController();
    // Requests are cleared after init so that only the GPIO requests from the gain calls are
    // counted.
    gpio().clearRequests();
    boardControllerInstance.setAnalogInputGain(true);
    EXPECT_EQ(gpio().pin(91).level, 1);
    EXPECT_EQ(gpio().requests().size(), 1u) << "one board has analog inputs";
    boardControllerInstance.setAnalogInputGain(false);
    EXPECT_EQ(gpio().pin(91).level, 0);
}

TEST_F(BoardControllerTest, ClearKeepsTheRetiredSetAliveUntilTheNextClear)
{
    standardBoard();
    initBoardController();
    Domain *analog = boardControllerInstance.getDomainByName("analog");
    // After clear the getters return null, but the domain taken earlier stays usable until the
    // next clear.
    boardControllerInstance.clear();
    EXPECT_EQ(boardControllerInstance.getBoard(0), nullptr);
    EXPECT_EQ(boardControllerInstance.getDomainByName("analog"), nullptr);
    EXPECT_EQ(analog->getInputChannelCount(), 2) << "still valid after one clear";
    boardControllerInstance.clear();
}

TEST_F(BoardControllerTest, BoardUpdatesStepTheTemperatureFilters)
{
    boardControllerInstance.addBoard(new AnalogInBoard(0));
    boardControllerInstance.addBoard(new NoBoard(1));
    // After twelve update steps, both the analog board and the empty slot report 0.
    for (int i = 0; i < 12; ++i)
        boardControllerInstance.updateBoards();
    // The board sensors deliver no reading: the filter settles at 0.
    EXPECT_EQ(boardControllerInstance.getBoard(0)->getTemperature(), 0.0f);
    EXPECT_EQ(boardControllerInstance.getBoard(1)->getTemperature(), 0.0f);
}

using BoardControllerDeathTest = BoardControllerTest;

TEST_F(BoardControllerDeathTest, TemperatureSensorOutsideSlotsZeroToTwoStops)
{
    // The threadsafe style runs the death test in a freshly started child process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH({ AnalogInBoard board(3); },
                 "hardware/board/board:183: Assertion `slot == 0 \\|\\| slot == 1 \\|\\| slot == 2' failed");
}

} // namespace
