#include "instrumentview/programmeterview.h"

#include "config/meterscale.h"
#include "instrument/barconfig.h"
#include "instrument/meterscalelookup.h"
#include "instrument/programmeterinstrument.h"
#include "instrumentview/barinstrumentdimension.h"
#include "instrumentview/ppmbarview.h"
#include "instrumentview/programmeterchannelbarview.h"

namespace {

std::shared_ptr<BarInstrumentDimension> dimensionOf(const ProgramMeterInstrument *instrument)
{
    return std::dynamic_pointer_cast<BarInstrumentDimension>(instrument->m_barInstrumentDimension);
}

} // namespace

ProgramMeterView::ProgramMeterView(int x, int y, int width, int height, ProgramMeterInstrument *instrument)
    : InstrumentView(x, y, width, height, instrument),
      m_meter(instrument)
{
    instrument->initBarInstrumentDimension(x, y, width, height);
    const std::shared_ptr<BarInstrumentDimension> dim = dimensionOf(instrument);
    if (!dim || !dim->isLargeEnough())
        return;
    const BarConfig *config = instrument->getPpmBarConfig();
    const MeterScale *scale = config ? findMeterScale(config->Scale.getValue()) : nullptr;
    dim->startPlacement();
    for (int channel = 0; channel < instrument->getPpmBarCount(); ++channel) {
        auto *strip = new ProgramMeterChannelBarView(
            dim->getPlacementChannelBarX0(), dim->getPlacementChannelBarY0(), dim->getPlacementChannelBarW(),
            dim->getPlacementChannelBarH(), channel, dim, instrument, true);
        const int length = instrument->BarOrientation.getValue() == 1 ? dim->getPlacementBarW()
                                                                        : dim->getPlacementBarH();
        // The operating range starts where the configuration says, the over
        // range at full scale.
        const int operationStart =
            scale && config ? scale->dbToPosition(float(config->OperationIndicatorArea.value), length) : 0;
        const int overStart = scale ? scale->dbToPosition(0.0f, length) : 0;
        auto *bar = new PpmBarView(dim->getPlacementBarX0(), dim->getPlacementBarY0(), dim->getPlacementBarW(),
                                   dim->getPlacementBarH(), operationStart, overStart, channel, instrument);
        bar->init();
        strip->addBar(bar);
        strip->init(instrument->BarOrientation.getValue(), 0, 0, 0);
        m_channelBars.push_back(strip);
        dim->nextBarPlacement();
    }
}

ProgramMeterView::~ProgramMeterView()
{
    for (ChannelBarView *channel : m_channelBars)
        delete channel;
}

bool ProgramMeterView::isLargeEnough() const
{
    const std::shared_ptr<BarInstrumentDimension> dim = dimensionOf(m_meter);
    return dim && dim->isLargeEnough();
}

void ProgramMeterView::paintStaticBackground()
{
    if (!isLargeEnough())
        return;
    for (ChannelBarView *channel : m_channelBars)
        channel->paintStaticBackground();
    InstrumentView::paintStaticBackground();
}

void ProgramMeterView::paintStaticForeground()
{
    if (!isLargeEnough())
        return;
    for (ChannelBarView *channel : m_channelBars)
        channel->paintStaticForeground();
    InstrumentView::paintStaticForeground();
}

void ProgramMeterView::paintDynamic()
{
    if (!isLargeEnough())
        return;
    for (ChannelBarView *channel : m_channelBars)
        channel->paintDynamic();
}

void ProgramMeterView::paintFast()
{
    if (!isLargeEnough())
        return;
    for (ChannelBarView *channel : m_channelBars)
        channel->paintFast();
}

void ProgramMeterView::paintUpdate()
{
    InstrumentView::paintUpdate();
    for (ChannelBarView *channel : m_channelBars)
        channel->paintUpdate();
}
