#include "instrumentview/rtaview.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/meterscale.h"
#include "config/meterscalemanager.h"
#include "instrument/rtainstrument.h"
#include "instrumentview/colorroles.h"
#include "instrumentview/peakholdtime.h"
#include "instrumentview/scaleview.h"
#include "view/fastfont.h"
#include "view/linuxfbdev.h"
#include "view/sm502instructionemulation.h"

#include <algorithm>
#include <iterator>

namespace {

const int peakRole = 25;
const int tickRole1 = 26;
const int tickRole2 = 27;
const int referenceRole = 28;
const int scaleX = 7;
const int bandLevelMask = 0x7FFFFF;
const float fullScale = 8388607.0f;

struct BarLabel
{
    int bar;
    const char *text;
};

const BarLabel thirdNorm[] = {{2, "31"},  {5, "63"},  {8, "125"}, {11, "250"}, {14, "500"}, {17, "1k"},
                              {20, "2k"}, {23, "4k"}, {26, "8k"}, {29, "16k"}, {31, "H"}};
const BarLabel thirdLf[] = {{2, "8"},    {5, "16"},   {8, "31"},  {11, "63"}, {14, "125"},
                            {17, "250"}, {20, "500"}, {23, "1k"}, {26, "2k"}, {29, "4k"}};
const BarLabel sixthNorm[] = {{4, "31"},  {10, "63"}, {16, "125"}, {22, "250"}, {28, "500"}, {34, "1k"},
                              {40, "2k"}, {46, "4k"}, {52, "8k"},  {58, "16k"}, {61, "H"}};
const BarLabel sixthLf[] = {{4, "8"},    {10, "16"},  {16, "31"}, {22, "63"}, {28, "125"},
                            {34, "250"}, {40, "500"}, {46, "1k"}, {52, "2k"}, {58, "4k"}};

struct LabelTable
{
    RtaFilter filter;
    RtaRange range;
    const BarLabel *begin;
    const BarLabel *end;
};

const LabelTable labelTables[] = {
    {RtaFilter_1_3, RtaRangeNorm, std::begin(thirdNorm), std::end(thirdNorm)},
    {RtaFilter_1_3, RtaRangeLF, std::begin(thirdLf), std::end(thirdLf)},
    {RtaFilter_1_6, RtaRangeNorm, std::begin(sixthNorm), std::end(sixthNorm)},
    {RtaFilter_1_6, RtaRangeLF, std::begin(sixthLf), std::end(sixthLf)},
};

const char *weightingTexts[] = {"", ", Filter: A", ", Filter: C"};
// Pixels between two frequency labels.
const int labelGap = 3;
// The header's box: from the left edge, and its distance from the right one.
const int headerX = 40;
const int headerRightMargin = 5;

// A horizontal line from x1 to x2 inclusive, the pixels drawLine sets, as one
// fill: the scale lines cross the whole bar area in every frame.
void horizontalLine(int x1, int x2, int y, uint16_t color)
{
    fillRect(x1, y, x2 - x1 + 1, 1, color);
}

} // namespace

RtaView::RtaView(int x, int y, int width, int height, RtaInstrument *instrument)
    : InstrumentView(x, y, width, height, instrument),
      m_rta(instrument)
{
    setViewBinCount();
    instrument->peakholdResetAction()->addPressedEvent(
        RtaViewEvent::createEvent(this, &RtaView::resetPeakHold));
    testScale();
}

// The peak-hold reset bound to the instrument's key goes with the view, so
// the key never reaches a deleted view.
RtaView::~RtaView()
{
    std::vector<EventPtr> &events = m_rta->peakholdResetAction()->m_pressed.m_events;
    events.erase(std::remove_if(events.begin(), events.end(),
                                [this](const EventPtr &event) { return event && event->refersTo(this); }),
                 events.end());
    delete m_scaleView;
}

bool RtaView::isTooSmall()
{
    return false;
}

void RtaView::resetPeakHold()
{
    m_peakCounter = 0;
    m_peakValues.fill(1);
}

int RtaView::getRtaData(int band)
{
    if (band < 0 || band >= MaxBars)
        return 0;
    if (!m_rta->isDisplayHeld())
        m_bandValues[size_t(band)] = m_rta->getBandData(band);
    return m_bandValues[size_t(band)];
}

void RtaView::setViewBinCount()
{
    const bool sixth = m_rta->Filter.getValue() == RtaFilter_1_6;
    m_firstBandIndex = m_barCount = m_labelCount = sixth ? 61 : 31;
    if (m_rta->HighpassFilter.value && m_rta->Range.getValue() != RtaRangeLF && !m_rta->isLfeSelected()) {
        ++m_barCount;
        ++m_labelCount;
    }
}

// The scale is looked up by the name asked for: a name the registry does not
// know gives its fall-back scale, whose own name differs, and comparing with
// that would build a new scale view (with new video memory) at every pass.
void RtaView::testScale()
{
    const QString name = m_rta->getResolutionName();
    if (m_scale && m_scaleName == name)
        return;
    delete m_scaleView;
    m_scaleView = nullptr;
    m_scaleName = name;
    m_scale = meterScaleManagerInstance.getScale(name);
    // The over colour starts at the scale's reference, known from the scale
    // alone: the bars of a frame painted before the scale lines are split
    // at the same height as every later one.
    for (const ScaleSegment &segment : m_scale->getSegments()) {
        if (segment.reference)
            m_referencePosition = int(segment.position);
    }
    const int scaleWidth = computeScaleWidth(m_width, m_height, fastFont10, m_scale, 0, false, 0);
    m_leftMargin = scaleWidth + 12;
    m_scaleView = new ScaleView(m_x0 + scaleX, m_y0 + m_topMargin, scaleWidth, barAreaHeight(), m_width,
                                m_height, fastFont10, m_scale, 0, 0, 0, 0, 0, true, true, false);
    Widget::repaint();
}

int RtaView::barPitch() const
{
    return m_barCount > 0 ? (m_width - m_leftMargin) / m_barCount : 0;
}

int RtaView::barAreaHeight() const
{
    return m_height - m_bottomMargin - m_topMargin;
}

int RtaView::baseLine() const
{
    return m_y0 + m_height - m_bottomMargin;
}

const char *RtaView::labelOf(int bar) const
{
    if (bar < 0 || bar >= m_labelCount)
        return nullptr;
    for (const LabelTable &table : labelTables) {
        if (table.filter != m_rta->Filter.getValue() || table.range != m_rta->Range.getValue())
            continue;
        for (const BarLabel *label = table.begin; label != table.end; ++label) {
            if (label->bar == bar)
                return label->text;
        }
    }
    return nullptr;
}

void RtaView::paintStaticBackground()
{
    setViewBinCount();
    fillRect(m_x0 + m_leftMargin - 1, m_y0 + m_topMargin - 1, m_barCount * barPitch() + 2,
             barAreaHeight() + 2, ConfigManager::getSM502InstrumentColor(m_rta->BarBackgroundColorIndex.value));
}

void RtaView::paintStaticForeground()
{
    setViewBinCount();
    const int pitch = barPitch();
    const int h = barAreaHeight();
    const int base = baseLine();
    const int left = m_x0 + m_leftMargin - 1;
    const int right = left + m_barCount * pitch + 2;
    if (m_scale) {
        for (const ScaleSegment &segment : m_scale->getSegments()) {
            const int position = int(segment.position);
            const int row = base - position * h / 1000;
            if (segment.tick1)
                horizontalLine(left, right, row, ConfigManager::getSM502SchemeColor(tickRole1));
            if (segment.tick2)
                horizontalLine(left, right, row, ConfigManager::getSM502SchemeColor(tickRole2));
            if (segment.tick3)
                horizontalLine(left, right, row, ConfigManager::getSM502SchemeColor(tickRole2));
            if (segment.reference)
                horizontalLine(left, right, row, ConfigManager::getSM502SchemeColor(referenceRole));
        }
    }
    if (fastFont10 && drawBuffer) {
        const uint16_t text = ConfigManager::getSM502SchemeColor(textRole);
        for (const PlacedLabel &label : placedLabels()) {
            const int cx = m_x0 + m_leftMargin + pitch / 2 + label.bar * pitch;
            drawLine(cx, base + 1, cx, base + 5, text);
            fastFont10->drawText(label.left, base + 10, text, label.text, drawBuffer, framebufferDims);
        }
        const QByteArray bytes = header().toLatin1();
        fastFont10->drawMultiLineText(m_x0 + headerX, m_y0 + m_topMargin - 15, headerWidth(), 10, text,
                                      bytes.constData(), FastFont::AlignLeft, drawBuffer, framebufferDims);
    }
    InstrumentView::paintStaticForeground();
}

// Three bars apart, the labels of a narrow view would run into each other
// ("125250500"): from the left, a label is drawn only where it keeps a gap
// to the one before; the last one ("H" of the extra bar) always, in place of
// the one before it when the two would touch.
std::vector<RtaView::PlacedLabel> RtaView::placedLabels() const
{
    std::vector<PlacedLabel> placed;
    if (!fastFont10)
        return placed;
    const int pitch = barPitch();
    for (int i = 0; i < m_labelCount; ++i) {
        const char *text = labelOf(i);
        if (!text)
            continue;
        const int width = fastFont10->getTextWidth(text);
        const int left = m_x0 + m_leftMargin + pitch / 2 + i * pitch - width / 2;
        placed.push_back({i, text, left, left + width});
    }
    std::vector<PlacedLabel> shown;
    for (size_t k = 0; k < placed.size(); ++k) {
        const bool last = k + 1 == placed.size();
        if (last) {
            while (!shown.empty() && shown.back().right + labelGap > placed[k].left)
                shown.pop_back();
        } else if (!shown.empty() && shown.back().right + labelGap > placed[k].left) {
            continue;
        }
        shown.push_back(placed[k]);
    }
    return shown;
}

// The header names channels, ballistics and filter; where the view is too
// narrow for it, the words before the values go first.
QString RtaView::header() const
{
    const ChannelCombination combination = m_rta->getChannelCombination();
    const GroupChannels channels(m_rta->getAudioGroup());
    const QString label = combination.getLabel(&channels);
    const QString ballistics = m_rta->Ballistics.getDisplayValue();
    const int weighting = int(m_rta->WeightingFilter.getValue());
    const QString filter = weighting >= 0 && weighting < int(std::size(weightingTexts))
        ? QLatin1String(weightingTexts[weighting])
        : QString();
    const QString full = (combination.getChannelIndices().size() > 1 ? QStringLiteral("Channels: ")
                                                                      : QStringLiteral("Channel: "))
        + label + QStringLiteral(", Ballistics: ") + ballistics + filter;
    if (!fastFont10 || fastFont10->getTextWidth(full.toLatin1().constData()) <= headerWidth())
        return full;
    return label + QStringLiteral(", ") + ballistics + filter;
}

// The header's box ends inside the view's border.
int RtaView::headerWidth() const
{
    return std::max(m_width - headerX - headerRightMargin, 0);
}

void RtaView::paintDynamic()
{
    const int fallback = int(m_rta->PeakholdFallbackTime.getValue());
    ++m_peakCounter;
    if (fallback != PeakholdFallbackTimeManualReset && m_peakCounter >= m_peakCounterLimit) {
        m_peakCounterLimit = calculatePeakholdCounter(fallback);
        m_peakCounter = 0;
        m_peakValues.fill(1);
    }
    const uint16_t normal = ConfigManager::getSM502InstrumentColor(m_rta->BarNormalColorIndex.value);
    const uint16_t over = ConfigManager::getSM502InstrumentColor(m_rta->BarOverColorIndex.value);
    const uint16_t peakColor = ConfigManager::getSM502SchemeColor(peakRole);
    const int h = barAreaHeight();
    const int reference = m_referencePosition * h / 1000;
    const int pitch = barPitch();
    const RtaBarOrganization organization = m_rta->BarOrganization.getValue();
    const int width = organization == RtaBarOrganizationGroup ? pitch - 2 : pitch - 1;
    const bool threes = organization != RtaBarOrganizationSingle;
    const int phase = m_rta->Filter.getValue() == RtaFilter_1_6 ? 0 : 2;
    const int base = baseLine();
    const bool demo = globalConfig.Demo.value;
    for (int i = 0; i < m_barCount; ++i) {
        int v = getRtaData(m_firstBandIndex - i) & bandLevelMask;
        if (demo)
            v *= 2;
        const int barHeight = std::min(int(float(h) * float(v) / fullScale), h);
        int &peak = m_peakValues[size_t(i)];
        peak = std::max(peak, barHeight);
        const int n = std::min(barHeight, reference);
        const int o = barHeight > reference ? barHeight - reference : 0;
        int x = m_x0 + m_leftMargin + i * pitch;
        if (threes) {
            const int k = (i + phase) % 3;
            x += k == 0 ? 1 : k == 2 ? -1 : 0;
        }
        if (width <= 0)
            continue;
        if (n > 0)
            fillRect(x, base + 1 - n, width, n, normal);
        if (o > 0)
            fillRect(x, base + 1 - n - o, width, o, over);
        if (fallback != PeakholdFallbackTimeOff && peak != 0)
            fillRect(x, base - peak - 1, width, 3, peakColor);
    }
}

void RtaView::paintUpdate()
{
    testScale();
    InstrumentView::paintUpdate();
    if (m_scaleView)
        m_scaleView->paintUpdate();
}
