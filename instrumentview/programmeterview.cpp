/*
 * Builds and paints a programme-meter instrument view. The constructor resolves the PPM and
 * loudness scales and lets the instrument compute its block dimensions. createBlocks() then fills
 * one block, or two for the split styles, with channel strips whose bars, zones and scales follow
 * the BarStyle tables below. Strips are made in the track layout's view order, and the paint
 * passes forward to each of them before drawing the scale-marker line, the SPL reference lines and
 * the correlator lamp. Key actions are bound in the constructor and unbound in the destructor. For
 * settleFrames dynamic frames after construction or after gain is released, memory and peak hold
 * are reset.
 */
#include "instrumentview/programmeterview.h"

#include "config/channelmode/channelmode.h"
#include "config/loudnesstype/loudnesstype.h"
#include "config/meterscale.h"
#include "dsp/dspwordconversion.h"
#include "instrument/barattribute.h"
#include "instrument/instrumentcontrolbar.h"
#include "instrument/instrumentgroupqueries.h"
#include "instrument/loudnessbarconfig.h"
#include "instrument/meterscalelookup.h"
#include "instrument/programmeterinstrument.h"
#include "instrument/tracklayout.h"
#include "instrumentview/barframe.h"
#include "instrumentview/barinstrumentdimension.h"
#include "instrumentview/ppmbarview.h"
#include "instrumentview/programmeterbarsetup.h"
#include "instrumentview/programmeterchannelbarview.h"
#include "instrumentview/scaleview.h"
#include "instrumentview/splbarview.h"
#include "menubase/action.h"
#include "view/fastfont.h"
#include "view/linuxfbdev.h"
#include "view/sm502instructionemulation.h"
#include "view/vramsprite.h"

#include <QCoreApplication>
#include <QColor>

#include <cstdio>
#include <numeric>
#include <string>

namespace {

// Where a bar of a channel strip lies: the whole bar area, the wide middle
// bar between two side bars, one of the side bars, or one half of the area.
enum Placement { PlaceFull, PlaceTwice, PlaceFirstSide, PlaceSecondSide, PlaceFirstDual, PlaceSecondDual };

// Member pointers to the getters of one Placement, so addBars can read x, y, width and height of
// any placement the same way.
struct PlacementQueries
{
    int (BarInstrumentDimension::*x)() const;
    int (BarInstrumentDimension::*y)() const;
    int (BarInstrumentDimension::*w)() const;
    int (BarInstrumentDimension::*h)() const;
};

using Dimension = BarInstrumentDimension;
// By Placement.
const PlacementQueries placements[] = {
    {&Dimension::getPlacementBarX0, &Dimension::getPlacementBarY0, &Dimension::getPlacementBarW, &Dimension::getPlacementBarH},
    {&Dimension::getPlacement2xBarX0, &Dimension::getPlacement2xBarY0, &Dimension::getPlacement2xBarW, &Dimension::getPlacement2xBarH},
    {&Dimension::getPlacementFirstSideBarX0, &Dimension::getPlacementFirstSideBarY0, &Dimension::getPlacementFirstSideBarW,
     &Dimension::getPlacementFirstSideBarH},
    {&Dimension::getPlacementSecondSideBarX0, &Dimension::getPlacementSecondSideBarY0, &Dimension::getPlacementSecondSideBarW,
     &Dimension::getPlacementSecondSideBarH},
    {&Dimension::getPlacementFirstDualBarX0, &Dimension::getPlacementFirstDualBarY0, &Dimension::getPlacementFirstDualBarW,
     &Dimension::getPlacementFirstDualBarH},
    {&Dimension::getPlacementSecondDualBarX0, &Dimension::getPlacementSecondDualBarY0, &Dimension::getPlacementSecondDualBarW,
     &Dimension::getPlacementSecondDualBarH},
};

enum BarKind { PpmKind, LoudnessKind };

// How much of a bar lights below its level: all of it; a spot as long as a
// side bar is thick; the loudness spot lying on the PPM bar, a third of the
// bar width long, drawn over the PPM bar's pictures.
enum Span { WholeBar, SideBarSpot, OverlaySpot };

// One bar of a strip: its kind, the placement that gives its rectangle, and how much of it lights.
struct BarPart
{
    BarKind kind;
    Placement place;
    Span span;
};

// The bars of one strip; none: the channel gets no strip.
using StripBars = std::vector<BarPart>;

// The bars of a channel with both kinds of bar enabled, with its PPM bar
// only, and with its loudness bar only.
struct Arrangement
{
    StripBars both;
    StripBars ppmOnly;
    StripBars loudnessOnly;
};

// The single full-area strips, used for channels where only one kind of bar is enabled.
const StripBars ppmFull = {{PpmKind, PlaceFull, WholeBar}};
const StripBars loudnessFull = {{LoudnessKind, PlaceFull, WholeBar}};

// By BarStyle, for a block with both kinds of bar.
const Arrangement arrangements[] = {
    // BarStylePpmBar
    {{{PpmKind, PlaceFull, WholeBar}, {LoudnessKind, PlaceFull, OverlaySpot}}, ppmFull, {}},
    // BarStyleLoudBar2xSpot
    {{{LoudnessKind, PlaceTwice, WholeBar}, {PpmKind, PlaceFirstSide, SideBarSpot},
      {PpmKind, PlaceSecondSide, SideBarSpot}},
     ppmFull, loudnessFull},
    // BarStyleLoudBar2xBar
    {{{LoudnessKind, PlaceTwice, WholeBar}, {PpmKind, PlaceFirstSide, WholeBar},
      {PpmKind, PlaceSecondSide, WholeBar}},
     ppmFull, loudnessFull},
    // BarStyleDual
    {{{PpmKind, PlaceFirstDual, WholeBar}, {LoudnessKind, PlaceSecondDual, WholeBar}}, ppmFull,
     loudnessFull},
};
// The two blocks of the split styles.
const Arrangement ppmBlockArrangement = {ppmFull, ppmFull, {}};
// The PPM-only case is empty here, so in the loudness block a channel with only PPM enabled gets
// no strip of its own.
const Arrangement loudnessBlockArrangement = {loudnessFull, {}, loudnessFull};

// A block with one kind of bar uses that block's table. Otherwise the style indexes arrangements,
// and any value outside the table falls back to BarStyleDual.
const Arrangement &arrangementOf(int style, bool ppmBlock, bool loudnessBlock)
{
    if (!loudnessBlock)
        return ppmBlockArrangement;
    if (!ppmBlock)
        return loudnessBlockArrangement;
    const int count = int(std::size(arrangements));
    return arrangements[style >= 0 && style < count ? style : BarStyleDual];
}

// Neither kind enabled gives the static empty list, and createBars then makes no strip for that
// channel.
const StripBars &barsOf(const Arrangement &arrangement, bool ppm, bool loudness)
{
    static const StripBars none;
    if (ppm && loudness)
        return arrangement.both;
    if (ppm)
        return arrangement.ppmOnly;
    return loudness ? arrangement.loudnessOnly : none;
}

// Zone limits and the reference of one kind of bar in a block.
struct Zones
{
    int upper = 0;
    int lower = 0;
    int reference = 0;
};

// The operating zone from level + range up to level, the over zone above
// it; the reference at the level. Zone limits count from the bar's base,
// positions on the scale from its full-scale end.
Zones zonesOf(const MeterScale *scale, float level, int range, int length)
{
    Zones zones;
    // The scale must be non-null. Example: length 200, level at position 60 and level + range at
    // position 100 give reference 60, lower 140 and upper 100.
    zones.reference = scale->dbToPosition(level, length);
    zones.upper = length - scale->dbToPosition(level + float(range), length);
    zones.lower = length - zones.reference;
    return zones;
}

// The two-block styles put the PPM bars and the loudness bars into separate blocks, each with its
// own dimension.
bool isSplitStyle(int style)
{
    return style == BarStyleTwoBlocksHorizontal || style == BarStyleTwoBlocksVertical;
}

// Which kinds of bar a strip got.
struct Made
{
    bool ppm = false;
    bool loudness = false;
};

// The bars of one strip at their places in the block, with their zones; a
// loudness spot on a PPM bar shares the PPM bar's record of each page.
Made addBars(ProgramMeterChannelBarView &strip, const BarInstrumentDimension &block, const StripBars &bars,
             const Zones &ppm, const Zones &loudness, int scaleMarker)
{
    ProgramMeterInstrument *meter = strip.m_instrument;
    const int channel = strip.m_channelIndex;
    Made made;
    BarView *ppmBar = nullptr;
    // Parts run in table order, and the PPM part comes before the overlay part in the
    // BarStylePpmBar row, so ppmBar is set when the overlay needs it.
    for (const BarPart &part : bars) {
        const PlacementQueries &at = placements[part.place];
        const int x = (block.*at.x)();
        const int y = (block.*at.y)();
        const int w = (block.*at.w)();
        const int h = (block.*at.h)();
        if (part.kind == PpmKind) {
            auto *bar = new PpmBarView(x, y, w, h, ppm.upper, ppm.lower, channel, meter);
            bar->m_marker = scaleMarker;
            bar->init();
            // A side-bar spot is as long as the block's side bar is thick.
            if (part.span == SideBarSpot)
                bar->m_spanLength = block.m_sideBarWidth;
            strip.addBar(bar);
            ppmBar = bar;
            made.ppm = true;
            continue;
        }
        const bool overlay = part.span == OverlaySpot;
        // An overlay spot does not use the loudness zones; both of its zone limits are the full
        // placement's height.
        const int full = block.getPlacementBarH();
        auto *bar = new SplBarView(x, y, w, h, overlay ? full : loudness.upper, overlay ? full : loudness.lower,
                                   channel, meter);
        // The page spans are shared before init(), as the comment on addBars describes.
        if (overlay)
            bar->sharePageSpans(ppmBar);
        bar->init();
        if (overlay)
            bar->m_spanLength = block.getBarWidth() / 3;
        strip.addBar(bar);
        made.loudness = true;
    }
    return made;
}

const uint16_t scaleMarkerColor = 0xB000;
const uint16_t referenceColor = 0xF800;
const uint32_t referencePattern = 0x55555555;
// Where an SPL group's loudness scale is marked: 78 dB SPL.
const float splScaleReference = 78.0f;
// Words of the correlation at -1/16 and +1/16.
const int spotRedEnd = 0xF80000;
const int spotGreenStart = 0x080001;
// Masked words at or above this bit are the negative correlation values.
const int wordSignBit = 0x800000;

} // namespace

ProgramMeterView::ProgramMeterView(int x, int y, int width, int height, ProgramMeterInstrument *instrument)
    : InstrumentView(x, y, width, height, instrument)
    , m_meter(instrument)
    , m_ppmScale(nullptr)
    , m_loudnessScale(nullptr)
    , m_gain(false)
    , m_memory(false)
    , m_resetCountdown(settleFrames)
    , m_spotLamps{}
    , m_scaleMarker(0)
    , m_scaleMarkerX(0)
    , m_scaleMarkerY(0)
    , m_scaleMarkerLength(0)
    , m_keysBound(false)
{
    // Without a loudness type, no scales, blocks, lamps or key bindings are made. m_keysBound
    // stays false, so the destructor's unbindKeys() does nothing, and the null lamps are harmless
    // to delete.
    const LoudnessType *type = loudnessTypeOf(instrument);
    if (!type)
        return;
    m_ppmScale = findMeterScale(instrument->getPpmBarConfig()->Scale.getValue());
    m_loudnessScale = findMeterScale(type->ScaleName.getValue());
    // The dimensions must exist before createBlocks() reads firstDimension().
    instrument->initBarInstrumentDimension(x, y, width, height);
    createBlocks();
    const std::shared_ptr<BarInstrumentDimension> first = firstDimension();
    const std::shared_ptr<BarInstrumentDimension> second = secondDimension();
    // An undersized block only prints a warning here. isUsable() and isTooSmall() are what keep it
    // from being painted.
    if (first && !first->isLargeEnough())
        std::printf("barInstrumentDimension not possible\n");
    if (second && !second->isLargeEnough())
        std::printf("barInstrumentDimension2 not possible\n");
    std::fflush(stdout);
    createSpotLamps();
    bindKeys();
}

ProgramMeterView::~ProgramMeterView()
{
    // Unbinding comes before the strips are deleted, so no key event reaches a half-destroyed
    // view.
    unbindKeys();
    for (ProgramMeterChannelBarView *strip : m_channelBars)
        delete strip;
    for (VramSprite *lamp : m_spotLamps)
        delete lamp;
}

std::shared_ptr<BarInstrumentDimension> ProgramMeterView::firstDimension() const
{
    // Null when the instrument's dimension is not a BarInstrumentDimension.
    return std::dynamic_pointer_cast<BarInstrumentDimension>(m_meter->m_barInstrumentDimension);
}

std::shared_ptr<BarInstrumentDimension> ProgramMeterView::secondDimension() const
{
    // Only the split styles have a second block.
    if (!isSplitStyle(m_meter->BarStyle.getValue()))
        return nullptr;
    return std::dynamic_pointer_cast<BarInstrumentDimension>(m_meter->m_loudnessBarInstrumentDimension);
}

bool ProgramMeterView::isUsable() const
{
    const std::shared_ptr<BarInstrumentDimension> first = firstDimension();
    // Each paint pass checks this first, so an undersized first block paints no strips.
    return first && first->isLargeEnough();
}

void ProgramMeterView::createBlocks()
{
    const std::shared_ptr<BarInstrumentDimension> first = firstDimension();
    if (!first || !first->isLargeEnough())
        return;
    // Non-split styles put every bar into the first block.
    if (!isSplitStyle(m_meter->BarStyle.getValue())) {
        createBars(first, true, true);
        return;
    }
    const int ppmCount = m_meter->getPpmBarCount();
    const int loudnessCount = m_meter->getLoudnessBarCount();
    const std::shared_ptr<BarInstrumentDimension> second = secondDimension();
    // With both kinds present but the second block too small, no strips are made at all.
    if (ppmCount > 0 && loudnessCount > 0) {
        if (second && second->isLargeEnough()) {
            createBars(first, true, false);
            createBars(second, false, true);
        }
    } else if (ppmCount > 0) {
        createBars(first, true, false);
    } else if (loudnessCount > 0) {
        createBars(first, false, true);
    }
}

std::vector<int> ProgramMeterView::channelOrder() const
{
    // The number of positions comes from the PPM bar configuration's list.
    const int positions = int(m_meter->getPpmBarConfig()->getBarAttributes().size());
    std::vector<int> order(static_cast<size_t>(positions));
    // Starts as the identity. Each channel whose logical label has a valid view index moves to
    // that slot; with three positions, channel 2 at view index 0 gives order[0] = 2. Slots no
    // channel claims keep their own number.
    std::iota(order.begin(), order.end(), 0);
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    AudioGroup *group = m_meter->getAudioGroup();
    const ChannelMode *mode = queries && group ? queries->getChannelMode(group) : nullptr;
    const TrackLayout *layout = m_meter->getTrackLayout();
    if (!mode || !layout)
        return order;
    for (int channel = 0; channel < positions; ++channel) {
        const int index = layout->getViewIndex(QString::fromLatin1(mode->getLogicalChannelLabel(channel)));
        if (index >= 0 && index < positions)
            order[size_t(index)] = channel;
    }
    return order;
}

void ProgramMeterView::createBars(const std::shared_ptr<BarInstrumentDimension> &block, bool ppmBlock,
                                  bool loudnessBlock)
{
    const LoudnessType *type = loudnessTypeOf(m_meter);
    if (!type || !block)
        return;
    // Resets the placement cursor; each strip, and each aligned empty slot, advances it with
    // nextBarPlacement().
    block->startPlacement();
    const BarConfig *ppmConfig = m_meter->getPpmBarConfig();
    const BarConfig *loudnessConfig = m_meter->getLoudnessBarConfig();
    // The bar length runs along the bar's direction: the width for horizontal blocks, the height
    // otherwise.
    const int length = block->isHorizontal() ? block->getPlacementBarW() : block->getPlacementBarH();
    Zones ppm;
    Zones loudness;
    if (ppmBlock) {
        ppm = zonesOf(m_ppmScale, m_meter->getPpmScaleOffset(), ppmConfig->OperationIndicatorArea.value, length);
        if (ppmConfig->isScalemarkerEnabled())
            m_scaleMarker = m_ppmScale->dbToPosition(ppmConfig->Scalemarker.value, length);
    }
    if (loudnessBlock)
        loudness = zonesOf(m_loudnessScale, float(type->getHeadroom()),
                           loudnessConfig ? loudnessConfig->OperationIndicatorArea.value : 0, length);
    // In a one-kind block both references hold that block's reference, so strip->init gets it
    // whichever kind the channel enables.
    if (!loudnessBlock)
        loudness.reference = ppm.reference;
    if (!ppmBlock)
        ppm.reference = loudness.reference;

    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    AudioGroup *group = m_meter->getAudioGroup();
    const bool digital = m_meter->isDigital();
    const bool spl = queries && group && queries->isSplLoudnessType(group);
    // Digital meters light the over lamp only in the PPM block. Analog ones light it only for
    // non-SPL groups with AnalogTruepeakOver set.
    const bool overLamp = digital ? ppmBlock : (!spl && m_meter->AnalogTruepeakOver.value);
    const Arrangement &arrangement = arrangementOf(m_meter->BarStyle.getValue(), ppmBlock, loudnessBlock);
    // True for either block of a split style, since each of those blocks carries one kind.
    const bool split = ppmBlock != loudnessBlock;
    bool anyPpm = false;
    bool anyLoudness = false;
    for (int channel : channelOrder()) {
        const bool p = isBarEnabled(ppmConfig, channel);
        const bool lo = isBarEnabled(loudnessConfig, channel);
        const StripBars &bars = barsOf(arrangement, p, lo);
        if (bars.empty()) {
            // The two blocks keep one slot per channel, aligned.
            if (m_meter->isSplitAlongBars() && (p || lo))
                block->nextBarPlacement();
            continue;
        }
        auto *strip = new ProgramMeterChannelBarView(
            block->getPlacementChannelBarX0(), block->getPlacementChannelBarY0(), block->getPlacementChannelBarW(),
            block->getPlacementChannelBarH(), channel, block, m_meter, overLamp);
        // A kind the channel does not enable gets reference 0.
        strip->init(m_meter->BarOrientation.getValue(), p ? ppm.reference : 0, lo ? loudness.reference : 0,
                    m_scaleMarker);
        // A block of the split styles shows one kind of reading.
        if (split && ppmBlock)
            strip->m_showSplReading = false;
        else if (split)
            strip->m_showPpmReading = false;
        const Made made = addBars(*strip, *block, bars, ppm, loudness, m_scaleMarker);
        anyPpm = anyPpm || made.ppm;
        anyLoudness = anyLoudness || made.loudness;
        m_channelBars.push_back(strip);
        // The cursor advances only after the strip has taken its rectangles from the current
        // placement.
        block->nextBarPlacement();
    }
    // This moves only the scale's SPL reference to 78 dB. The strips have already received the
    // earlier reference.
    if (spl)
        loudness.reference = m_loudnessScale->dbToPosition(splScaleReference, length);
    createScales(*block, ppmBlock, anyPpm, anyLoudness, ppm.reference, loudness.reference);
    // Runs after each block, from the first scale and the first and last strips made so far.
    placeScaleMarkerLine();
}

void ProgramMeterView::createScales(const BarInstrumentDimension &block, bool ppmBlock, bool anyPpm,
                                    bool anyLoudness, int ppmReference, int loudnessReference)
{
    const LoudnessType *type = loudnessTypeOf(m_meter);
    const int orientation = m_meter->BarOrientation.getValue();
    const int design = m_meter->BarDesign.getValue();
    // With bars on both sides of a scale, every scale gets side 2. Otherwise the first scale gets
    // 0 and the second gets 1.
    const int between = 2;
    const auto add = [&](int x, int y, int w, int h, const MeterScale *scale, int labelOffset, int side,
                         int reference) {
        m_scaleViews.push_back(std::make_shared<ScaleView>(x, y, w, h, block.m_width, block.m_height, block.m_font,
                                                           scale, orientation, design, labelOffset,
                                                           block.m_scaleBetweenBars ? between : side, reference,
                                                           true, true, false));
    };
    // Only a block with PPM bars gets this scale, so a split loudness block gets its scale in the
    // first position below instead.
    if (anyPpm)
        add(block.getPlacementFirstScaleX0(), block.getPlacementFirstScaleY0(), block.getPlacementFirstScaleW(),
            block.getPlacementFirstScaleH(), ppmBlock ? m_ppmScale : m_loudnessScale, 0, 0, ppmReference);
    // In BarStylePpmBar the loudness appears only as a spot on the PPM bar, so it gets no scale of
    // its own.
    if (!anyLoudness || m_meter->BarStyle.getValue() == BarStylePpmBar)
        return;
    const int offset = type ? type->getScaleLabelOffset() : 0;
    if (isSplitStyle(m_meter->BarStyle.getValue()))
        add(block.getPlacementFirstScaleX0(), block.getPlacementFirstScaleY0(), block.getPlacementFirstScaleW(),
            block.getPlacementFirstScaleH(), m_loudnessScale, offset, 0, loudnessReference);
    else
        add(block.getPlacementSecondScaleX0(), block.getPlacementSecondScaleY0(), block.getPlacementSecondScaleW(),
            block.getPlacementSecondScaleH(), m_loudnessScale, offset, 1, loudnessReference);
}

void ProgramMeterView::placeScaleMarkerLine()
{
    // No line for the classic design, for a first scale whose m_tickMode is not 0, or when nothing
    // was built.
    if (m_scaleViews.empty() || m_channelBars.empty() || !m_meter->getPpmBarConfig()->isScalemarkerEnabled()
        || m_meter->BarDesign.getValue() == BarDesignClassic || m_scaleViews.front()->m_tickMode != 0)
        return;
    const Widget &first = *m_channelBars.front();
    const Widget &last = *m_channelBars.back();
    const ScaleView &scale = *m_scaleViews.front();
    if (m_meter->BarOrientation.getValue() == BarOrientationHorizontal) {
        // Horizontal positions count from the scale's full-scale end: a scale at x 100 with width
        // 300 and marker 50 puts the line at x 350.
        m_scaleMarkerX = scale.m_x0 + scale.m_width - m_scaleMarker;
        m_scaleMarkerY = first.m_y0;
        // The line spans from the first strip's top to the last strip's bottom; vertically, from
        // the first strip's left to the last strip's right.
        m_scaleMarkerLength = last.m_y0 + last.m_height - first.m_y0;
    } else {
        m_scaleMarkerX = first.m_x0;
        m_scaleMarkerY = scale.m_y0 + m_scaleMarker;
        m_scaleMarkerLength = last.m_x0 + last.m_width - first.m_x0;
    }
}

void ProgramMeterView::createSpotLamps()
{
    const std::shared_ptr<BarInstrumentDimension> first = firstDimension();
    if (!m_meter->isSpotCorrelatorShown() || !first)
        return;
    // The lamps are square, sized by the first block.
    const int s = first->getSpotCorrelatorSize();
    const QColor colors[] = {QColor(Qt::red), QColor(160, 160, 160), QColor(0, 160, 0)};
    // Lamp i gets colors[i], and paintSpotLamp indexes the array by SpotLamp value.
    for (size_t i = 0; i < m_spotLamps.size(); ++i)
        m_spotLamps[i] = createOverIndicator(colors[i], s, s, true, fastFont10, QString(), nullptr);
}

void ProgramMeterView::bindKeys()
{
    // Each handler is registered on the instrument's own actions. Gain and memory act while their
    // key is held, the resets on press.
    m_meter->m_resetPeakholdAction->m_pressed.addEvent(
        ProgramMeterViewEvent::createEvent(this, &ProgramMeterView::onPeakholdReset));
    m_meter->m_gainAction->m_pressed.addEvent(
        ProgramMeterViewEvent::createEvent(this, &ProgramMeterView::onGainPressed));
    m_meter->m_gainAction->m_released.addEvent(
        ProgramMeterViewEvent::createEvent(this, &ProgramMeterView::onGainReleased));
    m_meter->m_memoryAction->m_pressed.addEvent(
        ProgramMeterViewEvent::createEvent(this, &ProgramMeterView::onMemoryPressed));
    m_meter->m_memoryAction->m_released.addEvent(
        ProgramMeterViewEvent::createEvent(this, &ProgramMeterView::onMemoryReleased));
    m_meter->m_resetMemoryAction->m_pressed.addEvent(
        ProgramMeterViewEvent::createEvent(this, &ProgramMeterView::onResetMemory));
    // Marks the bindings so unbindKeys() knows there is something to remove.
    m_keysBound = true;
}

void ProgramMeterView::unbindKeys()
{
    if (!m_keysBound)
        return;
    // A key pressed once the view is gone must not reach it.
    for (const ActionPtr &action : {m_meter->m_resetPeakholdAction, m_meter->m_gainAction,
                                    m_meter->m_memoryAction, m_meter->m_resetMemoryAction}) {
        action->m_pressed.removeEventsReferringTo(this);
        action->m_released.removeEventsReferringTo(this);
    }
}

// Painting ----------------------------------------------------------------

void ProgramMeterView::paintStaticBackground()
{
    if (!isUsable())
        return;
    for (ProgramMeterChannelBarView *strip : m_channelBars)
        strip->paintStaticBackground();
    // The base background is painted after the strips.
    InstrumentView::paintStaticBackground();
}

void ProgramMeterView::paintStaticForeground()
{
    if (!isUsable())
        return;
    for (ProgramMeterChannelBarView *strip : m_channelBars)
        strip->paintStaticForeground();
    InstrumentView::paintStaticForeground();
}

void ProgramMeterView::paintUpdate()
{
    // The base update runs even when the view is unusable.
    InstrumentView::paintUpdate();
    if (!isUsable())
        return;
    for (ProgramMeterChannelBarView *strip : m_channelBars)
        strip->paintUpdate();
    for (const std::shared_ptr<ScaleView> &scale : m_scaleViews)
        scale->paintUpdate();
}

void ProgramMeterView::paintDynamic()
{
    if (!isUsable())
        return;
    for (ProgramMeterChannelBarView *strip : m_channelBars)
        strip->paintDynamic();
    paintSpotLamp();
    // Each of the settle frames resets both memory and peak hold, then counts down.
    if (m_resetCountdown > 0) {
        onResetMemory();
        onPeakholdReset();
        --m_resetCountdown;
    }
}

ProgramMeterView::SpotLamp ProgramMeterView::spotLampOf(int word)
{
    // The correlation words: from the sign bit up to just below -1/16 is red, from +1/16 up to
    // just below the sign bit is green, and everything else is grey. For example, masked word
    // 0x400000 is green.
    const int v = word & dspWordMask;
    if (v >= wordSignBit && v < spotRedEnd)
        return SpotRed;
    if (v >= spotGreenStart && v < wordSignBit)
        return SpotGreen;
    return SpotGrey;
}

void ProgramMeterView::paintSpotLamp()
{
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    AudioGroup *group = m_meter->getAudioGroup();
    // The lamp is shown only for stereo groups with the correlator enabled.
    if (!queries || !group || !queries->isStereo(group) || !m_meter->SpotCorrelatorEnabled.value)
        return;
    VramSprite *lamp = m_spotLamps[size_t(spotLampOf(m_meter->getSpotCorrelatorValue()))];
    const std::shared_ptr<BarInstrumentDimension> first = firstDimension();
    // The lamp is null when createSpotLamps() skipped creating it.
    if (lamp && first)
        lamp->drawKeyed(first->getPlacementSpotCorrelatorX0(), first->getPlacementSpotCorrelatorY0());
}

void ProgramMeterView::paintFast()
{
    if (!isUsable())
        return;
    for (ProgramMeterChannelBarView *strip : m_channelBars)
        strip->paintFast();
    if (m_meter->getAudioGroup()) {
        const LoudnessType *type = loudnessTypeOf(m_meter);
        // This return also skips the scale marker, for a group without a loudness type.
        if (!type)
            return;
        // SPL reference lines are drawn only for SPL measurements in BarStylePpmBar.
        if (type->isSplMeasurement() && m_meter->BarStyle.getValue() == BarStylePpmBar) {
            drawReference(*firstDimension(), m_ppmScale);
            if (const std::shared_ptr<BarInstrumentDimension> second = secondDimension())
                drawReference(*second, m_loudnessScale);
        }
    }
    drawScalemarker();
}

void ProgramMeterView::drawScalemarker()
{
    // An x of 0 means placeScaleMarkerLine() never placed a line.
    if (m_scaleMarkerX == 0)
        return;
    if (m_meter->BarOrientation.getValue() == BarOrientationHorizontal)
        drawLine(m_scaleMarkerX, m_scaleMarkerY, m_scaleMarkerX, m_scaleMarkerY + m_scaleMarkerLength,
                 scaleMarkerColor);
    else
        drawLine(m_scaleMarkerX, m_scaleMarkerY, m_scaleMarkerX + m_scaleMarkerLength, m_scaleMarkerY,
                 scaleMarkerColor);
}

void ProgramMeterView::drawReference(const BarInstrumentDimension &block, const MeterScale *scale)
{
    const LoudnessType *type = loudnessTypeOf(m_meter);
    if (!scale || !scale->isSplRefGiven() || m_scaleViews.empty() || !type)
        return;
    // p counts from the full-scale end over the level length; the line spans the bar area between
    // its start and end offsets.
    const int p = scale->dbToPosition(scale->getSplRef(), block.m_levelLength);
    const int span = block.getBarEndOffset() - block.getBarStartOffset();
    const std::string label = std::to_string(type->getReferenceLevel());
    const uint16_t textColor = referenceColor;
    if (block.isHorizontal()) {
        // Horizontally, x counts back from the level area's far end. The numeric label width comes
        // before that area.
        const int x = block.m_x0 + block.m_numericSize - 1 + block.m_levelLength - p;
        const int y = block.m_y0 + block.getBarStartOffset();
        drawPatternVLine(x, y, y + span - 1, referenceColor, referencePattern);
        if (fastFont10 && drawBuffer)
            fastFont10->drawMultiLineText(x - 20, y - 12, 40, 20, textColor, label.c_str(), FastFont::AlignCenter,
                                          drawBuffer, framebufferDims);
        return;
    }
    const int x = block.m_x0 + block.getBarStartOffset();
    const int y = block.m_y0 + p + block.getBarHeaderHeight();
    drawPatternHLine(x, y, x + span - 1, referenceColor, referencePattern);
    if (fastFont10 && drawBuffer)
        fastFont10->drawMultiLineText(x - 20, y - 20, 40, 40, textColor, label.c_str(), FastFont::AlignCenter,
                                      drawBuffer, framebufferDims);
}

bool ProgramMeterView::isTooSmall()
{
    const std::shared_ptr<BarInstrumentDimension> first = firstDimension();
    // Without a first dimension, the base class decides.
    return first ? !first->isLargeEnough() : InstrumentView::isTooSmall();
}

// Keys --------------------------------------------------------------------

void ProgramMeterView::onGainPressed()
{
    // Gain is refused while an integrated measurement runs, with a control-bar message if a
    // control bar exists.
    if (!ProgramMeterInstrument::isGainPossible()) {
        if (InstrumentControlbar *controlbar = InstrumentControlbar::instance())
            controlbar->showControlbarMessage(QCoreApplication::translate(
                "ProgramMeterView", "Gain not allowed while\nintegrated measure is running"));
        return;
    }
    m_gain = true;
    applyGain();
}

void ProgramMeterView::onGainReleased()
{
    m_gain = false;
    applyGain();
    // Releasing gain restarts the settle countdown, so readings taken under gain are cleared over
    // the next frames.
    m_resetCountdown = settleFrames;
}

void ProgramMeterView::applyGain()
{
    // Scales switch to their second picture while gain is on.
    for (const std::shared_ptr<ScaleView> &scale : m_scaleViews)
        scale->m_useSecondPicture = m_gain;
    for (ProgramMeterChannelBarView *strip : m_channelBars)
        strip->setGain(m_gain);
    // The instrument's gain changes only when a PPM scale was found.
    if (m_ppmScale)
        m_meter->setGain(m_gain);
    repaint();
}

void ProgramMeterView::onMemoryPressed()
{
    m_memory = true;
    updateMemory();
}

void ProgramMeterView::onMemoryReleased()
{
    m_memory = false;
    updateMemory();
}

void ProgramMeterView::updateMemory()
{
    for (ProgramMeterChannelBarView *strip : m_channelBars)
        strip->setMemory(m_memory);
}

void ProgramMeterView::onResetMemory()
{
    for (ProgramMeterChannelBarView *strip : m_channelBars)
        strip->resetMemory();
}

void ProgramMeterView::onPeakholdReset()
{
    for (ProgramMeterChannelBarView *strip : m_channelBars)
        strip->peakholdReset();
}
