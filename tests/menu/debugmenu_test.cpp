/*
 * Tests the debug page, the ADC correction page and the calibration arithmetic behind them.
 * DebugMenuTest copies the board's bin and lib folders into the fixture's board folder and saves
 * the debug flag and serial number, which the shared globalConfig keeps across tests.
 * AdcCorrectionMenuTest opens the correction page on an analogue board with two corrections
 * already set and a GainRecorder taking the page's gain writes and routing. sineWords builds
 * interleaved 24-bit samples that are fed to AdcCalibration in pieces.
 */
#include "menupagesfixture.h"

#include "config/globalconfighost.h"
#include "hardware/board/boardcontrollerbase.h"
#include "hardware/bootenvironment.h"
#include "hardware/board/boardtypes.h"
#include "hardware/board/cyclone.h"
#include "hardware/systemutils.h"
#include "menu/adccalibration.h"
#include "menu/adccorrectionmenu.h"
#include "menu/debugmenu.h"
#include "support/filetext.h"
#include "support/tempfolder.h"

#include <cmath>
#include <filesystem>

namespace {

// What the page asked of the FPGA's converter gains.
class GainRecorder : public Cyclone
{
public:
    // Counted, so a test can compare the count before and after a tap.
    void writeAdcGains() override { ++writes; }
    // Keeps only the last board routed.
    void routeBoardInputsToSam(Board *board) override { routed = board; }

    int writes = 0;
    Board *routed = nullptr;
};

class DebugMenuTest : public MenuPagesFixture
{
protected:
    void SetUp() override
    {
        MenuPagesFixture::SetUp();
        // The factory-reset test later finds the reboot command in this folder's commands.log.
        for (const char *folder : {"bin", "lib"})
            std::filesystem::copy(std::string(TEST_SOURCE_DIR) + "/device/board/" + folder, m_board.path(folder),
                                  std::filesystem::copy_options::recursive);
        // Restored in TearDown, because the reset test changes both values in the shared
        // globalConfig.
        m_appDebug = globalConfig.AppDebug.value;
        m_serial = globalConfig.AppSerialNumber.getValue();
    }
    void TearDown() override
    {
        MenuPagesFixture::TearDown();
        globalConfig.AppDebug.value = m_appDebug;
        globalConfig.AppSerialNumber.setValue(m_serial);
    }
    void open()
    {
        push("main");
        runFrames(5);
        menuFrame->showMenuScreenAndAddToHistory(new DebugMenu(&m_controller));
        runFrames(5);
    }
    std::string tree() const { return dumpWidgetTree(menuFrame->m_menuWindow); }

    BoardControllerBase m_controller;
    bool m_appDebug = false;
    QString m_serial;
};

class AdcCorrectionMenuTest : public MenuPagesFixture
{
protected:
    void open()
    {
        // Set before the page is made, so its fields must start at "0.50 dB" and "-0.25 dB".
        m_analog.setAdcCorrection(0, 0.5f);
        m_analog.setAdcCorrection(1, -0.25f);
        push("debug");
        runFrames(5);
        m_page = new AdcCorrectionMenu(&m_analog, &m_gains);
        menuFrame->showMenuScreenAndAddToHistory(m_page);
        runFrames(5);
    }

    AnalogIn2Board m_analog{1};
    GainRecorder m_gains;
    AdcCorrectionMenu *m_page = nullptr;
};

// `count` interleaved words of two sines of the given peak amplitudes (1.0
// is full scale), 48 samples a period.
std::vector<uint32_t> sineWords(double first, double second, int count)
{
    std::vector<uint32_t> words(std::size_t(count), 0);
    for (int i = 0; i < count; ++i) {
        const double amplitude = i % 2 ? second : first;
        // With i / 2, both channels step through the period together: words 24 and 25 share step
        // 12, a quarter period, where the sine is 1.
        const double x = amplitude * std::sin(2.0 * M_PI * (i / 2) / 48.0);
        // Scaling by 2^23 - 1 gives full scale. The mask keeps negatives as 24-bit two's
        // complement, so -1.0 becomes 0x800001.
        words[std::size_t(i)] = uint32_t(int(std::lround(x * 8388607.0))) & 0xFFFFFF;
    }
    return words;
}

} // namespace

TEST_F(DebugMenuTest, TheAdcButtonsFollowTheAnalogueBoards)
{
    m_controller.addBoard(new DigitalAes6Board(0));
    m_controller.addBoard(new AnalogIn2Board(1));
    m_controller.addBoard(new AnalogIn2Board(2));
    open();
    EXPECT_EQ(title(), "Debug Menu");
    // Slot 1 holds the digital board, so the buttons are expected only for slots 2 and 3.
    EXPECT_EQ(findButton("ADC cor. Slot 1"), nullptr) << "the digital board has no converters";
    ASSERT_NE(findButton("ADC cor. Slot 2"), nullptr) << tree();
    ASSERT_NE(findButton("ADC cor. Slot 3"), nullptr);
    tapText("ADC cor. Slot 3");
    runFrames(3);
    EXPECT_EQ(title(), "ADC Correction, board in slot 3");
}

TEST_F(DebugMenuTest, WithoutAnalogueBoardsTheSampleRateFollowsTheNumbers)
{
    open();
    const std::string dump = tree();
    EXPECT_EQ(dump.find("ADC cor."), std::string::npos);
    const auto model = dump.find("Model Number");
    const auto rate = dump.find("Reference Samplerate");
    ASSERT_NE(model, std::string::npos) << dump;
    ASSERT_NE(rate, std::string::npos) << dump;
    const std::string between = dump.substr(model, rate - model);
    // An ExpandingSpacer between the two labels shows that an empty cell comes before the sample
    // rate.
    EXPECT_NE(between.find("ExpandingSpacer"), std::string::npos) << "an empty cell first";
    tapText("GPIO");
    runFrames(3);
    EXPECT_EQ(title(), "GPIO Configuration and Test");
}

TEST_F(DebugMenuTest, AFactoryResetKeepsTheBootEnvironmentAndReboots)
{
    // The device folder around the working directory: the settings file
    // goes to ../../configfs.
    TempFolder device;
    std::filesystem::create_directories(device.path("app/bin"));
    std::filesystem::create_directories(device.path("configfs"));
    const QString oldDir = QDir::currentPath();
    // From device/app/bin, the path ../../configfs reaches the device folder's configfs.
    QDir::setCurrent(QString::fromStdString(device.path("app/bin")));
    globalConfig.AppDebug.value = true;
    globalConfig.AppSerialNumber.setValue("4711");
    open();
    tapText("Reset Factory\nDefault");
    // The file is written at the tap, before the program end is carried out.
    EXPECT_TRUE(std::filesystem::exists(device.path("configfs/global.xml")));
    // Asked for; the command runs once the program has shut down.
    EXPECT_EQ(requestedProgramEnd(), ProgramEnd::Reboot);
    // This runs the requested reboot, which is what writes to the board folder's commands.log.
    finishProgramEnd();
    EXPECT_NE(readFile(m_board.path("commands.log")).find("reboot"), std::string::npos)
        << "through the board's stand-in";
    // A fresh GlobalConfig reads the stored file, so the check does not depend on the running one.
    GlobalConfig stored;
    stored.init(false);
    stored.load();
    EXPECT_FALSE(stored.AppDebug.value) << "debug mode off";
    const std::string file = readFile(device.path("configfs/global.xml"));
    EXPECT_NE(file.find("<AppSerialNumber>4711</AppSerialNumber>"), std::string::npos) << file;
    QDir::setCurrent(oldDir);
}

TEST(AdcCalibrationTest, LevelsAndCorrections)
{
    struct Case
    {
        double amplitude;
        double level;
    } const cases[] = {
        {1.0, 0.0},
        {std::pow(10.0, -1.0 / 20.0), -1.0},
        {std::pow(10.0, -1.2 / 20.0), -1.2},
        {std::pow(10.0, -12.5 / 20.0), -12.5},
    };
    for (const Case &c : cases) {
        AdcCalibration calibration;
        // The second channel has the same magnitude but the opposite sign, so it checks that
        // negative samples measure the same.
        const std::vector<uint32_t> words = sineWords(c.amplitude, -c.amplitude, AdcCalibration::WordCount);
        // In pieces, as the ring delivers them.
        int offset = 0;
        // feed returns how many words it took, so offset advances by at most 777 each round until
        // the calibration reports it is complete.
        while (!calibration.isComplete())
            offset += calibration.feed(words.data() + offset, std::min(777, int(words.size()) - offset));
        // An amplitude of 10^(-1/20) reads as -1.0 dB, within 0.002 dB.
        EXPECT_NEAR(calibration.level(0), c.level, 0.002) << c.amplitude;
        EXPECT_NEAR(calibration.level(1), c.level, 0.002) << "negative samples too";
    }
    // Both expectations fit a target of -1 dB: -1 - (-1.2) = 0.2 and -1 - (-0.95) = -0.05.
    EXPECT_NEAR(AdcCalibration::correctionFor(-1.2), 0.2, 1e-9);
    EXPECT_NEAR(AdcCalibration::correctionFor(-0.95), -0.05, 1e-9);
    // Corrections of 9.9 dB pass, while 11.5 dB and an infinite one do not.
    EXPECT_TRUE(AdcCalibration::isAcceptable(AdcCalibration::correctionFor(-10.9)));
    EXPECT_FALSE(AdcCalibration::isAcceptable(AdcCalibration::correctionFor(-12.5)));
    EXPECT_FALSE(AdcCalibration::isAcceptable(AdcCalibration::correctionFor(-INFINITY))) << "no signal";
    // All-zero samples must not produce a usable correction.
    AdcCalibration silent;
    const std::vector<uint32_t> zeros(AdcCalibration::WordCount, 0);
    silent.feed(zeros.data(), int(zeros.size()));
    EXPECT_FALSE(AdcCalibration::isAcceptable(AdcCalibration::correctionFor(silent.level(0))));
}

TEST_F(AdcCorrectionMenuTest, FieldsStartAtTheBoardAndEveryEditIsHeard)
{
    open();
    EXPECT_EQ(m_gains.routed, &m_analog) << "the board's inputs go to the sample ring";
    ASSERT_NE(findButton("Channel 1\n0.50 dB"), nullptr) << dumpWidgetTree(menuFrame->m_menuWindow);
    ASSERT_NE(findButton("Channel 2\n-0.25 dB"), nullptr);
    tapText("Channel 1\n0.50 dB");
    runFrames(3);
    // The count is taken after the field opens, so only the ">" tap can raise it.
    const int writes = m_gains.writes;
    tapText(">");
    runFrames(3);
    // One ">" step moves the correction from 0.50 to 0.55.
    EXPECT_NEAR(m_analog.getAdcCorrection(0), 0.55f, 0.001f);
    EXPECT_GT(m_gains.writes, writes) << "applied at once";
    const int beforeCancel = m_gains.writes;
    tapText("Cancel");
    runFrames(5);
    EXPECT_GT(m_gains.writes, beforeCancel) << "Cancel applies the corrections the board loads";
}

TEST_F(AdcCorrectionMenuTest, TheCalibrationWaitsForSamplesWithoutHoldingTheFrameLoop)
{
    open();
    // Frames are counted from here, to show the wait did not block the frame loop.
    const int64_t frames = m_bench.frames();
    tapText("Auto-Calibrate (+23 dBu input)");
    runFrames(30);
    // The test has no sample ring, so the calibration never completes.
    EXPECT_TRUE(m_page->isCalibrating()) << "no samples arrive without a ring";
    EXPECT_GE(m_bench.frames() - frames, 30) << "every frame ran";
    // Both corrections, 0.5 and -0.25, are cleared before measuring.
    EXPECT_FLOAT_EQ(m_analog.getAdcCorrection(0), 0.0f) << "measured without correction";
    EXPECT_FLOAT_EQ(m_analog.getAdcCorrection(1), 0.0f);
}

TEST_F(DebugMenuTest, PictureWithTwoAnalogueBoards)
{
    m_controller.addBoard(new AnalogIn2Board(0));
    m_controller.addBoard(new AnalogIn2Board(1));
    open();
    EXPECT_TRUE(matchesReference(framePicture(), reference("debug")));
}

TEST_F(AdcCorrectionMenuTest, PictureOfTheCorrections)
{
    open();
    EXPECT_TRUE(matchesReference(framePicture(), reference("adccorrection")));
}
