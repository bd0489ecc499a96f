/*
 * Exercises the vectorscope and real-time analyser views. It covers geometry, plotting of packed
 * point words, label and header fitting, bar heights read from analyser band words, scale reuse,
 * the peak-reset binding, view lifetime and reference pictures in every rotation. The fixture
 * builds an AudioGroup with a channel mode and places both instruments on it; useMode rebuilds all
 * three for another mode. feedBands writes band values into an RtaDsp's data buffer at its
 * RtaRxRtaData command offset and hands that processor to the RTA instrument, which the view then
 * reads while painting.
 */
#include "shippedscales.h"
#include "tests/instrumentview/viewfixture.h"

#include "application/initalldefines.h"
#include "config/channelmode/channelmode51.h"
#include "config/channelmode/channelmodestereo.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/instrumentgroupanswers.h"
#include "config/meterscalemanager.h"
#include "dsp/rtadsp.h"
#include "instrument/instrumentviewfactory.h"
#include "instrument/rtainstrument.h"
#include "instrument/vectorscopeinstrument.h"
#include "instrumentview/instrumentviews.h"
#include "instrumentview/rtaview.h"
#include "instrumentview/scaleview.h"
#include "instrumentview/vectorscopeview.h"
#include "support/referenceimage.h"
#include "view/fastfont.h"
#include "view/widgetpointer.h"


#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A point word of trace t at an offset from the centre.
uint32_t point(int h, int v, int t = 0)
{
    // Bit 0 holds the trace, bits 1 to 11 the horizontal offset and bits 13 to 23 the vertical
    // one. Each offset is masked to 11 bits, so negatives become two's complement within the
    // field. Example: point(-20, 20, 1) has h field 2028, giving 4056, and v field 20, giving
    // 163840; with trace 1 the word is 167897.
    return (uint32_t(v & 0x7FF) << 13) | (uint32_t(h & 0x7FF) << 1) | uint32_t(t);
}

class AnalyserViewTest : public ViewFixture
{
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        // The shipped scales must be loaded before any RtaView is built: the views below resolve
        // their scale by name, such as "Rta9dB".
        initAllDefines();
        loadShippedScales();
        globalConfig.GroupTitleMode.setValue(GroupTitleModeTemp);
        // Demo stays off by default because it doubles bar heights, as the last part of the
        // bar-height test shows.
        globalConfig.Demo.value = false;
        // Units shown, as on a unit with its default settings.
        m_units = globalConfig.UnitsEnabled.value;
        globalConfig.UnitsEnabled.value = true;
        InstrumentGroupQueries::install(&instrumentGroupAnswers);
        useMode(&m_stereo);
    }
    void TearDown() override
    {
        globalConfig.UnitsEnabled.value = m_units;
        // Instruments go before the group, since each was constructed on m_group's raw pointer.
        m_rta.reset();
        m_scope.reset();
        m_group.reset();
        InstrumentGroupQueries::install(nullptr);
        Dsp::setLatestFrame(0);
        ViewFixture::TearDown();
    }
    void useMode(ChannelMode *mode)
    {
        // The instruments are dropped before m_group is replaced, because they point at the old
        // group.
        m_rta.reset();
        m_scope.reset();
        m_group = std::make_unique<AudioGroup>();
        m_group->setChannelMode(mode);
        // One domain index per channel, numbered from 0, so every channel of the new mode is
        // mapped.
        m_group->DomainIndices.clear();
        for (int i = 0; i < mode->getChannelCount(); ++i)
            m_group->DomainIndices.push_back(i);
        m_scope = std::make_unique<VectorscopeInstrument>(m_group.get());
        m_rta = std::make_unique<RtaInstrument>(m_group.get());
    }
    // An analyser processor whose latest frame holds the band words.
    void feedBands(const std::vector<int> &bands)
    {
        // The processor is made once per test and reused by later calls, with its task list set up
        // before any command offset is read.
        if (!m_processor) {
            m_processor = std::make_unique<RtaDsp>(0, 1);
            m_processor->initTasklist();
        }
        Dsp::setLatestFrame(0);
        int *row = m_processor->dataBuffer() + m_processor->command(RtaDsp::RtaRxRtaData).offset;
        // At most RtaView::MaxBars bands are copied. Because the buffer is reused, entries beyond
        // a shorter vector keep what an earlier call wrote.
        for (size_t band = 0; band < bands.size() && band < RtaView::MaxBars; ++band)
            row[band] = bands[band];
        m_rta->setRtaDsp(m_processor.get());
    }
    static void paintAll(InstrumentView &view)
    {
        // Static foreground is painted last, so scale lines lie over the dynamic bars, as on the
        // device.
        view.paintUpdate();
        view.paintStaticBackground();
        view.paintDynamic();
        view.paintStaticForeground();
    }
    // The same picture as the user sees it in every rotation; the first.
    template <class Paint>
    QImage sameInEveryRotation(const char *name, Paint paint)
    {
        // Each rotation is drawn on a 272 x 272 area cleared to scheme colour 1, with the views'
        // log output swallowed.
        return pictureInEveryRotation(ConfigManager::getSM502SchemeColor(1), 272, 272, [&] {
            testing::internal::CaptureStdout();
            paint();
            testing::internal::GetCapturedStdout();
        }, name);
    }

    bool m_units = false;
    ChannelModeStereo m_stereo;
    ChannelMode51 m_fiveOne;
    std::unique_ptr<AudioGroup> m_group;
    std::unique_ptr<VectorscopeInstrument> m_scope;
    std::unique_ptr<RtaInstrument> m_rta;
    std::unique_ptr<RtaDsp> m_processor;
};

TEST_F(AnalyserViewTest, VectorscopeGeometryAndGridSpacing)
{
    struct Case
    {
        int width;
        int height;
        int radius;
        int spacing;
        bool bigDots;
    };
    // With the default grid line, size alone picks radius, spacing and dot size. For example, 300
    // x 300 gives radius 126, spacing 10 and big dots, while 90 x 90 gives radius 30 and spacing
    // 4.
    const Case cases[] = {
        {200, 120, 45, 4, false}, {300, 300, 126, 10, true}, {90, 90, 30, 4, false}, {240, 200, 84, 6, false},
    };
    for (const Case &c : cases) {
        VectorscopeView view(0, 0, c.width, c.height, m_scope.get());
        EXPECT_EQ(view.radius(), c.radius) << c.width << "x" << c.height;
        EXPECT_EQ(view.gridSpacing(), c.spacing) << c.width << "x" << c.height;
        EXPECT_EQ(view.bigDots(), c.bigDots) << c.width << "x" << c.height;
    }
    // A Normal grid line at the same 300 x 300 size drops spacing to 1 and turns big dots off.
    m_scope->GridLine.setValue(VectorscopeGridLineNormal);
    VectorscopeView coarse(0, 0, 300, 300, m_scope.get());
    EXPECT_EQ(coarse.gridSpacing(), 1);
    EXPECT_FALSE(coarse.bigDots());
}

TEST_F(AnalyserViewTest, VectorscopePointsPairUpPerTraceAndStayInsideTheView)
{
    // Any fill distinct from the ink works; pixels the plot leaves alone keep it.
    const uint16_t background = 0x1234;
    const uint16_t ink = ConfigManager::getSM502InstrumentColor(m_scope->WaveformColorIndex.value);
    clearPage(background);
    VectorscopeView view(20, 20, 200, 200, m_scope.get());
    const int cx = view.centreX();
    const int cy = view.centreY();
    // Trace 0 goes to (40, 0) and then (40, -40); trace 1, in between, to
    // (-20, 20). A "no point" word is skipped.
    const uint32_t words[] = {point(40, 0), VectorscopeView::NoPoint, point(-20, 20, 1), point(40, -40)};
    view.plotPoints(words, 4, 0, 1);
    // The first pair of each trace starts at the centre: the centre and the
    // midpoint (20, 0); then (40, 0) and (40, -20). Trace 1: centre and
    // (-10, 10). The last points wait for the next block.
    for (const QPoint &p : {QPoint(0, 0), QPoint(20, 0), QPoint(40, 0), QPoint(40, -20), QPoint(-10, 10)})
        EXPECT_EQ(pixel(cx + p.x(), cy + p.y()), ink) << p.x() << "," << p.y();
    EXPECT_EQ(pixel(cx + 40, cy - 40), background);
    EXPECT_EQ(pixel(cx - 20, cy + 20), background);
    const uint32_t next[] = {point(40, -40)};
    // The held last point (40, -40) is drawn once the next block arrives; its midpoint with itself
    // is the same pixel.
    view.plotPoints(next, 1, 0, 1);
    EXPECT_EQ(pixel(cx + 40, cy - 40), ink);

    // Far outside: nothing is drawn outside the view's rectangle.
    clearPage(background);
    const uint32_t far[] = {point(1000, 1000), point(1000, 1000), point(-1000, -1000), point(-1000, -1000)};
    view.plotPoints(far, 4, 0, 1);
    // Every pixel of the 272 x 272 page outside the 200 x 200 rectangle at (20, 20) is checked, so
    // clipping must hold on all four sides.
    for (int y = 0; y < 272; ++y) {
        for (int x = 0; x < 272; ++x) {
            if (x < 20 || x >= 220 || y < 20 || y >= 220) {
                ASSERT_EQ(pixel(x, y), background) << x << "," << y;
            }
        }
    }
}

TEST_F(AnalyserViewTest, VectorscopeWithoutProcessorDrawsAnEmptyScope)
{
    // No processor is set here, so paintDynamic has nothing to plot and must leave the painted
    // background exactly as it was.
    VectorscopeView view(10, 10, 200, 200, m_scope.get());
    clearPage(0);
    view.paintStaticBackground();
    const QImage before = logicalImage(0, 0, 272, 272);
    view.paintDynamic();
    EXPECT_TRUE(logicalImage(0, 0, 272, 272) == before);
}

TEST_F(AnalyserViewTest, VectorscopePictures)
{
    struct Case
    {
        VectorscopeGridType type;
        VectorscopeGridLine line;
        VectorscopeChannelMode channels;
        bool surround;
        const char *name;
    };
    const Case cases[] = {
        {VectorscopeGridTypeLR, VectorscopeGridLineFine, VectorscopeChannelMode2, false, "vectorscope-lr"},
        {VectorscopeGridTypeMS, VectorscopeGridLineNormal, VectorscopeChannelMode2, false, "vectorscope-ms"},
        {VectorscopeGridTypeLR, VectorscopeGridLineFine, VectorscopeChannelMode4, true, "vectorscope-4ch"},
    };
    // An ellipse of trace 0 and a line of trace 1.
    std::vector<uint32_t> words;
    // Two hundred words per trace, interleaved. Trace 0 is an ellipse with radii 60 and 30. Trace
    // 1 runs from (-25, 25) to (24, -24), each step repeated four times by the integer division.
    for (int i = 0; i < 200; ++i) {
        const double a = 2 * M_PI * i / 200;
        words.push_back(point(int(std::lround(60 * std::cos(a))), int(std::lround(30 * std::sin(a)))));
        words.push_back(point(i / 4 - 25, -(i / 4 - 25), 1));
    }
    for (const Case &c : cases) {
        // The four-channel case needs a surround group, so it switches to 5.1 before setting
        // ChannelMode4.
        useMode(c.surround ? static_cast<ChannelMode *>(&m_fiveOne) : &m_stereo);
        m_scope->GridType.setValue(c.type);
        m_scope->GridLine.setValue(c.line);
        m_scope->ChannelMode.setValue(c.channels);
        const QImage image = sameInEveryRotation(c.name, [&] {
            VectorscopeView view(10, 20, 250, 240, m_scope.get());
            paintAll(view);
            view.plotPoints(words.data(), int(words.size()), 0, 1);
        });
        EXPECT_TRUE(matchesReference(image, reference(c.name)));
    }
}

TEST_F(AnalyserViewTest, RtaBarCountsAndLabels)
{
    struct Case
    {
        RtaFilter filter;
        bool highpass;
        RtaRange range;
        int bars;
        int first;
        int lastLabelBar;
        const char *lastLabel;
    };
    // Highpass adds one bar, labelled "H", at the right end. Third-octave with highpass gives 32
    // bars and its last label on bar 31; without highpass it gives 31 bars and "16k" on bar 29.
    // The LF range tops out at "4k".
    const Case cases[] = {
        {RtaFilter_1_3, true, RtaRangeNorm, 32, 31, 31, "H"},
        {RtaFilter_1_3, false, RtaRangeNorm, 31, 31, 29, "16k"},
        {RtaFilter_1_6, false, RtaRangeNorm, 61, 61, 58, "16k"},
        {RtaFilter_1_6, true, RtaRangeNorm, 62, 61, 61, "H"},
        {RtaFilter_1_3, true, RtaRangeLF, 31, 31, 29, "4k"},
    };
    for (const Case &c : cases) {
        m_rta->Filter.setValue(c.filter);
        m_rta->HighpassFilter.value = c.highpass;
        m_rta->Range.setValue(c.range);
        RtaView view(0, 0, 300, 200, m_rta.get());
        EXPECT_EQ(view.barCount(), c.bars);
        EXPECT_EQ(view.firstBandIndex(), c.first);
        EXPECT_STREQ(view.labelOf(c.lastLabelBar), c.lastLabel);
        // labelOf returns null one past the last bar.
        EXPECT_EQ(view.labelOf(c.bars), nullptr);
    }
    // The LFE alone selected: no bar above 20 kHz.
    useMode(&m_fiveOne);
    m_rta->InputIndex.value = 8;
    RtaView lfe(0, 0, 300, 200, m_rta.get());
    EXPECT_EQ(lfe.barCount(), 31);
}

TEST_F(AnalyserViewTest, RtaBarsHeightsOverPartAndPeaks)
{
    m_rta->HighpassFilter.value = false;
    RtaView view(10, 10, 250, 200, m_rta.get());
    ASSERT_NE(view.scale(), nullptr);
    EXPECT_EQ(view.scale()->getName(), QLatin1String("Rta9dB"));
    clearPage(0);
    view.paintStaticBackground();
    view.paintStaticForeground();
    const int h = view.barAreaHeight();
    const int base = view.baseLine();
    // referencePosition is in thousandths of the bar area, so 1000 maps to the full height h.
    const int reference = view.referencePosition() * h / 1000;
    // Full scale in band 31 (the leftmost bar), half scale in band 17 (the
    // 1 kHz bar), above-full-scale flags cleared.
    std::vector<int> bands(62, 0);
    // 8388607 is 2^23 - 1, the largest band value, and 4194304 is 2^22, half of it.
    bands[31] = 8388607;
    // The top byte set here leaves the height unchanged: the expected peak below uses only the
    // lower value.
    bands[17] = 0xFF000000 | 4194304;
    feedBands(bands);
    view.paintDynamic();
    // Bars run from band 31 on the left downward, so bar index = 31 - band. A band holding zero
    // still reports a peak of 1.
    EXPECT_EQ(view.peak(0), h);
    EXPECT_EQ(view.peak(31 - 17), int(float(h) * 4194304.0f / 8388607.0f));
    EXPECT_EQ(view.peak(1), 1);
    const uint16_t normal = ConfigManager::getSM502InstrumentColor(m_rta->BarNormalColorIndex.value);
    const uint16_t over = ConfigManager::getSM502InstrumentColor(m_rta->BarOverColorIndex.value);
    const int x0 = 10 + view.leftMargin() + 1;
    // The column just right of the left margin is bar 0; one row above the baseline it is drawn in
    // the normal colour.
    EXPECT_EQ(pixel(x0, base - 1), normal);
    // The shipped scales put the reference at full scale: no over part.
    EXPECT_EQ(reference, h);
    EXPECT_EQ(pixel(x0, base + 2 - h), normal);
    EXPECT_NE(pixel(x0, base + 2 - h), over);
    // Held: the bars keep their last values.
    m_rta->displayHoldAction()->m_toggleState = true;
    // While the hold toggle is on, getRtaData returns the values held before this zeroed frame;
    // releasing it returns the live zero.
    feedBands(std::vector<int>(62, 0));
    EXPECT_EQ(view.getRtaData(31), 8388607);
    m_rta->displayHoldAction()->m_toggleState = false;
    EXPECT_EQ(view.getRtaData(31), 0);

    // Demo doubles: half scale fills the bar area.
    globalConfig.Demo.value = true;
    bands.assign(62, 0);
    bands[20] = 4194304;
    feedBands(bands);
    // Peaks are reset so the full-height peaks from above can't hide the result. Under Demo, half
    // scale (4194304) reaches h.
    view.resetPeakHold();
    view.paintDynamic();
    EXPECT_EQ(view.peak(31 - 20), h);
    globalConfig.Demo.value = false;
}

// However narrow the view, the frequency labels keep apart and the last one
// stays, and the header ends inside the view.
TEST_F(AnalyserViewTest, RtaLabelsAndHeaderFitTheView)
{
    ASSERT_NE(fastFont10, nullptr);
    const struct
    {
        RtaFilter filter;
        bool highpass;
        int width;
        const char *last;
    } cases[] = {
        {RtaFilter_1_3, true, 180, "H"},  {RtaFilter_1_3, true, 250, "H"},  {RtaFilter_1_3, false, 250, "16k"},
        {RtaFilter_1_6, true, 250, "H"},  {RtaFilter_1_3, true, 460, "H"},  {RtaFilter_1_6, false, 460, "16k"},
    };
    m_rta->WeightingFilter.setValue(RtaWeightingFilterAwt);
    for (const auto &c : cases) {
        m_rta->Filter.setValue(c.filter);
        m_rta->HighpassFilter.value = c.highpass;
        RtaView view(10, 20, c.width, 200, m_rta.get());
        const std::vector<RtaView::PlacedLabel> labels = view.placedLabels();
        // Labels come ordered left to right; each must end before the next begins, even at 180
        // pixels wide.
        ASSERT_GE(labels.size(), 4u) << c.width;
        EXPECT_STREQ(labels.back().text, c.last) << c.width;
        for (size_t k = 0; k + 1 < labels.size(); ++k)
            EXPECT_LT(labels[k].right, labels[k + 1].left) << c.width << " " << labels[k].text << labels[k + 1].text;
        EXPECT_LE(labels.back().right, 10 + c.width) << c.width;
        const QByteArray header = view.header().toLatin1();
        EXPECT_LE(fastFont10->getTextWidth(header.constData()), view.headerWidth()) << header.constData();
        // The header box plus 40 pixels must fit the view width in every case.
        EXPECT_LE(40 + view.headerWidth(), c.width);
    }
    // A wide view keeps every label of the table.
    m_rta->Filter.setValue(RtaFilter_1_3);
    m_rta->HighpassFilter.value = true;
    RtaView wide(0, 0, 700, 200, m_rta.get());
    // At 700 pixels none of the label table is dropped: all 11 entries are placed.
    EXPECT_EQ(wide.placedLabels().size(), 11u);
}

// The scale's level unit stands above the scale, whole inside the view and
// left of the header's box.
TEST_F(AnalyserViewTest, RtaLevelUnitStandsAboveTheScaleLeftOfTheHeader)
{
    setRotation(0);
    clearPage(0);
    const int x = 10;
    const int y = 20;
    RtaView view(x, y, 250, 200, m_rta.get());
    paintAll(view);
    const uint16_t text = ConfigManager::getSM502SchemeColor(21);
    // Both bounds start inverted, so any found text pixel narrows them. If none is found, right -
    // left is -41 and the first check fails.
    int left = x + 40;
    int right = x - 1;
    // The unit's box: ten rows, ending five above the scale's top.
    for (int row = y + 10; row < y + 20; ++row) {
        for (int column = x; column < x + 40; ++column) {
            if (pixel(column, row) == text) {
                left = std::min(left, column);
                right = std::max(right, column);
            }
        }
    }
    // "dBFS": four letters, some 20 pixels wide, centred over the scale.
    EXPECT_GE(right - left, 15) << left << " " << right;
    EXPECT_GE(left, x + 3);
    EXPECT_LT(right, x + 40);
}

// The bars of the first frame already change colour at the scale's
// reference, whether or not the scale lines were painted before them.
TEST_F(AnalyserViewTest, RtaBarsSplitAtTheReferenceFromTheFirstFrame)
{
    m_rta->HighpassFilter.value = false;
    // Only the dynamic part is painted here, with no scale lines before it, so the bar colour must
    // come from the view's own reference.
    RtaView view(10, 10, 250, 200, m_rta.get());
    EXPECT_EQ(view.referencePosition(), 1000) << "the shipped scales' reference is full scale";
    clearPage(0);
    std::vector<int> bands(62, 0);
    bands[31] = 8388607;
    feedBands(bands);
    view.paintDynamic();
    const uint16_t normal = ConfigManager::getSM502InstrumentColor(m_rta->BarNormalColorIndex.value);
    const int x0 = 10 + view.leftMargin() + 1;
    EXPECT_EQ(pixel(x0, view.baseLine() + 2 - view.barAreaHeight()), normal);
}

TEST_F(AnalyserViewTest, RtaScaleIsBuiltOncePerResolution)
{
    RtaView view(10, 10, 250, 200, m_rta.get());
    const ScaleView *first = view.scaleView();
    // An update with the same resolution keeps the ScaleView already built.
    view.paintUpdate();
    EXPECT_EQ(view.scaleView(), first);
    // A new resolution switches the scale to "Rta3dB" on the next update.
    m_rta->Resolution.setValue(RtaResolution3dB);
    view.paintUpdate();
    EXPECT_NE(view.scaleView(), nullptr);
    EXPECT_EQ(view.scale()->getName(), QLatin1String("Rta3dB"));
}

TEST_F(AnalyserViewTest, RtaPeakResetKeyReachesOnlyALivingView)
{
    {
        // Building the view adds exactly one handler to the peak-reset key's pressed event;
        // leaving the block destroys the view and must remove it.
        RtaView view(10, 10, 250, 200, m_rta.get());
        EXPECT_EQ(m_rta->peakholdResetAction()->m_pressed.m_events.size(), 1u);
    }
    EXPECT_TRUE(m_rta->peakholdResetAction()->m_pressed.m_events.empty());
}

TEST_F(AnalyserViewTest, FactoryMakesBothViewsAndTheInstrumentsTakeThemAlong)
{
    // With the factory installed, createView yields the concrete view classes.
    InstrumentViewFactory::install(&instrumentViews);
    testing::internal::CaptureStdout();
    Widget *scope = m_scope->createView(10, 10, 200, 200);
    Widget *rta = m_rta->createView(10, 10, 250, 200);
    testing::internal::GetCapturedStdout();
    ASSERT_NE(dynamic_cast<VectorscopeView *>(scope), nullptr);
    ASSERT_NE(dynamic_cast<RtaView *>(rta), nullptr);
    WidgetPointer scopeView(scope);
    WidgetPointer rtaView(rta);
    // Resetting the instruments must destroy the views they made, which the WidgetPointers see as
    // null.
    m_scope.reset();
    m_rta.reset();
    EXPECT_FALSE(scopeView);
    EXPECT_FALSE(rtaView);
    InstrumentViewFactory::install(nullptr);
}

TEST_F(AnalyserViewTest, RtaPictures)
{
    struct Case
    {
        RtaFilter filter;
        RtaBarOrganization organization;
        RtaWeightingFilter weighting;
        const char *name;
    };
    const Case cases[] = {
        {RtaFilter_1_3, RtaBarOrganizationSingle, RtaWeightingFilterLinear, "rta-third"},
        {RtaFilter_1_6, RtaBarOrganizationGroup, RtaWeightingFilterAwt, "rta-sixth-groups"},
    };
    std::vector<int> bands(62);
    // Band levels run between 35 and 95 percent of full scale, following |sin| so neighbouring
    // bars differ.
    for (int band = 0; band < 62; ++band)
        bands[size_t(band)] = int(8388607.0 * (0.35 + 0.6 * std::fabs(std::sin(band * 0.37))));
    for (const Case &c : cases) {
        m_rta->Filter.setValue(c.filter);
        m_rta->BarOrganization.setValue(c.organization);
        m_rta->WeightingFilter.setValue(c.weighting);
        const QImage image = sameInEveryRotation(c.name, [&] {
            // Bands are fed inside the paint so every rotation's picture draws from the same
            // processor data.
            feedBands(bands);
            RtaView view(10, 20, 250, 200, m_rta.get());
            paintAll(view);
        });
        EXPECT_TRUE(matchesReference(image, reference(c.name)));
    }
}

} // namespace
