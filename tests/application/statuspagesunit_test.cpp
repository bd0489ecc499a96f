#include "support/anonymousboardhost.h"
#include "support/hardwarefixture.h"

#include "application/initalldefines.h"
#include "application/layerconnections.h"
#include "application/workerthreads.h"
#include "config/channelmode/channelmoderegistry.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "dsp/dsp.h"
#include "dsp/dspcontroller.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/hardware.h"
#include "hardware/mainboard.h"
#include "hardware/temperaturefilter.h"
#include "hardware/board/cyclonekv5sdi.h"
#include "hardware/board/cyclonestatus.h"
#include "hardware/board/cycloneucorvane.h"
#include "instrument/aesebustatusinstrument.h"
#include "instrument/hardwarestatusinstrument.h"
#include "instrument/messageboxinstrument.h"
#include "instrument/sdiinterfaceinstrument.h"
#include "instrument/timecodereaderinstrument.h"
#include "instrumentview/aesebustatusview.h"
#include "instrumentview/hardwarestatusview.h"
#include "instrumentview/messageboxview.h"
#include "instrumentview/statuspagesources.h"
#include "instrumentview/sdiinterfaceview.h"
#include "instrumentview/timecodereaderview.h"
#include "platform/simboard/simspidsp.h"
#include "support/wavefilewriter.h"
#include "utility/dspvalueformat.h"
#include "view/pagefixture.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

int count(const TextLines &lines, const QByteArray &text)
{
    return int(std::count_if(lines.begin(), lines.end(),
                             [&](const TextLine &line) { return line.text == text; }));
}

// The simulated board with every layer connected as in the program and the
// mainboard's real FPGA object: on the standard mainboard the one that reads
// the three simulated AES3 receivers, on the SDI mainboard the one that reads
// the simulated FPGA's status memory and words. The hardware update thread's
// refresh runs as often as a test asks; the status pages then show what the
// simulated hardware reports, set through the board's knobs.
class StatusPagesUnitTest : public HardwareFixture
{
protected:
    void SetUp() override
    {
        HardwareFixture::SetUp();
        if (HasFatalFailure())
            return;
        if (!QGuiApplication::instance()) {
            static int argc = 1;
            static char name[] = "test_application";
            static char *argv[] = {name, nullptr};
            new QGuiApplication(argc, argv);
        }
    }
    void TearDown() override
    {
        m_group.reset();
        captureStdout([] {
            dspControllerInstance().startConfig();
            configManager.deleteInstrumentGroups();
        });
        Dsp::setLatestFrame(0);
        globalConfig.AppDebug.setValue(false);
        GlobalConfigHost::install(nullptr);
        boardControllerInstance.clear();
        cycloneInstance = nullptr;
        m_cyclone = nullptr;
        m_standard.reset();
        m_sdi.reset();
        HardwareFixture::TearDown();
    }

    void startStandardMainboard()
    {
        openBoard(0);
        // What start-up does on a mainboard without an FPGA: the receivers'
        // device and their status masks.
        ASSERT_TRUE(Hardware::instance().receiverDevice().open());
        AesStatusLock = 0x10;
        AesStatusSignal = 0x02;
        AesStatusParityOk = 0x01;
        AesStatusInvalid = 0x08;
        start([this] {
            m_standard = std::make_unique<CycloneUCorvane>();
            return m_standard.get();
        });
    }
    void startSdiMainboard()
    {
        for (const char *pin : {"gpio.92", "gpio.93", "gpio.94"})
            knob(pin, "0");
        openBoard(7);
        start([this] {
            m_sdi = std::make_unique<CycloneKv5Sdi>();
            return m_sdi.get();
        });
    }
    template <class Make>
    void start(Make make)
    {
        globalConfig.Demo.value = false;
        captureStdout([&] { m_cyclone = make(); });
        cycloneInstance = m_cyclone;
        boardControllerInstance.clear();
        captureStdout([] { boardControllerInstance.init(); });
        GlobalConfigHost::install(&m_host);
        connectLayers();
        initAllDefines();
        refresh();
    }
    // Enough refreshes of the hardware update thread for every status area
    // and the frequency counters' average.
    void refresh()
    {
        captureStdout([this] {
            for (int i = 0; i < 64; ++i)
                m_cyclone->update();
        });
    }
    CycloneStatus status()
    {
        CycloneStatus taken;
        m_cyclone->takeStatus(&taken);
        return taken;
    }
    // A stereo group on the domain's first two inputs.
    AudioGroup *makeGroup(const char *domain)
    {
        m_group = std::make_unique<AudioGroup>();
        m_group->setDomain(boardControllerInstance.getDomainByName(domain));
        m_group->setChannelMode(channelModeRegistry().getChannelModeByName("stereo"));
        m_group->DomainIndices = {0, 1};
        m_group->UserChannelLabels = QStringList{"Left", "Right"};
        return m_group.get();
    }
    // The page as the frame loop draws it, then its texts from the status
    // the FPGA object hands out now.
    template <class View>
    TextLines shown(View &view)
    {
        PageFixture page(480, 272, 0);
        view.paintStaticBackground();
        view.paintStaticForeground();
        view.paintDynamic();
        EXPECT_TRUE(page.guardsIntact());
        return view.composeLines(status());
    }

    // The programme-meter and loudness processors of the mainboard, booted
    // from images in `folder` ("dsp/" or "dsp-sdi/"), with the board's
    // processors on the test's clock.
    void prepareProcessors(const std::string &folder)
    {
        writeImage(appPath(folder + "BASISA.PBL"), 16);
        writeImage(appPath(folder + "BASISB.PBL"), 16);
        if (!dspValueFormat.isInitialized())
            dspValueFormat.init();
        Dsp::setLatestFrame(0);
        board().deviceAs<SimSpiDsp>("/dev/spi")->clock().set([this] { return m_now; },
                                                             [this](int64_t us) { m_now += us; });
    }
    // `frames` frames of the processors, the FPGA object's status refreshed
    // with each as the hardware update thread does.
    void runFrames(int frames)
    {
        for (int frame = 0; frame < frames; ++frame) {
            m_now += 1000000 / 60 + 1;
            fetchDspData();
            captureStdout([this] { m_cyclone->update(); });
        }
    }
    void expectAudioPageShowsTheSampleBits(const char *domain);

    AnonymousBoardHost m_host;
    std::unique_ptr<CycloneUCorvane> m_standard;
    std::unique_ptr<CycloneKv5Sdi> m_sdi;
    Cyclone *m_cyclone = nullptr;
    std::unique_ptr<AudioGroup> m_group;
    int64_t m_now = 0;
};

// "LTC = hh:mm:ss.ff" as frames since midnight at 25 frames a second; -1
// for any other text.
int framesOf(const QByteArray &text)
{
    int h = 0, m = 0, s = 0, f = 0;
    if (std::sscanf(text.constData(), "LTC = %d:%d:%d.%d", &h, &m, &s, &f) != 4)
        return -1;
    return ((h * 60 + m) * 60 + s) * 25 + f;
}

// The 24 bits of a channel's line on the AES3 status's Audio page, or ""
// when the page has no line for it.
std::string bitsShown(const TextLines &lines, const QByteArray &label)
{
    for (size_t i = 0; i + 4 < lines.size(); ++i) {
        if (lines[i].text == label && lines[i + 1].text == ":")
            return (lines[i + 2].text + lines[i + 3].text + lines[i + 4].text).toStdString();
    }
    return std::string();
}

// The AES3 status of a stereo group on the domain's first two inputs, set
// up by the controller: its Audio page shows the programme-meter
// processor's moving bits of the group's inputs. The left input plays a
// 16-bit -18 dBFS sine, whose lowest eight bits never move; the right one a
// constant, which moves none.
void StatusPagesUnitTest::expectAudioPageShowsTheSampleBits(const char *domain)
{
    const std::string wav = root() + "/bits.wav";
    std::vector<int16_t> samples;
    for (int i = 0; i < 48000; ++i) {
        const double sine = 32767.0 * std::pow(10.0, -18.0 / 20.0) * std::sin(2.0 * M_PI * 1000.0 * i / 48000.0);
        samples.insert(samples.end(), {int16_t(std::lround(sine)), 0x1234});
    }
    writeWaveFile16(wav, 2, samples);
    board().config().set("audio.signal", "wav");
    board().config().set("audio.wav", wav);
    auto *group = new AudioGroup;
    group->setDomain(boardControllerInstance.getDomainByName(domain));
    group->setChannelMode(channelModeRegistry().getChannelModeByName("stereo"));
    group->setLoudnessType(createLoudnessType("EBU", group));
    group->DomainIndices = {0, 1};
    group->UserChannelLabels = QStringList{"Left", "Right"};
    auto *aes = dynamic_cast<AesEbuStatusInstrument *>(group->createInstrument("AesEbuStatusInstrument"));
    ASSERT_NE(aes, nullptr);
    group->addInstrument(aes);
    configManager.addInstrumentGroup(group);
    const std::string output = captureStdout([] {
        dspControllerInstance().createInstrumentsForResourceTest();
        EXPECT_TRUE(dspControllerInstance().bootDSPs());
    });
    ASSERT_TRUE(aes->hasPpmDsp()) << output;
    runFrames(30);

    AesEbuStatusView view(8, 8, 211, 216, aes);
    aes->onAudio();
    aes->onActive();
    TextLines lines = shown(view);
    EXPECT_EQ(bitsShown(lines, "Left"), "111111111111111100000000") << "16 bits move";
    EXPECT_EQ(bitsShown(lines, "Right"), std::string(24, '0')) << "a constant moves none";
    aes->onData();
    lines = shown(view);
    EXPECT_EQ(bitsShown(lines, "Right"), "000100100011010000000000");
    const std::string left = bitsShown(lines, "Left");
    EXPECT_EQ(left.size(), 24u);
    EXPECT_EQ(left.find_first_not_of("01"), std::string::npos) << left;
    EXPECT_EQ(left.substr(16), "00000000") << left;
}

} // namespace

TEST_F(StatusPagesUnitTest, StandardMainboardAudioPageShowsTheSampleBits)
{
    startStandardMainboard();
    prepareProcessors("dsp/");
    expectAudioPageShowsTheSampleBits("digital");
}

TEST_F(StatusPagesUnitTest, SdiMainboardAudioPageShowsTheSampleBits)
{
    startSdiMainboard();
    prepareProcessors("dsp-sdi/");
    expectAudioPageShowsTheSampleBits("sdi");
}

TEST_F(StatusPagesUnitTest, StandardMainboardPagesShowTheAes3Receivers)
{
    knob("akm.samplerate", "48000");
    startStandardMainboard();
    AesEbuStatusInstrument aes(makeGroup("digital"));
    AesEbuStatusView aesView(8, 8, 200, 130, &aes);
    HardwareStatusInstrument hardware(nullptr);
    HardwareStatusView hardwareView(8, 8, 360, 250, &hardware);

    // Locked receivers with clean signals: right parity, valid samples, and
    // channel-status byte 0 of a professional 48 kHz signal.
    TextLines lines = shown(aesView);
    EXPECT_EQ(count(lines, "ok"), 2);
    EXPECT_EQ(count(lines, "Valid"), 2);
    EXPECT_EQ(count(lines, "Right"), 1);
    aes.onChannelStatus();
    lines = shown(aesView);
    for (const char *text : {"Professional", "48 kHz"})
        EXPECT_EQ(count(lines, text), 1) << text;
    lines = shown(hardwareView);
    EXPECT_EQ(lines.front().text, "measured samplerate: 48000 Hz");
    EXPECT_EQ(count(lines, "Lock"), 8) << "the S/PDIF and AES inputs";
    EXPECT_EQ(count(lines, "Err"), 0);
    EXPECT_EQ(count(lines, "Inval"), 0);
    // These receivers measure no phase: none is made up.
    for (const TextLine &line : lines)
        EXPECT_FALSE(line.text.contains("deg")) << line.text.constData();

    // A 96 kHz input.
    board().config().set("akm.samplerate", "96000");
    refresh();
    lines = shown(hardwareView);
    EXPECT_EQ(lines.front().text, "measured samplerate: 96000 Hz");

    // The receivers lose lock: they report the internal reference's rate.
    board().config().set("akm.lock", "0");
    refresh();
    lines = shown(aesView);
    EXPECT_EQ(count(lines, "Channel data not available"), 1);
    aes.onCommon();
    lines = shown(aesView);
    EXPECT_EQ(count(lines, "---"), 4) << "parity and validity of both channels";
    lines = shown(hardwareView);
    EXPECT_EQ(lines.front().text, "measured samplerate: 48000 Hz");
    EXPECT_EQ(count(lines, "Lock"), 0);
}

TEST_F(StatusPagesUnitTest, SdiMainboardPagesShowTheFpgasStatus)
{
    knob("fpga.samplerate", "48000");
    // The SDI inputs are the receiver channels from 16 on, pairs 8 and 9
    // the first four of them.
    knob("fpga.receiver.17", "0x33");  // locked, validity flag set
    knob("fpga.receiver.18", "0x03");  // locked, parity error
    knob("fpga.inputrate.9", "96000"); // the second pair has its own rate
    // SDI signal present, a 1080i/50 format with audio groups 1 and 2.
    knob("fpga.sdistatus", "0x80CC");
    startSdiMainboard();

    HardwareStatusInstrument hardware(nullptr);
    HardwareStatusView hardwareView(8, 8, 360, 250, &hardware);
    TextLines lines = shown(hardwareView);
    EXPECT_EQ(lines.front().text, "measured samplerate: 48000 Hz");
    // The monitoring inputs are locked; their pair is past the phase
    // table, so no phase is made up for them.
    EXPECT_EQ(count(lines, "Lock"), 2);
    EXPECT_EQ(count(lines, "-180.0 deg  ::  -64.0 UI :: -10.42 us"), 0);
    hardware.onSdiGroup12();
    lines = shown(hardwareView);
    EXPECT_EQ(count(lines, "Lock"), 8);
    EXPECT_EQ(count(lines, "48k"), 1) << "pair 8";
    EXPECT_EQ(count(lines, "96k"), 1) << "pair 9 reads its own counter";
    EXPECT_EQ(count(lines, "Inval"), 1);
    EXPECT_EQ(count(lines, "Err"), 1);
    EXPECT_GE(count(lines, " 0.0 deg  ::   0.0 UI ::  0.00 us"), 1);

    SdiInterfaceInstrument sdi(nullptr);
    SdiInterfaceView sdiView(8, 8, 230, 240, &sdi);
    lines = shown(sdiView);
    for (const char *text : {"locked", "HD", "1080i/50"})
        EXPECT_EQ(count(lines, text), 1) << text;
    EXPECT_EQ(count(lines, "Ch 1/2"), 2);
    EXPECT_EQ(count(lines, "  -"), 4);

    AesEbuStatusInstrument aes(makeGroup("sdi"));
    AesEbuStatusView aesView(8, 8, 200, 130, &aes);
    lines = shown(aesView);
    EXPECT_EQ(count(lines, "Valid"), 1);
    EXPECT_EQ(count(lines, "Inval"), 1);
    aes.onChannelStatus();
    lines = shown(aesView);
    for (const char *text : {"Professional", "48 kHz"})
        EXPECT_EQ(count(lines, text), 1) << text;

    // The SDI signal goes away: the secondary status word says so at once.
    board().config().set("fpga.sdistatus", "0");
    refresh();
    lines = shown(sdiView);
    EXPECT_EQ(count(lines, "unlocked"), 1);
    EXPECT_EQ(count(lines, "HD"), 0);
}

TEST_F(StatusPagesUnitTest, TimecodeReaderShowsTheBoardsTimecode)
{
    // Every input plays a timecode that starts at 12:53:07:14.
    knob("audio.signal", "ltc");
    knob("audio.ltc", "12:53:07:14");
    knob("audio.level", "-6");
    knob("fpga.samplerate", "48000");
    startSdiMainboard();
    prepareProcessors("dsp-sdi/");
    globalConfig.AppDebug.setValue(true);

    // A preset with a programme meter, whose processor reads the timecode,
    // and the reader on a group of its own.
    auto *group = new AudioGroup;
    group->setDomain(boardControllerInstance.getDomainByName("sdi"));
    group->setChannelMode(channelModeRegistry().getChannelModeByName("stereo"));
    group->setLoudnessType(createLoudnessType("EBU", group));
    group->DomainIndices = {0, 1};
    group->addInstrument(group->createInstrument("ProgramMeterInstrument"));
    configManager.addInstrumentGroup(group);
    auto *readers = new NonAudioGroup;
    Instrument *created = readers->createInstrument("TimecodeReaderInstrument");
    auto *reader = dynamic_cast<TimecodeReaderInstrument *>(created);
    ASSERT_NE(reader, nullptr);
    readers->addInstrument(reader);
    configManager.addInstrumentGroup(readers);

    const std::string output = captureStdout([] {
        dspControllerInstance().createInstrumentsForResourceTest();
        EXPECT_TRUE(dspControllerInstance().bootDSPs());
    });
    ASSERT_NE(dspControllerInstance().getDsp(0), nullptr) << output;
    TimecodeReaderView view(8, 8, 150, 30, reader);
    const auto shownText = [&] {
        PageFixture page(480, 272, 0);
        view.paintDynamic();
        EXPECT_TRUE(page.guardsIntact());
        int words[3];
        for (int i = 0; i < 3; ++i)
            words[i] = dspControllerInstance().getData(0, TimecodeReaderView::TimecodeRow, i);
        return view.composeText(words, false, QTime());
    };
    // Two seconds of audio carry 50 frames; the reader shows the last one
    // it read whole.
    for (int frame = 0; frame < 120; ++frame) {
        m_now += 1000000 / 60 + 1;
        fetchDspData();
    }
    const QByteArray text = shownText();
    const int start = ((12 * 60 + 53) * 60 + 7) * 25 + 14;
    EXPECT_GE(framesOf(text), start + 47) << text.constData();
    EXPECT_LE(framesOf(text), start + 50) << text.constData();
    EXPECT_TRUE(text.startsWith("LTC = 12:53:09.")) << text.constData();

    // Another second on, the timecode has run on by 25 frames; the reader
    // shows the last frame complete at a processor frame, which comes at the
    // unit's rate (not locked to the timecode's 25 frames), so either reading
    // may stand a frame behind.
    for (int frame = 0; frame < 60; ++frame) {
        m_now += 1000000 / 60 + 1;
        fetchDspData();
    }
    EXPECT_GE(framesOf(shownText()), framesOf(text) + 24);
    EXPECT_LE(framesOf(shownText()), framesOf(text) + 26);
}

// The diagnostics page shows the mainboard's filtered temperature, and the
// information box the loaded preset's name, both as the program's own
// status sources hand them out.
TEST_F(StatusPagesUnitTest, DiagnosticsShowTheMainboardTemperatureAndTheInfoBoxThePreset)
{
    knob("se95.temperature", "31.5");
    startStandardMainboard();
    std::unique_ptr<TemperatureFilter> filter(initTemperatureFilter(0));
    mainboardTemperatureFilter = filter.get();
    // Ten steady readings before the first is taken.
    for (int i = 0; i < 12; ++i)
        updateTemperatureFilter(filter.get());
    MessageBoxInstrument box(nullptr);
    MessageBoxView view(0, 0, 300, 100, &box);
    const std::vector<MessageBoxView::Line> lines = view.composeLines();
    mainboardTemperatureFilter = nullptr;
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1].text, "mainboard temperature: 31.50\xB0" "C");

    const StatusPageSources *sources = StatusPageSources::instance();
    ASSERT_NE(sources, nullptr);
    captureStdout([] { configManager.load(QStringLiteral("DEFAULT")); });
    EXPECT_EQ(sources->loadedPresetName(), "DEFAULT");
}
