/*
 * Builds the monitoring instrument's view and runs its Mute and Dim keys. The constructor lays out
 * a scale and one strip holding one MonitoringBarView, binds the key actions and registers a
 * button area with the host; the destructor removes that area and deletes the strips. Each key
 * handler checks the current MuteFunction or DimFunction, changes the instrument's flags, then
 * calls applied. applied updates the level and redraws the header. Painting stops after the base
 * class whenever the layout block is missing or too small.
 */
#include "instrumentview/monitoringview.h"

#include "config/globalconfig.h"
#include "config/loudnesstype/loudnesstype.h"
#include "instrument/monitoringinstrument.h"
#include "instrumentview/barinstrumentdimension.h"
#include "instrumentview/instrumentviewhost.h"
#include "instrumentview/monitoringbarview.h"
#include "instrumentview/monitoringchannelbarview.h"
#include "instrumentview/scaleview.h"
#include "menubase/action.h"

namespace {

bool isHold(const EnumAttribute<MonitoringFunction> &function)
{
    return function.getValue() == MonitoringFunctionHold;
}

bool isMomentary(const EnumAttribute<MonitoringFunction> &function)
{
    return function.getValue() == MonitoringFunctionMomentary;
}

} // namespace

MonitoringView::MonitoringView(int x, int y, int width, int height, MonitoringInstrument *instrument)
    : InstrumentView(x, y, width, height, instrument),
      m_instrument(instrument)
{
    // The dimension must be set up here, before dimension() reads it.
    instrument->initBarInstrumentDimension(x, y, width, height);
    const std::shared_ptr<BarInstrumentDimension> block = dimension();
    if (block) {
        // startPlacement must come before the getPlacement* calls that follow it.
        block->startPlacement();
        const LoudnessType *type = instrument->loudnessType();
        m_scaleView = std::make_shared<ScaleView>(
            block->getPlacementFirstScaleX0(), block->getPlacementFirstScaleY0(), block->getPlacementFirstScaleW(),
            block->getPlacementFirstScaleH(), getWidth(), getHeight(), block->m_font, instrument->m_meterScale,
            instrument->BarOrientation.getValue(), 0, type ? type->getScaleLabelOffset() : 0, 0, 0, true, true,
            true);
        auto *strip = new MonitoringChannelBarView(
            block->getPlacementChannelBarX0(), block->getPlacementChannelBarY0(), block->getPlacementChannelBarW(),
            block->getPlacementChannelBarH(), 0, block, instrument);
        strip->init(0);
        m_channelBars.push_back(strip);
        strip->addBar(new MonitoringBarView(block->getPlacementBarX0(), block->getPlacementBarY0(),
                                            block->getPlacementBarW() - 1, block->getPlacementBarH(), instrument));
    }
    // Keys are bound and the button area is registered even when there is no layout block.
    bindKeys();
    if (InstrumentViewHost *host = InstrumentViewHost::instance()) {
        const int areaX = block ? block->getPlacementBarX0() : x;
        const int areaY = block ? block->getPlacementBarY0() : y;
        // The area starts at the bar's origin but takes the whole view's width and height.
        host->addButtonArea(this, areaX, areaY, width, height);
    }
}

MonitoringView::~MonitoringView()
{
    if (InstrumentViewHost *host = InstrumentViewHost::instance())
        host->removeButtonArea(this);
    for (ChannelBarView *strip : m_channelBars)
        delete strip;
    m_scaleView.reset();
}

void MonitoringView::bindKeys()
{
    // Wraps a handler method so it is called on this view when the action fires.
    auto event = [this](void (MonitoringView::*method)()) { return MonitoringViewEvent::createEvent(this, method); };
    const ActionPtr &mute = m_instrument->m_muteAction;
    // Both handlers hang on the press, but each returns early unless its function is active. With
    // hold only onMute acts, and with momentary only onMutePressed acts.
    mute->addPressedEvent(event(&MonitoringView::onMute));
    mute->addPressedEvent(event(&MonitoringView::onMutePressed));
    mute->m_released.addEvent(event(&MonitoringView::onMuteReleased));
    // The toggling behaviour follows the function read here at construction, while the handlers
    // read the function again on each event.
    if (isHold(globalConfig.MuteFunction))
        mute->m_toggles = true;
    const ActionPtr &dim = m_instrument->m_dimAction;
    dim->addPressedEvent(event(&MonitoringView::onDim));
    dim->addPressedEvent(event(&MonitoringView::onDimPressed));
    dim->m_released.addEvent(event(&MonitoringView::onDimReleased));
    if (isHold(globalConfig.DimFunction))
        dim->m_toggles = true;
}

std::shared_ptr<BarInstrumentDimension> MonitoringView::dimension() const
{
    return std::dynamic_pointer_cast<BarInstrumentDimension>(m_instrument->m_barInstrumentDimension);
}

bool MonitoringView::isUsable() const
{
    const std::shared_ptr<BarInstrumentDimension> block = dimension();
    return block && block->isLargeEnough();
}

void MonitoringView::applied()
{
    // The level is brought in line with the new flags before the header is redrawn.
    m_instrument->updateLevelForDimMute();
    refreshChannel();
}

void MonitoringView::onMute()
{
    if (!isHold(globalConfig.MuteFunction))
        return;
    m_instrument->m_mute = !m_instrument->m_mute;
    applied();
}

void MonitoringView::onMutePressed()
{
    if (!isMomentary(globalConfig.MuteFunction))
        return;
    // Momentary mute clears dim on press and again on release, so releasing Mute leaves both flags
    // off.
    m_instrument->m_dim = false;
    m_instrument->m_mute = true;
    applied();
}

void MonitoringView::onMuteReleased()
{
    if (!isMomentary(globalConfig.MuteFunction))
        return;
    m_instrument->m_mute = false;
    m_instrument->m_dim = false;
    applied();
}

void MonitoringView::onDim()
{
    if (!isHold(globalConfig.DimFunction))
        return;
    m_instrument->m_dim = !m_instrument->m_dim;
    applied();
}

void MonitoringView::onDimPressed()
{
    // While muted, a momentary Dim press or release changes nothing.
    if (m_instrument->m_mute || !isMomentary(globalConfig.DimFunction))
        return;
    m_instrument->m_dim = true;
    applied();
}

void MonitoringView::onDimReleased()
{
    if (m_instrument->m_mute || !isMomentary(globalConfig.DimFunction))
        return;
    m_instrument->m_dim = false;
    applied();
}

void MonitoringView::refreshChannel()
{
    // Does nothing unless exactly one strip exists; the constructor adds none without a layout
    // block.
    if (m_channelBars.size() != 1)
        return;
    auto *strip = static_cast<MonitoringChannelBarView *>(m_channelBars.front());
    strip->init(0);
    strip->repaint();
}

void MonitoringView::paintStaticBackground()
{
    InstrumentView::paintStaticBackground();
    if (!isUsable())
        return;
    for (ChannelBarView *strip : m_channelBars)
        strip->paintStaticBackground();
}

void MonitoringView::paintStaticForeground()
{
    InstrumentView::paintStaticForeground();
    if (!isUsable())
        return;
    for (ChannelBarView *strip : m_channelBars)
        strip->paintStaticForeground();
}

// The channel is drawn whole every frame: its marker moves with the level
// and its header with Mute and Dim.
void MonitoringView::paintDynamic()
{
    // Each frame the strip runs paintUpdate and then paintDynamic, and the scale is updated after
    // the strips.
    if (!isUsable())
        return;
    for (ChannelBarView *strip : m_channelBars) {
        strip->paintUpdate();
        strip->paintDynamic();
    }
    if (m_scaleView)
        m_scaleView->paintUpdate();
}

void MonitoringView::paintUpdate()
{
    InstrumentView::paintUpdate();
}

bool MonitoringView::mouseSlide(int x, int y)
{
    // Only the first strip gets slides, and with none the slide is not handled.
    return !m_channelBars.empty() && m_channelBars.front()->mouseSlide(x, y);
}
