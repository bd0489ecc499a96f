#include "support/anonymousboardhost.h"
#include "support/freshglobalconfig.h"
#include "support/hardwarefixture.h"

#include "application/initalldefines.h"
#include "application/layerconnections.h"
#include "config/configmanager.h"
#include "config/loudnesstype/loudnesstype.h"
#include "config/channelmode/channelmoderegistry.h"
#include "config/globalconfig.h"
#include "config/meterscale.h"
#include "config/meterscalemanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "dsp/dsp.h"
#include "dsp/dspcontroller.h"
#include "dsp/rtadsp.h"
#include "dsp/vscdsp.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/board/cyclonekv5sdi.h"
#include "instrument/rtainstrument.h"
#include "instrument/vectorscopeinstrument.h"
#include "instrumentview/rtaview.h"
#include "instrumentview/vectorscopeview.h"
#include "platform/simboard/simspidsp.h"
#include "platform/simboard/simssc.h"
#include "utility/dspvalueformat.h"
#include "view/pagefixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace {

// The SDI mainboard on the simulated board with every layer connected as in
// the program, whose inputs all play the same sine: the analyser and the
// vectorscope set up by the real controller on a processor core of their
// own, booted and fetched frame by frame, read by their views.
class AnalyserUnitTest : public HardwareFixture
{
protected:
    void SetUp() override
    {
        HardwareFixture::SetUp();
        if (HasFatalFailure())
            return;
        ensureGuiApplication();
        // The mainboard-type pins of the SDI mainboard.
        for (const char *pin : {"gpio.92", "gpio.93", "gpio.94"})
            knob(pin, "0");
        knob("ssc.ringsize", "16384");
        knob("fpga.samplerate", "48000");
        openBoard(7);
        for (const char *image : {"RTA.PBL", "VECSCOPE.PBL"})
            writeImage(appPath(std::string("dsp-sdi/") + image), 16);
        globalConfig.Demo.value = false;
        Dsp::setLatestFrame(0);
        if (!dspValueFormat.isInitialized())
            dspValueFormat.init();
        spi().clock().set([this] { return m_now; }, [this](int64_t us) { m_now += us; });
        board().deviceAs<SimSsc>("/dev/ssc")->clock().set([this] { return m_now; },
                                                         [this](int64_t us) { m_now += us; });
        captureStdout([this] { m_cyclone = std::make_unique<CycloneKv5Sdi>(); });
        cycloneInstance = m_cyclone.get();
        boardControllerInstance.clear();
        captureStdout([] { boardControllerInstance.init(); });
        GlobalConfigHost::install(&m_host);
        connectLayers();
        // The shipped scales, where start-up reads them.
        const QDir shipped(QStringLiteral(TEST_SOURCE_DIR "/device/app/scale"));
        for (const QString &name : shipped.entryList({"*.ska"}, QDir::Files))
            writeFile(appPath("scale/" + name.toStdString()), readFile(shipped.filePath(name)));
        captureStdout([] {
            initAllDefines();
            if (meterScaleManagerInstance.getScale(QStringLiteral("Rta9dB"))->getName()
                != QLatin1String("Rta9dB"))
                meterScaleManagerInstance.loadScales();
        });
    }
    static std::string readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }
    void TearDown() override
    {
        m_rta.reset();
        m_scope.reset();
        m_group.reset();
        captureStdout([] {
            dspControllerInstance().startConfig();
            configManager.deleteInstrumentGroups();
        });
        GlobalConfigHost::install(nullptr);
        boardControllerInstance.clear();
        cycloneInstance = nullptr;
        m_cyclone.reset();
        Dsp::setLatestFrame(0);
        // The shipped scales and the settings this unit read stay with it: a
        // later test's meters read the scales it loads itself.
        meterScaleManagerInstance.clear();
        freshGlobalConfig();
        HardwareFixture::TearDown();
    }
    static void ensureGuiApplication()
    {
        if (QGuiApplication::instance())
            return;
        static int argc = 1;
        static char name[] = "test_application";
        static char *argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
    }
    void playSine(const char *frequency, const char *level)
    {
        board().config().set("audio.signal", "sine");
        board().config().set("audio.frequency", frequency);
        board().config().set("audio.level", level);
    }
    // A stereo group on the first two SDI channels.
    void makeGroup()
    {
        m_group = std::make_unique<AudioGroup>();
        m_group->setDomain(boardControllerInstance.getDomainByName("sdi"));
        m_group->setChannelMode(channelModeRegistry().getChannelModeByName("stereo"));
        m_group->DomainIndices = {0, 1};
    }
    void boot()
    {
        captureStdout([] { EXPECT_TRUE(dspControllerInstance().bootDSPs()); });
    }
    void fetch(int frames)
    {
        for (int f = 0; f < frames; ++f) {
            m_now += 1000000 / 60 + 1;
            ASSERT_TRUE(dspControllerInstance().fetchTaskListData());
        }
    }
    SimSpiDsp &spi() { return *board().deviceAs<SimSpiDsp>("/dev/spi"); }

    AnonymousBoardHost m_host;
    std::unique_ptr<CycloneKv5Sdi> m_cyclone;
    std::unique_ptr<AudioGroup> m_group;
    std::unique_ptr<RtaInstrument> m_rta;
    std::unique_ptr<VectorscopeInstrument> m_scope;
    int64_t m_now = 0;
};

TEST_F(AnalyserUnitTest, TheAnalyserShowsAOneKilohertzSineInTheOneKilohertzBand)
{
    playSine("1000", "-20");
    makeGroup();
    m_rta = std::make_unique<RtaInstrument>(m_group.get());
    m_rta->HighpassFilter.value = false;
    const std::string output = captureStdout([this] {
        dspControllerInstance().startConfig();
        m_rta->startDspConfig();
        m_rta->setupDsp();
    });
    ASSERT_NE(m_rta->rtaDsp(), nullptr) << output;
    EXPECT_EQ(m_rta->outputCount(), 2);
    boot();
    fetch(240);

    PageFixture page(480, 272, 0);
    RtaView view(8, 8, 400, 200, m_rta.get());
    view.paintStaticBackground();
    view.paintStaticForeground();
    view.paintDynamic();
    // The tallest bar is the one labelled "1k", as high as the processor's
    // word of its band says; an octave away the bars are more than 20 dB
    // (of the 90 dB scale) lower.
    int tallest = 0;
    for (int bar = 1; bar < view.barCount(); ++bar) {
        if (view.peak(bar) > view.peak(tallest))
            tallest = bar;
    }
    EXPECT_STREQ(view.labelOf(tallest), "1k");
    const int h = view.barAreaHeight();
    const int word = view.getRtaData(view.firstBandIndex() - tallest);
    EXPECT_GT(word, 8388607 / 4);
    EXPECT_EQ(view.peak(tallest), int(float(h) * float(word) / 8388607.0f));
    // The word is the position of the band's level on the analyser's
    // scale: both channels play the sine and the processor mixes them with
    // 1/sqrt(2) each, so the band holds the sine 3 dB up.
    ASSERT_EQ(m_rta->referenceLevel(), 0.0f);
    const MeterScale *scale = meterScaleManagerInstance.getScale(m_rta->getResolutionName());
    ASSERT_NE(scale, nullptr);
    EXPECT_NEAR(scale->positionToDb(int(std::lround(word * 1000.0 / 8388607.0))), -20.0 + 10.0 * std::log10(2.0),
                0.5);
    ASSERT_GE(tallest, 3);
    ASSERT_LT(tallest + 3, view.barCount());
    EXPECT_LT(view.peak(tallest - 3), view.peak(tallest) - h * 20 / 90);
    EXPECT_LT(view.peak(tallest + 3), view.peak(tallest) - h * 20 / 90);
    // The bar is drawn: the normal colour just below its top.
    const int x = 8 + view.leftMargin() + tallest * view.barPitch();
    EXPECT_EQ(page.at(x, view.baseLine() + 2 - view.peak(tallest) + 3),
              ConfigManager::getSM502InstrumentColor(m_rta->BarNormalColorIndex.value));

    // A rebuild forgets the outputs and the processor of the last set-up,
    // which the controller deleted.
    captureStdout([this] {
        dspControllerInstance().startConfig();
        m_rta->startDspConfig();
    });
    EXPECT_EQ(m_rta->outputCount(), 0);
    EXPECT_EQ(m_rta->rtaDsp(), nullptr);
}

TEST_F(AnalyserUnitTest, TheVectorscopeDrawsAVerticalLineForAMonoSignal)
{
    playSine("100", "-6");
    makeGroup();
    m_scope = std::make_unique<VectorscopeInstrument>(m_group.get());
    const std::string output = captureStdout([this] {
        dspControllerInstance().startConfig();
        m_scope->startDspConfig();
        m_scope->setupDsp();
    });
    ASSERT_NE(m_scope->vscDsp(), nullptr) << output;
    PageFixture page(480, 272, 0, 0x0001);
    VectorscopeView view(8, 8, 240, 240, m_scope.get());
    // The boot has the FPGA feed the sample ring, which carries the points.
    boot();
    fetch(1);
    std::set<int> columns;
    int top = view.centreY();
    int bottom = view.centreY();
    const uint16_t ink = ConfigManager::getSM502InstrumentColor(m_scope->WaveformColorIndex.value);
    for (int frame = 0; frame < 10; ++frame) {
        fetch(1);
        view.paintDynamic();
    }
    for (int y = 0; y < 272; ++y) {
        for (int x = 0; x < 480; ++x) {
            if (page.at(x, y) != ink)
                continue;
            columns.insert(x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // L = R: every point on the vertical axis, half of full scale reaching
    // about half of 0.95 of the radius each way.
    EXPECT_EQ(columns, std::set<int>{view.centreX()});
    const int reach = view.radius() * 95 / 200;
    EXPECT_NEAR(view.centreY() - top, reach, 2);
    EXPECT_NEAR(bottom - view.centreY(), reach, 2);
    EXPECT_TRUE(page.guardsIntact());
}

TEST_F(AnalyserUnitTest, AnAnalyserFindingNoFreeCoreIsRefusedWithAWarning)
{
    makeGroup();
    m_rta = std::make_unique<RtaInstrument>(m_group.get());
    m_scope = std::make_unique<VectorscopeInstrument>(m_group.get());
    // Two analysers before them take both cores.
    RtaInstrument first(m_group.get());
    RtaInstrument second(m_group.get());
    const std::string output = captureStdout([&] {
        dspControllerInstance().startConfig();
        first.setupDsp();
        second.setupDsp();
        m_rta->startDspConfig();
        m_rta->setupDsp();
        m_scope->startDspConfig();
        m_scope->setupDsp();
    });
    ASSERT_NE(first.rtaDsp(), nullptr);
    ASSERT_NE(second.rtaDsp(), nullptr);
    EXPECT_NE(output.find("no free DSP core"), std::string::npos) << output;
    EXPECT_EQ(m_rta->rtaDsp(), nullptr);
    EXPECT_EQ(m_rta->outputCount(), 0);
    EXPECT_EQ(m_scope->vscDsp(), nullptr);
    // The views show their empty picture and the keys only change settings.
    PageFixture page(480, 272, 0);
    RtaView rta(8, 8, 300, 200, m_rta.get());
    rta.paintDynamic();
    EXPECT_EQ(rta.peak(5), 1);
    VectorscopeView scope(8, 8, 200, 200, m_scope.get());
    scope.paintDynamic();
    m_rta->onResolution();
    m_scope->onMode();
}

TEST_F(AnalyserUnitTest, APresetMakesTheVectorscopeByItsElementName)
{
    auto *group = new AudioGroup;
    group->setDomain(boardControllerInstance.getDomainByName("sdi"));
    group->setChannelMode(channelModeRegistry().getChannelModeByName("stereo"));
    group->setLoudnessType(createLoudnessType("EBU", group));
    group->DomainIndices = {0, 1};
    configManager.addInstrumentGroup(group);
    // The group's element with a vectorscope, as a preset holds it; the menus
    // offer no vectorscope, so only a preset brings one.
    QByteArray text = configManager.presetText();
    const int end = text.indexOf("</AudioGroup>");
    ASSERT_GE(end, 0) << text.constData();
    text.insert(end, "<Instruments><VectorscopeInstrument><GridType>VectorscopeGridTypeMS</GridType>"
                     "<WaveformColorIndex>7</WaveformColorIndex></VectorscopeInstrument></Instruments>");

    QBuffer buffer;
    buffer.setData(text);
    bool loaded = false;
    const std::string loading = captureStdout([&] { loaded = configManager.loadFile(&buffer); });
    ASSERT_TRUE(loaded) << loading;
    ASSERT_EQ(configManager.instrumentGroups().size(), 1);
    auto *loadedGroup = dynamic_cast<AudioGroup *>(configManager.instrumentGroups().first());
    ASSERT_NE(loadedGroup, nullptr);
    ASSERT_EQ(loadedGroup->getInstruments().size(), 1u);
    auto *loadedScope = dynamic_cast<VectorscopeInstrument *>(loadedGroup->getInstruments().front());
    ASSERT_NE(loadedScope, nullptr);
    EXPECT_EQ(loadedScope->GridType.getValue(), VectorscopeGridTypeMS);
    EXPECT_EQ(loadedScope->WaveformColorIndex.value, 7);
    EXPECT_TRUE(configManager.presetText().contains("<VectorscopeInstrument>"));

    // As the measuring screen sets it up: a group of a vectorscope alone
    // needs no programme-meter and loudness programs, so the scope finds a
    // core of its own.
    const std::string output = captureStdout([&] {
        dspControllerInstance().startConfig();
        dspControllerInstance().setupAudioGroup(loadedGroup);
        loadedScope->setupDsp();
    });
    EXPECT_EQ(output.find("warning"), std::string::npos) << output;
    EXPECT_NE(loadedScope->vscDsp(), nullptr);
}

} // namespace
