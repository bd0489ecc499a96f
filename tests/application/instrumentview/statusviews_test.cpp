/*
 * Tests the status pages of the measuring screen: AES3 channel status, SDI interface, hardware
 * status, timecode reader, clock, information box, message box, global keyboard and ITU chart
 * recorder. It checks the text lines each view composes, the pixels its paint passes touch, and
 * reference pictures. The fixture replaces the global FPGA object with one that hands out a status
 * the test writes directly, and builds a stereo group on the digital domain. It restores every
 * global it changed in TearDown. Most tests fill that status, build a view and call composeLines
 * or the paint passes. On AES3 pages that show channel-status bytes, the tests call updateData
 * first so the decoded bytes are those of the current status.
 */
#include "tests/instrumentview/viewfixture.h"

#include "support/referenceimage.h"

#include "application/initalldefines.h"
#include "application/measuringscreen.h"
#include "config/channelmode/channelmode71.h"
#include "config/channelmode/channelmodestereo.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/instrumentgroupanswers.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/board/cyclone.h"
#include "hardware/board/cyclonestatus.h"
#include "hardware/board/cycloneucorvane.h"
#include "hardware/board/domain.h"
#include "hardware/hardware.h"
#include "hardware/mainboard.h"
#include "instrument/aesebustatusinstrument.h"
#include "instrument/clockinstrument.h"
#include "instrument/globalkeyboardinstrument.h"
#include "instrument/hardwarestatusinstrument.h"
#include "instrument/infoinstrument.h"
#include "instrument/instrumentraster.h"
#include "instrument/instrumentgroupqueries.h"
#include "instrument/ituchartrecorderinstrument.h"
#include "instrument/messageboxinstrument.h"
#include "instrument/sdiinterfaceinstrument.h"
#include "instrument/timecodereaderinstrument.h"
#include "instrumentview/aesebustatusview.h"
#include "instrumentview/clockview.h"
#include "instrumentview/globalkeyboardview.h"
#include "instrumentview/hardwarestatusview.h"
#include "instrumentview/infoview.h"
#include "instrumentview/instrumentviews.h"
#include "instrumentview/ituchartrecorderview.h"
#include "instrumentview/messageboxview.h"
#include "instrumentview/sdiinterfaceview.h"
#include "instrumentview/timecodereaderview.h"
#include "menubase/action.h"
#include "platform/simboard/simak4113.h"
#include "view/actionbuttonkit.h"
#include "view/linuxfbdev.h"
#include "view/screengeometry.h"
#include "view/sm502instructionemulation.h"
#include "view/vramglyphfont.h"

#include <QCoreApplication>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTranslator>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// An FPGA object whose status the test sets.
class SetStatusCyclone : public Cyclone
{
public:
    // Copies the status the test wrote into the caller's struct, so every view reads exactly what
    // the test set for that frame.
    void takeStatus(CycloneStatus *status) override { *status = m_status; }
    // Takes the sample rate from the same status, so getSamplerate and takeStatus always agree.
    int getSamplerate() override { return m_status.sampleRate; }
    // A fresh fixture, and with it a default status, is built for each test; tests write it
    // through StatusViewsTest::status().
    CycloneStatus m_status;
};

// Buttons as plain widgets; records the arrangement and the button texts.
class RecordingKit : public ActionButtonKit
{
public:
    // Installs itself as the kit views build their buttons with, for as long as it lives; the
    // destructor uninstalls it, so later code never reaches a destroyed kit.
    RecordingKit() { install(this); }
    ~RecordingKit() override { install(nullptr); }
    bool offersButton(const Action &action) override { return action.offersButton(); }
    // Returns no layout manager and only records whether the buttons were to stand in a row (true)
    // or a column (false).
    LayoutManager *createLayout(bool row) override
    {
        lastRow = row;
        return nullptr;
    }
    // Records each button's text in creation order and returns an empty widget parented to the
    // view, so the view's child count equals the number of buttons made.
    Widget *createButton(const std::shared_ptr<Action> &action, Widget *parent) override
    {
        texts << action->getButtonText();
        return new Widget(0, 0, 0, 0, parent);
    }
    // A fixed text size keeps the button layout independent of any font.
    QSize setTextSize(Widget *, float) override { return QSize(10, 10); }
    bool lastRow = false;
    QStringList texts;
};

// Reduces composed lines to their texts, so a whole page can be compared with one vector.
std::vector<QByteArray> texts(const TextLines &lines)
{
    return textsOf(lines);
}

// True only if some line's text equals the text exactly; a line that merely contains it does not
// count.
bool contains(const TextLines &lines, const QByteArray &text)
{
    for (const TextLine &line : lines) {
        if (line.text == text)
            return true;
    }
    return false;
}

// Counts lines whose text begins with the prefix, so "Domain: " counts every domain heading
// whatever name follows it.
int count(const TextLines &lines, const QByteArray &prefix)
{
    int n = 0;
    for (const TextLine &line : lines)
        n += line.text.startsWith(prefix) ? 1 : 0;
    return n;
}

// A standard mainboard with its board controller, a settable FPGA object
// and a stereo AES group on inputs 0 and 1.
class StatusViewsTest : public ViewFixture
{
protected:
    // The base fixture is set up before the defines and the board controller, and the controller's
    // start-up output is captured and discarded so it doesn't clutter the test log.
    void SetUp() override
    {
        ViewFixture::SetUp();
        initAllDefines();
        mainboardType = 0;
        testing::internal::CaptureStdout();
        boardControllerInstance.clear();
        boardControllerInstance.clear();
        boardControllerInstance.init();
        testing::internal::GetCapturedStdout();
        // The current FPGA object is saved before m_cyclone replaces it, so TearDown can put the
        // original back.
        m_previousCyclone = cycloneInstance;
        cycloneInstance = &m_cyclone;
        // Group queries are answered by instrumentGroupAnswers while the test runs; TearDown
        // uninstalls them only after the group is destroyed.
        InstrumentGroupQueries::install(&instrumentGroupAnswers);
        m_group = std::make_unique<AudioGroup>();
        // The group's two channels map to indices 0 and 1 of the digital domain, labelled Left and
        // Right; tests that need other inputs overwrite DomainIndices.
        m_group->setDomain(boardControllerInstance.getDomainByName("digital"));
        m_group->setChannelMode(&m_stereo);
        m_group->DomainIndices = {0, 1};
        m_group->UserChannelLabels = QStringList{"Left", "Right"};
    }

    void TearDown() override
    {
        // The group goes first, then the query answers and the board controller, the reverse of
        // SetUp, so nothing outlives what it refers to.
        m_group.reset();
        InstrumentGroupQueries::install(nullptr);
        boardControllerInstance.clear();
        boardControllerInstance.clear();
        // Restoring the FPGA pointer, the mainboard type and the debug switch keeps one test's
        // settings from reaching the next.
        cycloneInstance = m_previousCyclone;
        mainboardType = 0;
        globalConfig.AppDebug.setValue(false);
        ViewFixture::TearDown();
    }

    // The status the fake FPGA object hands out; tests write fields here before composing or
    // painting.
    CycloneStatus &status() { return m_cyclone.m_status; }

    // Renders a view's static and dynamic passes in every rotation, which
    // must agree, and returns the picture of rotation 0.
    template <class Make>
    QImage render(Make make, int width, int height)
    {
        // A fresh view is built inside the lambda for each rotation, so no state from one
        // rotation's painting carries into the next; the background is painted before the
        // foreground and the dynamic pass last.
        return pictureInEveryRotation(ConfigManager::getSM502SchemeColor(1), width, height, [&] {
            std::unique_ptr<InstrumentView> view(make());
            view->paintStaticBackground();
            view->paintStaticForeground();
            view->paintDynamic();
        });
    }

    // The pixels outside the view's rectangle that its passes paint beyond
    // what the frame of a plain view of the same rectangle paints: the view
    // is drawn on the screen cleared to a colour no pass uses.
    int pixelsOutside(const std::function<InstrumentView *()> &make, Instrument &instrument)
    {
        // The screen is cleared to this colour before both drawings, so any pixel a pass paints
        // outside shows as a difference.
        const uint16_t unused = 0x0821;
        clearPage(unused);
        std::unique_ptr<InstrumentView> view(make());
        resetClipRect();
        // The view runs through every paint pass, the update and framebuffer ones included, so any
        // of them reaching outside the rectangle is caught.
        view->paintUpdate();
        view->paintUpdateFramebuffer();
        view->paintStaticBackground();
        view->paintDynamicRecursive();
        view->paintDynamicFramebuffer();
        view->paintStaticForeground();
        const QRect inside(view->getScreenX0(), view->getScreenY0(), view->getWidth(), view->getHeight());
        const QImage drawn = logicalImage(0, 0, screenWidth, screenHeight);
        clearPage(unused);
        // The comparison drawing is a plain InstrumentView of the same rectangle given only
        // paintUpdate, so the frame any view draws around itself is not counted against the page.
        InstrumentView frame(inside.x(), inside.y(), inside.width(), inside.height(), &instrument);
        resetClipRect();
        frame.paintUpdate();
        const QImage framed = logicalImage(0, 0, screenWidth, screenHeight);
        int outside = 0;
        // Only pixels outside the rectangle are compared; each differing one adds a bool's 1, so
        // the result is 0 when the view stays inside.
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x)
                outside += !inside.contains(x, y) && drawn.pixel(x, y) != framed.pixel(x, y);
        }
        return outside;
    }

    SetStatusCyclone m_cyclone;
    Cyclone *m_previousCyclone = nullptr;
    ChannelModeStereo m_stereo;
    std::unique_ptr<AudioGroup> m_group;
};

} // namespace

// Each instrument type must map to its own view class; the unique_ptr deletes each view at the end
// of its expression, after the dynamic_cast has checked its type.
TEST_F(StatusViewsTest, ViewFactoryMakesEachStatusView)
{
    AesEbuStatusInstrument aes(m_group.get());
    SdiInterfaceInstrument sdi(nullptr);
    InfoInstrument info(nullptr);
    HardwareStatusInstrument hardware(nullptr);
    MessageBoxInstrument box(nullptr);
    GlobalKeyboardInstrument keyboard(nullptr);
    TimecodeReaderInstrument reader(nullptr);
    ClockInstrument clock(nullptr);
    ItuChartrecorderInstrument chart(nullptr);
    // The same 300 x 200 rectangle is used for every instrument, so only the instrument decides
    // which view class createView picks.
    auto made = [](Instrument &instrument) {
        return std::unique_ptr<Widget>(instrumentViews.createView(&instrument, 0, 0, 300, 200));
    };
    EXPECT_TRUE(dynamic_cast<AesEbuStatusView *>(made(aes).get()));
    EXPECT_TRUE(dynamic_cast<SdiInterfaceView *>(made(sdi).get()));
    EXPECT_TRUE(dynamic_cast<InfoView *>(made(info).get()));
    EXPECT_TRUE(dynamic_cast<HardwareStatusView *>(made(hardware).get()));
    EXPECT_TRUE(dynamic_cast<MessageBoxView *>(made(box).get()));
    EXPECT_TRUE(dynamic_cast<GlobalKeyboardView *>(made(keyboard).get()));
    EXPECT_TRUE(dynamic_cast<TimecodeReaderView *>(made(reader).get()));
    EXPECT_TRUE(dynamic_cast<ClockView *>(made(clock).get()));
    EXPECT_TRUE(dynamic_cast<ItuChartrecorderView *>(made(chart).get()));
}

TEST_F(StatusViewsTest, SdiInterfaceLinesFollowLockAndFormat)
{
    SdiInterfaceInstrument sdi(nullptr);
    SdiInterfaceView view(0, 0, 150, 150, &sdi);
    // At 150 x 150 the SDI view's unit is 100.
    EXPECT_EQ(view.unit(), 100);
    // An unlocked input gives exactly three lines: the title, the input label and the unlocked
    // notice, with no format or group lines.
    status().sdiLocked = false;
    EXPECT_EQ(texts(view.composeLines(status())),
              std::vector<QByteArray>({"SDI Interface", "Input:", "unlocked"}));
    status().sdiLocked = true;
    status().sdiStatusWord = 30; // a 3G format
    status().sdiGroupPresent[1] = true;
    TextLines lines = view.composeLines(status());
    EXPECT_TRUE(contains(lines, "3G"));
    EXPECT_TRUE(contains(lines, "1080p/60"));
    // With code 30 the page lists eight audio group lines, and exactly one line starts with "Ch
    // 1/2".
    EXPECT_EQ(count(lines, "Audio Signal Grp"), 8);
    EXPECT_EQ(count(lines, "Ch 1/2"), 1);
    status().sdiStatusWord = 0x40 | 52; // no row; upper bits ignored
    lines = view.composeLines(status());
    // The 0x40 code has no format name and the group list drops to four lines.
    EXPECT_EQ(SdiInterfaceView::sdiFormatName(status()), "");
    EXPECT_EQ(count(lines, "Audio Signal Grp"), 4);
    status().sdiStatusWord = 0; // what a board without SDI reports
    EXPECT_EQ(SdiInterfaceView::videoFormatName(status()), "525i/59,94");
    EXPECT_EQ(SdiInterfaceView::sdiFormatName(status()), "SD");
    // With AppDebug set, the raw status word is appended as an eight-digit hex line.
    globalConfig.AppDebug.setValue(true);
    EXPECT_TRUE(contains(view.composeLines(status()), "SDI-Status Word: 0x00000000"));
}

TEST_F(StatusViewsTest, HardwareStatusRowsFrequencyAndPhase)
{
    HardwareStatusInstrument hardware(nullptr);
    // Built at the instrument's own minimum size, where the unit is 100.
    HardwareStatusView view(0, 0, hardware.getMinPixelWidth(), hardware.getMinPixelHeight(), &hardware);
    EXPECT_EQ(view.unit(), 100);
    struct FrequencyCase
    {
        int counter;
        QByteArray text;
    };
    // A counter of 98304000 divided by the rate marks that rate: 2048 for 48 kHz and 2229 for 44.1
    // kHz. 3282 still reads 30k while 3283 reads empty, and so do 0 and the small 300.
    const FrequencyCase frequencies[] = {
        {0, ""}, {2048, "48k"}, {3283, ""}, {3282, "30k"}, {98304000 / 44100, "44k"}, {300, ""}};
    for (const FrequencyCase &c : frequencies)
        EXPECT_EQ(HardwareStatusView::frequencyText(c.counter), c.text) << c.counter;
    // Phase 256 is zero and 0 is -180 deg and -64 UI. At 48000 Hz that is -10.42 us, half of the
    // 20.83 us sample period; a rate of 0 gives -0.00 us.
    EXPECT_EQ(HardwareStatusView::phaseText(256, 48000), " 0.0 deg  ::   0.0 UI ::  0.00 us");
    EXPECT_EQ(HardwareStatusView::phaseText(0, 48000), "-180.0 deg  ::  -64.0 UI :: -10.42 us");
    EXPECT_EQ(HardwareStatusView::phaseText(0, 0), "-180.0 deg  ::  -64.0 UI :: -0.00 us");

    status().sampleRate = 48000;
    // Inputs 0 and 3 are locked with good parity; input 1 is locked without ParityOk and flagged
    // invalid, which the page shows as Err and Inval.
    status().hwStatus[0] = uint8_t(AesStatusLock | AesStatusParityOk);
    status().hwStatus[1] = uint8_t(AesStatusLock | AesStatusInvalid);
    status().hwStatus[3] = uint8_t(AesStatusLock | AesStatusParityOk);
    status().freqCounter[0] = 2048;                 // pair 0: 48 kHz
    // 98304000 / 96000 is 1024, half the 48 kHz counter, and reads "96k".
    status().freqCounter[1] = 98304000 / 96000;     // pair 1: its own 96 kHz
    // Phase 256 reads as zero, " 0.0 deg".
    status().phase[0] = 256;
    const TextLines lines = view.composeLines(status());
    EXPECT_EQ(lines.front().text, "measured samplerate: 48000 Hz");
    EXPECT_TRUE(contains(lines, "48k"));
    EXPECT_TRUE(contains(lines, "96k"));
    EXPECT_TRUE(contains(lines, "Lock"));
    EXPECT_TRUE(contains(lines, "Err"));
    EXPECT_TRUE(contains(lines, "Inval"));
    EXPECT_TRUE(contains(lines, " 0.0 deg")) << "the degrees, where the view has no room for more";
    EXPECT_EQ(count(lines, "Domain: "), 2) << "the AES and S/PDIF inputs, not the analogue";
    EXPECT_LE(count(lines, "Phys.Phase"), 2);
}

TEST_F(StatusViewsTest, AesStatusFontSizesAndPages)
{
    AesEbuStatusInstrument aes(m_group.get());
    struct SizeCase
    {
        int width;
        int height;
        int unit;
    };
    // The unit stays 100 from 200 x 130 up to 480 x 272 and rises to 180 at 800 x 480.
    for (const SizeCase &c : {SizeCase{200, 130, 100}, SizeCase{480, 272, 100},
                              SizeCase{800, 480, 180}}) {
        AesEbuStatusView sized(0, 0, c.width, c.height, &aes);
        EXPECT_EQ(sized.unit(), c.unit) << c.width;
    }
    AesEbuStatusView view(0, 0, 200, 130, &aes);
    // getHwStatusIndex maps a group channel through DomainIndices {0, 1}; channel 2 lies outside
    // the stereo group and gives -1.
    EXPECT_EQ(view.getHwStatusIndex(0), 0);
    EXPECT_EQ(view.getHwStatusIndex(1), 1);
    EXPECT_EQ(view.getHwStatusIndex(2), -1) << "outside the group";
    EXPECT_EQ(view.getStatusIndex(1), 32);

    // Common: every channel's lock, parity and validity, read this frame.
    status().hwStatus[0] = uint8_t(AesStatusLock | AesStatusParityOk);
    // The common page is shown by default. Channel 0 is locked with good parity, while channel 1,
    // with all flags clear, contributes the "---" text; its label "Right" also appears.
    TextLines lines = view.composeLines(status());
    EXPECT_TRUE(contains(lines, "Par:"));
    EXPECT_TRUE(contains(lines, "ok"));
    EXPECT_TRUE(contains(lines, "Valid"));
    EXPECT_TRUE(contains(lines, "---"));
    EXPECT_TRUE(contains(lines, "Right"));

    // Status: a locked channel of zero bytes decodes as consumer format.
    aes.onChannelStatus();
    // updateData is called before composeLines so the decoded page reflects the bytes of this
    // status.
    view.updateData(status());
    lines = view.composeLines(status());
    for (const char *text : {"Consumer", "Audio", "None", "44.1 kHz", "Copyright", "2-Channel",
                             "General", "Don't care", "Level 2"})
        EXPECT_TRUE(contains(lines, text)) << text;
    aes.onNextChannel(); // not locked
    view.updateData(status());
    EXPECT_TRUE(contains(view.composeLines(status()), "Channel data not available"));

    // Binary: the five bytes of the standard mainboard, from the cache.
    aes.onPrevChannel();
    aes.onChannelBinary();
    // Byte 2 is set after the page is chosen, so updateData must take it up. One line reads "AB"
    // and the other four of the five bytes read "00".
    status().statusBytes[2] = 0xAB;
    view.updateData(status());
    lines = view.composeLines(status());
    EXPECT_TRUE(contains(lines, "Byte 0-4 hex:"));
    EXPECT_TRUE(contains(lines, "AB"));
    EXPECT_EQ(count(lines, "00"), 4);

    // Audio without a processor: dots, never a read of a missing processor.
    aes.onAudio();
    lines = view.composeLines(status());
    // The audio page fills six lines with dots.
    EXPECT_EQ(count(lines, "........"), 6);
}

TEST_F(StatusViewsTest, AesStatusWithoutDomainShowsNothing)
{
    // With no domain the group has no inputs. The view composes no lines and maps no channel, and
    // painting it must still return.
    m_group->setDomain(nullptr);
    AesEbuStatusInstrument aes(m_group.get());
    AesEbuStatusView view(0, 0, 200, 130, &aes);
    EXPECT_TRUE(view.composeLines(status()).empty());
    EXPECT_EQ(view.getHwStatusIndex(0), -1);
    view.paintDynamic();
}

TEST_F(StatusViewsTest, AesStatusDecodingTable)
{
    // b is shared by all cases: only bytes 0 to 4 change per case, and the rest stay zero.
    uint8_t b[24] = {};
    struct Case
    {
        uint8_t b0, b1, b2, b3, b4;
        bool sdi;
        const char *label;
        const char *value;
    };
    // Each case sets bytes 0 to 4 and expects one decoded row with that label and value. Bit 0 of
    // byte 0 selects the professional format (0x01, 0x0D, 0x41) or the consumer one (0x00), and
    // the other bytes are read according to it.
    const Case cases[] = {
        {0x01, 0, 0, 0, 0, false, "Mode", "Professional"},
        {0x0D, 0, 0, 0, 0, false, "Emphasis", "50/15us"},
        {0x41, 0, 0, 0, 0x80, false, "Sample Freq", "44.1/1.001 kHz"},
        {0x01, 0, 0, 0, 0x50, false, "Sample Freq", "88.2 kHz"},
        {0x01, 0, 0, 0, 0x90, false, "Sample Freq", "96/1.001 kHz"},
        {0x01, 0x02, 0, 0, 0, false, "Channel Mode", "Stereo"},
        {0x01, 0x0F, 0, 0, 0, false, "Channel Mode", "Reserved"},
        {0x01, 0, 44, 0, 0, false, "Audio Len", "24 bits"},
        {0x01, 0, 4, 0, 0, false, "Audio Len", "Not indicated"},
        {0x00, 0x07, 0, 0, 0, false, "Category", "Reserved"},
        {0x00, 0, 0x35, 0, 0, false, "Channel Num", "C"},
        {0x00, 0, 0x35, 0, 0, false, "Source Num", "5"},
        {0x00, 0, 0, 0xF0, 0, false, "Clock Accuracy", "Reserved"},
    };
    for (const Case &c : cases) {
        b[0] = c.b0;
        b[1] = c.b1;
        b[2] = c.b2;
        b[3] = c.b3;
        b[4] = c.b4;
        bool found = false;
        // decode returns every row for the bytes; a case passes if any one row matches both its
        // label and its value.
        for (const AesEbuStatusView::Decoded &row : AesEbuStatusView::decode(b, c.sdi)) {
            if (row.label == c.label && row.value == c.value)
                found = true;
        }
        EXPECT_TRUE(found) << c.label << " " << c.value;
    }
    // In SDI mode a professional block gives six rows, the last two being bytes 6 to 9 and 10 to
    // 13 as text. "CAM" ends at its zero byte, and "OUT1" fills all four bytes of its field.
    uint8_t sdi[24] = {1, 0, 0, 0, 0, 0, 'C', 'A', 'M', 0, 'O', 'U', 'T', '1'};
    const std::vector<AesEbuStatusView::Decoded> rows = AesEbuStatusView::decode(sdi, true);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[4].value, "CAM");
    EXPECT_EQ(rows[5].value, "OUT1");
}

// The decoded lines of a locked channel, a line step (P = U/10) apart: the
// sample rate stands one step further down on a consumer block and 7/100 U
// on a professional one. The page of the instrument's default size holds
// every line of either format.
TEST_F(StatusViewsTest, AesStatusLinesStandALineApartInsideTheView)
{
    const int width = 211;
    const int height = 216;
    status().hwStatus[0] = uint8_t(AesStatusLock | AesStatusParityOk);
    AesEbuStatusInstrument aes(m_group.get());
    aes.onChannelStatus();
    AesEbuStatusView view(0, 0, width, height, &aes);
    // Label lines stand p = u/10 apart; if u is 100, that is 10 pixels, and the professional
    // sample rate stands 17 below its predecessor.
    const int u = view.unit();
    const int p = u / 10;
    struct Case
    {
        const char *format;
        uint8_t b0;
        int sampleRateGap; // beyond the line step
        int lineCount;
    };
    // The consumer block gives 10 label lines, with an extra step before "Sample Freq"; the
    // professional block gives 16, with an extra 7/100 U there.
    for (const Case &c : {Case{"consumer", 0x00, p, 10}, Case{"professional", 0x01, 7 * u / 100, 16}}) {
        status().statusBytes[0] = c.b0;
        view.updateData(status());
        const TextLines lines = view.composeLines(status());
        // The labels, from "Mode" to the last common line.
        std::vector<TextLine> labels;
        for (const TextLine &line : lines) {
            // Lines are collected from the "Mode" label on, keeping only those in the label column
            // at x = u/20, so values sharing a row are left out.
            if (line.text == "Mode" || !labels.empty()) {
                if (line.x == u / 20)
                    labels.push_back(line);
            }
        }
        ASSERT_EQ(int(labels.size()), c.lineCount) << c.format;
        for (size_t i = 1; i < labels.size(); ++i) {
            const int gap = labels[i].text == "Sample Freq" ? c.sampleRateGap : 0;
            // Every gap is exactly one step, except before "Sample Freq", which adds the case's
            // extra gap.
            EXPECT_EQ(labels[i].y - labels[i - 1].y, p + gap) << c.format << " " << labels[i].text.constData();
        }
        // Every line, label or value, must leave a full line step above the view's bottom edge.
        for (const TextLine &line : lines)
            EXPECT_LE(line.y + p, height) << c.format << " " << line.text.constData() << " below the view";
    }
}

// Every status page draws inside its view at the smallest size its
// instrument allows (the view editor's smallest cells hold at least that
// many pixels), on each mainboard and in both orientations: nothing outside
// the view's rectangle changes beyond its frame. The pages with their
// longest texts and the most lines: the decoded channel status in both
// formats, the raw bytes, the common and audio pages of a 7.1 group, the SDI
// interface of a locked 3G signal with its debug line, the hardware status
// of the digital inputs and the information box. A view below its minimum
// shows as many lines of the notice as its height holds.
TEST_F(StatusViewsTest, EveryPageDrawsInsideItsViewAtTheSmallestAllowedSize)
{
    // A 7.1 group of eight channels reusing domain inputs 0 and 1, so the common and audio pages
    // show their most lines and longest labels.
    ChannelMode71 surround;
    auto wide = std::make_unique<AudioGroup>();
    wide->setDomain(boardControllerInstance.getDomainByName("digital"));
    wide->setChannelMode(&surround);
    wide->DomainIndices = {0, 1, 2, 3, 4, 5, 0, 1};
    wide->UserChannelLabels = QStringList{"Left", "Right", "Centre", "LFE", "Left Surround", "Right Surround",
                                          "Left Back", "Right Back"};
    // All sixteen hardware status entries are locked with good parity, so each page shows its
    // readings rather than the unlocked notice.
    for (int i = 0; i < 16; ++i)
        status().hwStatus[i] = uint8_t(AesStatusLock | AesStatusParityOk);
    status().sdiLocked = true;
    status().sdiStatusWord = 30; // a 3G format: eight group lines
    status().sampleRate = 48000;
    globalConfig.AppDebug.setValue(true);

    using Select = void (AesEbuStatusInstrument::*)();
    const struct
    {
        const char *name;
        Select select;
        bool allChannels;
        uint8_t b0, b1, b2, b4; // the channel-status bytes of the first channel
    } aesPages[] = {
        {"consumer status", &AesEbuStatusInstrument::onChannelStatus, false, 0x00, 0x05, 0xFF, 0x00},
        {"professional status", &AesEbuStatusInstrument::onChannelStatus, false, 0x01, 0x05, 0x00, 0xD8},
        {"binary", &AesEbuStatusInstrument::onChannelBinary, false, 0x01, 0xFF, 0xFF, 0xFF},
        {"common", &AesEbuStatusInstrument::onCommon, true, 0, 0, 0, 0},
        {"audio", &AesEbuStatusInstrument::onAudio, true, 0, 0, 0, 0},
    };
    const struct
    {
        const char *name;
        int type;
    } mainboards[] = {{"standard", 0}, {"SDI", 7}, {"alternative", 1}};
    // Restores the mainboard type when the test leaves, since the loop sets the global for each
    // board.
    const struct KeptMainboard
    {
        int type = mainboardType;
        ~KeptMainboard() { mainboardType = type; }
    } kept;
    // The instrument's minimum size as text, for the failure messages.
    const auto smallest = [](Instrument &instrument) {
        return std::to_string(instrument.getMinPixelWidth()) + " x " + std::to_string(instrument.getMinPixelHeight());
    };
    // Rotation 0 is landscape and 1 portrait, as the messages say.
    for (const int rotation : {0, 1}) {
        setRotation(rotation);
        for (const auto &board : mainboards) {
            mainboardType = board.type;
            const std::string where =
                std::string(rotation == 0 ? "landscape, " : "portrait, ") + board.name + " mainboard, ";
            for (const auto &c : aesPages) {
                // The common and audio pages use the 7.1 group; the per-channel pages use the
                // stereo group.
                AesEbuStatusInstrument aes(c.allChannels ? wide.get() : m_group.get());
                const uint8_t bytes[] = {c.b0, c.b1, c.b2, 0xF3, c.b4};
                // The five bytes are written into the status before the view is made, so its
                // updateData takes them up.
                std::copy(std::begin(bytes), std::end(bytes), status().statusBytes);
                (aes.*c.select)();
                // The view sits at (20, 20) at the instrument's minimum pixel size, leaving screen
                // on every side where a stray pixel would show; it takes its data before
                // pixelsOutside paints it.
                const auto make = [&] {
                    auto *view =
                        new AesEbuStatusView(20, 20, aes.getMinPixelWidth(), aes.getMinPixelHeight(), &aes);
                    view->updateData(status());
                    return view;
                };
                EXPECT_EQ(pixelsOutside(make, aes), 0) << where << "AES3 " << c.name << " page at " << smallest(aes);
            }
            SdiInterfaceInstrument sdi(nullptr);
            const auto makeSdi = [&] {
                return new SdiInterfaceView(20, 20, sdi.getMinPixelWidth(), sdi.getMinPixelHeight(), &sdi);
            };
            EXPECT_EQ(pixelsOutside(makeSdi, sdi), 0) << where << "SDI interface at " << smallest(sdi);
            HardwareStatusInstrument hardware(nullptr);
            EXPECT_EQ(pixelsOutside(
                          [&] {
                              return new HardwareStatusView(20, 20, hardware.getMinPixelWidth(),
                                                            hardware.getMinPixelHeight(), &hardware);
                          },
                          hardware),
                      0)
                << where << "hardware status at " << smallest(hardware);
            InfoInstrument info(nullptr);
            // Building the information view prints output; it is captured around the whole check
            // and discarded.
            testing::internal::CaptureStdout();
            const auto makeInfo = [&] {
                return new InfoView(20, 20, info.getMinPixelWidth(), info.getMinPixelHeight(), &info);
            };
            EXPECT_EQ(pixelsOutside(makeInfo, info), 0) << where << "information box at " << smallest(info);
            testing::internal::GetCapturedStdout();
        }
    }
    AesEbuStatusInstrument aes(m_group.get());
    // Below the minimum, down to 8 pixels high, the view shows only as many lines of the notice as
    // fit, and must still stay inside.
    for (const QSize size : {QSize(150, 35), QSize(150, 25), QSize(150, 15), QSize(100, 8)}) {
        const auto makeSmall = [&] { return new AesEbuStatusView(20, 20, size.width(), size.height(), &aes); };
        EXPECT_EQ(pixelsOutside(makeSmall, aes), 0) << "the notice in " << size.width() << " x " << size.height();
    }
}

TEST_F(StatusViewsTest, TimecodeTextsAndSizes)
{
    TimecodeReaderInstrument reader(nullptr);
    TimecodeReaderView wide(0, 0, 300, 30, &reader);
    // The font is 15 pixels in a 300 x 30 view and 10 in a 100 x 50 one.
    EXPECT_EQ(wide.fontPixelSize(), 15);
    TimecodeReaderView small(0, 0, 100, 50, &reader);
    EXPECT_EQ(small.fontPixelSize(), 10);
    // Words starting with 0xAFAFAF read as not valid.
    const int invalid[3] = {0xAFAFAF, 0, 0};
    EXPECT_EQ(TimecodeReaderView::ltcText(invalid), "LTC not valid !");
    const int words[3] = {0xF112, 0x50300, 0x70104};
    EXPECT_EQ(TimecodeReaderView::ltcText(words), "LTC = 12:53:07.14");
    // clockText formats a wall-clock time; 480 ms reads as frame 12.
    EXPECT_EQ(TimecodeReaderView::clockText(QTime(10, 5, 7, 480)), "LTC = 10:05:07.12");
    // With the flag true, composeText shows the clock text even though the LTC words are invalid.
    EXPECT_EQ(small.composeText(invalid, true, QTime(10, 5, 7, 480)), "LTC = 10:05:07.12");
    reader.TimecodeType.setValue(TimecodeTypeVitc);
    // With the flag false and VITC selected, only the VITC prefix is shown.
    EXPECT_EQ(small.composeText(words, false, QTime()), "VITC = ");
    // No processor: not valid rather than zeros or a warning per frame.
    small.paintDynamic();
}

TEST_F(StatusViewsTest, ClockAndInfoGeometry)
{
    ClockInstrument clock(nullptr);
    // The clock's font is 30 pixels at 190 x 60 and 15 at 100 x 50.
    EXPECT_EQ(ClockView(0, 0, 190, 60, &clock).fontPixelSize(), 30);
    EXPECT_EQ(ClockView(0, 0, 100, 50, &clock).fontPixelSize(), 15);
    InfoInstrument info(nullptr);
    // Constructing an information view prints output, which is captured and discarded.
    testing::internal::CaptureStdout();
    InfoView box(0, 0, 100, 50, &info);
    InfoView narrow(0, 0, 99, 50, &info);
    testing::internal::GetCapturedStdout();
    // At width 100 the margin is 25; one pixel narrower it drops to 12.
    EXPECT_EQ(box.margin(), 25);
    EXPECT_EQ(box.logoHeight(), 35);
    EXPECT_EQ(narrow.margin(), 12);
    // The information box never takes focus, and 100 x 50 is not too small for it.
    EXPECT_FALSE(box.isFocusable());
    EXPECT_FALSE(box.isTooSmall());
    EXPECT_EQ(InfoView::logoFileName(), "../icons/zav-logo.png");
}

TEST_F(StatusViewsTest, MessageBoxLoadsAreLimitedAndOnlyExistingProcessorsAsked)
{
    MessageBoxInstrument box(nullptr);
    MessageBoxView view(0, 0, 300, 100, &box);
    box.m_sm502Last.value = 1000; // beyond the range, as a hand-edited preset may hold
    box.m_atmelLast.value = -5;
    // The out-of-range values are held to the limits: 1000 gives 1200 fills and -5 gives 0 rounds.
    EXPECT_EQ(view.fillCount(), 1200);
    EXPECT_EQ(view.calculationRounds(), 0);
    status().sampleRate = 44100;
    // Everything composeLines prints is captured; an empty capture means no absent processor was
    // queried.
    testing::internal::CaptureStdout();
    const std::vector<MessageBoxView::Line> lines = view.composeLines();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "") << "no processor is asked that does not exist";
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(lines[0].text, "measured samplerate: 44100 Hz");
    EXPECT_TRUE(lines[2].text.startsWith("board 1: "));
    EXPECT_EQ(lines[9].text.left(4), "fps:");
}

TEST_F(StatusViewsTest, GlobalKeyboardButtonsFollowTheKeys)
{
    // The kit is declared before the view, so it is installed when the buttons are made and
    // destroyed after the view.
    RecordingKit kit;
    GlobalKeyboardInstrument keyboard(nullptr);
    GlobalKeyboardView view(0, 0, 80, 200, &keyboard);
    // By default START, STOP and RESET are shown in a column.
    view.repaint();
    EXPECT_EQ(kit.texts, QStringList({"START", "STOP", "RESET"}));
    EXPECT_FALSE(kit.lastRow) << "a column";
    EXPECT_EQ(view.children().size(), 3u);
    kit.texts.clear();
    // Orientation 1 arranges the buttons in a row. Enabling key 5 adds "KEY 6", a one-based label,
    // and hiding key 0 removes START.
    keyboard.setOrientation(1);
    keyboard.key(5)->m_buttonEnabled.setValue(true);
    keyboard.key(0)->m_globalButtonVisible.setValue(false);
    view.repaint();
    EXPECT_EQ(kit.texts, QStringList({"STOP", "RESET", "KEY 6"}));
    EXPECT_TRUE(kit.lastRow);
    // With all ten keys hidden, a repaint leaves the view without buttons.
    for (int i = 0; i < 10; ++i)
        keyboard.key(i)->m_globalButtonVisible.setValue(false);
    view.repaint();
    EXPECT_TRUE(view.children().empty());
}

// Every line of the hardware status ends inside the view: the phase column
// keeps the readings that fit, degrees first.
TEST_F(StatusViewsTest, HardwareStatusLinesEndInsideTheView)
{
    status().sampleRate = 48000;
    status().hwStatus[1] = uint8_t(AesStatusLock | AesStatusParityOk);
    // Phase 200 reads -39.4 deg, since (200 - 256) x 180/256 = -39.375. It also reads -14.0 UI, or
    // -2.28 us at 48 kHz.
    status().phase[0] = 200;
    HardwareStatusInstrument hardware(nullptr);
    const struct
    {
        int width;
        int height;
        const char *phase;
    } cases[] = {
        {272, 272, "-39.4 deg"},
        {320, 150, "-39.4 deg  ::  -14.0 UI"},
        {360, 150, "-39.4 deg  ::  -14.0 UI :: -2.28 us"},
    };
    for (const auto &c : cases) {
        HardwareStatusView view(0, 0, c.width, c.height, &hardware);
        // The font is needed to measure each line's width.
        ASSERT_NE(view.font(), nullptr);
        bool phaseShown = false;
        for (const TextLine &line : view.composeLines(status())) {
            // Each line's right end, x plus its measured width, must not pass the view's width.
            EXPECT_LE(line.x + view.font()->getTextWidth(line.text.constData()), c.width)
                << c.width << ": " << line.text.constData();
            phaseShown = phaseShown || line.text == c.phase;
        }
        EXPECT_TRUE(phaseShown) << c.width;
    }
}

TEST_F(StatusViewsTest, PicturesOfTheStatusPages)
{
    // One status serves every picture: SDI code 12 with group 0 present, inputs 0 and 1 locked, 48
    // kHz and phase 200.
    status().sampleRate = 48000;
    status().sdiLocked = true;
    status().sdiStatusWord = 12;
    status().sdiGroupPresent[0] = true;
    status().hwStatus[0] = uint8_t(AesStatusLock | AesStatusParityOk);
    status().hwStatus[1] = uint8_t(AesStatusLock | AesStatusParityOk);
    status().freqCounter[0] = 2048;
    status().phase[0] = 200;
    SdiInterfaceInstrument sdi(nullptr);
    // render checks that every rotation draws the same picture before it is compared with the
    // stored one.
    EXPECT_TRUE(matchesReference(
        render([&] { return new SdiInterfaceView(0, 0, 230, 240, &sdi); }, 230, 240),
        reference("sdiinterface")));
    HardwareStatusInstrument hardware(nullptr);
    EXPECT_TRUE(matchesReference(
        render([&] { return new HardwareStatusView(0, 0, 272, 272, &hardware); }, 272, 272),
        reference("hardwarestatus")));
    AesEbuStatusInstrument aes(m_group.get());
    EXPECT_TRUE(matchesReference(
        render([&] { return new AesEbuStatusView(0, 0, 211, 216, &aes); }, 211, 216),
        reference("aesstatus-common")));
    // onChannelStatus switches to the decoded page; the status byte is set next and taken up by
    // each view's updateData.
    aes.onChannelStatus();
    status().statusBytes[0] = 0x85; // professional, 48 kHz, no emphasis
    EXPECT_TRUE(matchesReference(
        render(
            [&] {
                auto *view = new AesEbuStatusView(0, 0, 211, 216, &aes);
                view->updateData(status());
                return view;
            },
            211, 216),
        reference("aesstatus-status")));
    // The landscape unit's smallest view: the decoded rows in two columns
    // (wider than a portrait screen, so drawn in the landscape rotations).
    QImage twoColumns;
    // Rotations 0 and 2 are both landscape and must draw the same 370 x 132 picture.
    for (const int rotation : {0, 2}) {
        setRotation(rotation);
        // The page is cleared before each rotation, so the second image holds nothing left over
        // from the first.
        clearPage(ConfigManager::getSM502SchemeColor(1));
        AesEbuStatusView view(0, 0, 370, 132, &aes);
        view.updateData(status());
        view.paintDynamic();
        const QImage image = logicalImage(0, 0, 370, 132);
        // The first rotation's image is kept, and the second must equal it.
        EXPECT_TRUE(twoColumns.isNull() || image == twoColumns) << "rotation " << rotation;
        twoColumns = image;
    }
    EXPECT_TRUE(matchesReference(twoColumns, reference("aesstatus-status-twocolumns")));
    TimecodeReaderInstrument reader(nullptr);
    EXPECT_TRUE(matchesReference(
        render([&] { return new TimecodeReaderView(0, 0, 150, 50, &reader); }, 150, 50),
        reference("timecodereader")));
    ItuChartrecorderInstrument chart(nullptr);
    EXPECT_TRUE(matchesReference(
        render([&] { return new ItuChartrecorderView(0, 0, 200, 100, &chart); }, 200, 100),
        reference("ituchartrecorder")));
}

// End to end on the simulated board: the AK4113 receivers of the standard
// mainboard report lock, parity and validity, which the AES3 status page and
// the hardware status page show.
TEST_F(StatusViewsTest, ReceiversOfTheSimulatedBoardReachTheStatusPages)
{
    // The receivers' device is opened before the masks change, and the test stops there if it
    // can't be.
    ASSERT_TRUE(Hardware::instance().receiverDevice().open());
    // The current masks are saved and put back at the end, since they are globals that other tests
    // read.
    const int masks[4] = {AesStatusLock, AesStatusSignal, AesStatusParityOk, AesStatusInvalid};
    // The masks of the mainboards without an FPGA, as start-up sets them.
    AesStatusLock = 0x10;
    AesStatusSignal = 0x02;
    AesStatusParityOk = 0x01;
    AesStatusInvalid = 0x08;
    testing::internal::CaptureStdout();
    // Creating the board's FPGA object and updating it print output, which is captured and
    // discarded.
    auto cyclone = std::make_unique<CycloneUCorvane>();
    cycloneInstance = cyclone.get();
    auto &receivers = *board().deviceAs<SimAk4113>("/dev/spi_akm4113");
    receivers.setReg(2, 7, 0x19); // receiver 2: unlocked, invalid, parity error
    // update reads the simulated receivers into the FPGA object's status.
    cyclone->update();
    testing::internal::GetCapturedStdout();
    // The stereo group reads domain inputs 0 and 4. One channel shows "ok" and "Valid", while the
    // unlocked one gives both "---" texts.
    m_group->DomainIndices = {0, 4};
    AesEbuStatusInstrument aes(m_group.get());
    AesEbuStatusView view(0, 0, 211, 216, &aes);
    // A local status taken from the board's FPGA object, not the fixture's.
    CycloneStatus status;
    cycloneInstance->takeStatus(&status);
    const TextLines lines = view.composeLines(status);
    EXPECT_EQ(count(lines, "ok"), 1);
    EXPECT_EQ(count(lines, "Valid"), 1);
    EXPECT_EQ(count(lines, "---"), 2) << "the unlocked input 3a";
    HardwareStatusInstrument hardware(nullptr);
    HardwareStatusView page(0, 0, 272, 272, &hardware);
    // The hardware page reports at least four locked inputs.
    EXPECT_GE(count(page.composeLines(status), "Lock"), 4);
    // The fixture's FPGA object is put back before the board's is destroyed, so cycloneInstance
    // never points at a destroyed object.
    cycloneInstance = &m_cyclone;
    cyclone.reset();
    AesStatusLock = masks[0];
    AesStatusSignal = masks[1];
    AesStatusParityOk = masks[2];
    AesStatusInvalid = masks[3];
}

// The view editor sizes an item in whole raster cells, from the fewest its
// instrument allows up to the whole raster, on the landscape and the
// portrait unit, with the control bar up for good or popping up and the
// group titles permanent or not. At every view size that gives, the SDI
// interface page shows (it is not too small) and each of its texts lies
// inside the view: the lines of every format code with every group
// present, with and without the debug line.
TEST_F(StatusViewsTest, SdiInterfaceTextsStayInsideAtEverySizeTheViewEditorAllows)
{
    SdiInterfaceInstrument sdi(nullptr);
    // Restores the grid globals when the test leaves, since it points them at its own arrays.
    const struct KeptGrid
    {
        int columns = gridColumns, rows = gridRows;
        int *widths = gridColumnWidths, *heights = gridRowHeights;
        ~KeptGrid()
        {
            gridColumns = columns;
            gridRows = rows;
            gridColumnWidths = widths;
            gridRowHeights = heights;
        }
    } kept;
    // Each array holds 32 cells, the largest column or row count of the two units.
    std::vector<int> columnCells(32), rowCells(32);
    gridColumnWidths = columnCells.data();
    gridRowHeights = rowCells.data();
    const struct
    {
        int rotation, columns, rows;
    } units[] = {{0, 32, 18}, {1, 18, 32}};
    std::set<std::pair<int, int>> sizes;
    for (const auto &unit : units) {
        setRotation(unit.rotation);
        gridColumns = unit.columns;
        gridRows = unit.rows;
        // The control bar and group title modes change the space the grid has, so
        // calculateGridCells is called again for each combination.
        for (const ControlbarMode bar : {ControlbarModePermanent, ControlbarModeTemp}) {
            for (const GroupTitleMode title : {GroupTitleModePermanent, GroupTitleModeTemp}) {
                globalConfig.ControlbarMode.setValue(bar);
                globalConfig.GroupTitleMode.setValue(title);
                MeasuringScreen::calculateGridCells();
                // Every span from the instrument's minimum to the whole raster, in both
                // directions.
                for (int w = sdi.getMinRasterWidth(); w <= gridColumns; ++w) {
                    for (int h = sdi.getMinRasterHeight(); h <= gridRows; ++h) {
                        // The narrowest and the widest cells of that many.
                        for (const QPoint at : {QPoint(0, 0), QPoint(gridColumns - w, gridRows - h)}) {
                            sdi.RasterX0.value = at.x();
                            sdi.RasterY0.value = at.y();
                            sdi.RasterWidth.value = w;
                            sdi.RasterHeight.value = h;
                            // viewRect turns the raster placement into pixels; the set drops sizes
                            // that repeat.
                            const QRect rect = InstrumentRaster::viewRect(sdi);
                            sizes.insert({rect.width(), rect.height()});
                        }
                    }
                }
            }
        }
    }
    // More than 100 distinct sizes show that the sweep really varied the placements.
    ASSERT_GT(sizes.size(), 100u);
    setRotation(0);
    for (const auto &size : sizes) {
        const std::string at = std::to_string(size.first) + " x " + std::to_string(size.second);
        SdiInterfaceView view(0, 0, size.first, size.second, &sdi);
        ASSERT_NE(view.font(), nullptr);
        // No size the editor allows may leave the view too small to show its page.
        EXPECT_FALSE(view.isTooSmall()) << at;
        const QRect inside(0, 0, size.first, size.second);
        for (const bool debug : {false, true}) {
            globalConfig.AppDebug.setValue(debug);
            // All 64 codes with every group present give the most and longest lines, once without
            // and once with the debug line.
            for (int code = 0; code < 64; ++code) {
                status().sdiLocked = true;
                status().sdiStatusWord = code;
                std::fill(std::begin(status().sdiGroupPresent), std::end(status().sdiGroupPresent), true);
                for (const TextLine &line : view.composeLines(status())) {
                    // A text's box runs from its position across its measured width and one line
                    // height, and must lie wholly inside the view.
                    const QRect text(line.x, line.y, view.font()->getTextWidth(line.text.constData()),
                                     view.font()->lineHeight());
                    EXPECT_TRUE(inside.contains(text)) << at << ": \"" << line.text.constData() << "\" at "
                                                       << text.x() << ", " << text.y() << " to " << text.right()
                                                       << ", " << text.bottom();
                }
            }
        }
    }
}

// Every character of the three status pages' texts has a glyph in their
// font: the decoded channel status of every value of every byte in both
// formats, every page of the AES3 status, the SDI interface of every format
// and the hardware status of the AES3 and the SDI inputs; in English and
// in German. (The origin and destination of an SDI channel status, bytes 6
// to 13, are the signal's own characters, not the page's.)
TEST_F(StatusViewsTest, EveryCharacterOfTheStatusPagesHasAGlyph)
{
    // The status font at size 10, the one whose glyphs are checked.
    const std::unique_ptr<VramGlyphFont> font(createStatusFont(10));
    // emplace keeps the first text found for a character, so each missing one is reported once
    // with an example.
    std::map<char, QByteArray> missing; // a character and a text it stands in
    const auto take = [&](const QByteArray &text) {
        for (const char c : text) {
            // The cast keeps characters above 127 from becoming negative glyph indices.
            if (!font->glyph(static_cast<unsigned char>(c)))
                missing.emplace(c, text);
        }
    };
    const auto takeLines = [&](const TextLines &lines) {
        for (const TextLine &line : lines)
            take(line.text);
    };
    for (const bool sdi : {false, true}) {
        for (const uint8_t format : {0x00, 0x01}) {
            for (int byte = 0; byte < 24; ++byte) {
                // In SDI mode bytes 6 to 13 are skipped, as their characters come from the signal.
                if (sdi && byte >= 6 && byte < 14)
                    continue;
                for (int value = 0; value < 256; ++value) {
                    // Every byte is zero except byte 0, which carries the format.
                    uint8_t bytes[24] = {format};
                    // In byte 0, bit 0 keeps the format while the other bits take every value;
                    // e.g. 0xFF under the consumer format gives 0xFE.
                    bytes[byte] = uint8_t(byte == 0 ? (value & ~1) | format : value);
                    for (const AesEbuStatusView::Decoded &row : AesEbuStatusView::decode(bytes, sdi)) {
                        take(row.label);
                        take(row.value);
                    }
                }
            }
        }
    }
    for (int i = 0; i < 2; ++i)
        status().hwStatus[i] = uint8_t(AesStatusLock | AesStatusParityOk | (i ? AesStatusInvalid : 0));
    status().hwStatus[3] = uint8_t(AesStatusLock);
    status().sampleRate = 48000;
    status().freqCounter[0] = 2048;
    status().phase[0] = 200;
    status().sdiGroupPresent[0] = true;
    globalConfig.AppDebug.setValue(true);
    QTranslator german;
    // The German translation is loaded from the build directory; the test stops if it isn't there.
    ASSERT_TRUE(german.load(QStringLiteral(TEST_BINARY_DIR "/language/de/instruments")));
    for (const bool inGerman : {false, true}) {
        // The first pass runs in English; the translator is removed at the end of each pass, so
        // later tests run untranslated.
        if (inGerman)
            QCoreApplication::installTranslator(&german);
        AesEbuStatusInstrument aes(m_group.get());
        AesEbuStatusView view(0, 0, 211, 216, &aes);
        using Select = void (AesEbuStatusInstrument::*)();
        // Each of the five pages is composed for both channels, with onNextChannel advancing in
        // the loop's increment.
        for (const Select page : {&AesEbuStatusInstrument::onCommon, &AesEbuStatusInstrument::onChannelStatus,
                                  &AesEbuStatusInstrument::onChannelBinary, &AesEbuStatusInstrument::onAudio,
                                  &AesEbuStatusInstrument::onActive}) {
            (aes.*page)();
            for (int channel = 0; channel < 2; ++channel, aes.onNextChannel()) {
                view.updateData(status());
                takeLines(view.composeLines(status()));
            }
        }
        SdiInterfaceInstrument sdi(nullptr);
        SdiInterfaceView sdiView(0, 0, 230, 240, &sdi);
        // Every code, unlocked and locked, so both the notice and every format text are checked.
        for (const bool locked : {false, true}) {
            status().sdiLocked = locked;
            for (int code = 0; code < 64; ++code) {
                status().sdiStatusWord = code;
                takeLines(sdiView.composeLines(status()));
            }
        }
        HardwareStatusInstrument hardware(nullptr);
        HardwareStatusView hardwareView(0, 0, 360, 250, &hardware);
        takeLines(hardwareView.composeLines(status()));
        // onSdiGroup12 switches the hardware page to the SDI inputs, whose texts are checked too.
        hardware.onSdiGroup12();
        takeLines(hardwareView.composeLines(status()));
        QCoreApplication::removeTranslator(&german);
    }
    // One failure per missing character, quoting a text it appears in.
    for (const auto &entry : missing)
        ADD_FAILURE() << "no glyph for '" << entry.first << "' in \"" << entry.second.constData() << "\"";
}
