/*
 * Bar instrument showing gain reduction values fetched through the ember client, not from audio.
 * Each bar has a routing number that getGrmParameterNumber turns into a parameter. setupDsp points
 * the client at the configured stream and host and subscribes every bar's parameter. The bar
 * readers then ask for changes and values by parameter. Routing and Labels are filled at
 * construction for the bar count of that moment.
 */
#include "instrument/gainreductioninstrument.h"

#include "config/globalconfig.h"
#include "instrument/instrumentgroupqueries.h"
#include "instrument/meterscalelookup.h"
#include "remotecontrol/emberclient.h"
#include "remotecontrol/grmnumbering.h"

#include <QCoreApplication>

namespace {

// A null group or missing queries give a null base group.
InstrumentGroup *baseGroup(AudioGroup *group)
{
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    return queries && group ? queries->asInstrumentGroup(group) : nullptr;
}

} // namespace

GainReductionInstrument::GainReductionInstrument(AudioGroup *group)
    : BarInstrument(baseGroup(group)),
      m_audioGroup(group),
      m_scale(findMeterScale(QStringLiteral("GRM")))
{
    BelowMarkerColorIndex.init(this, "BelowMarkerColorIndex", QT_TRANSLATE_NOOP("Settings", "Below Marker"), 29);
    OverMarkerColorIndex.init(this, "OverMarkerColorIndex", QT_TRANSLATE_NOOP("Settings", "Over Marker"), 28);
    Marker.init(this, "Marker", QT_TRANSLATE_NOOP("Settings", "Marker"), -3.0f, -30.0f, 0.0f, -3.0f, "dB");
    Routing.init(this, "Routing");
    Labels.init(this, "Labels");
    // Routing starts as 1..n and the labels as "GR 1".."GR n"; getBarCount is asked afresh on
    // every pass.
    for (int i = 1; i <= getBarCount(); ++i) {
        Routing.push_back(i);
        Labels << QCoreApplication::translate("GainReductionInstrument", "GR %1").arg(i);
    }
}

GainReductionInstrument::~GainReductionInstrument()
{
    // The bars read the routing and labels while they go.
    removeViews();
}

QString GainReductionInstrument::getLabel() const
{
    return QCoreApplication::translate("GainReductionInstrument", "Gain Reduction");
}

int GainReductionInstrument::getOrientation() const
{
    // Always 0, unlike BarInstrument's 1 or 2, whatever BarOrientation holds.
    return 0;
}

Widget *GainReductionInstrument::createView(int x, int y, int width, int height)
{
    return makeView(x, y, width, height);
}

MenuScreen *GainReductionInstrument::createMenu()
{
    return makeMenu();
}

QString GainReductionInstrument::getClassName() const
{
    return QStringLiteral("GainReductionInstrument");
}

int GainReductionInstrument::getBarCount() const
{
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    // One bar when the queries or the group are missing.
    return queries && m_audioGroup ? queries->getBarChannelCount(m_audioGroup) : 1;
}

int GainReductionInstrument::parameterOf(int bar) const
{
    // A bar beyond Routing, e.g. after the bar count grew, gets -1, which every caller here reads
    // as no parameter.
    if (bar < 0 || bar >= int(Routing.size()))
        return -1;
    return getGrmParameterNumber(Routing[size_t(bar)]);
}

bool GainReductionInstrument::isMeterChanged(int bar) const
{
    const int parameter = parameterOf(bar);
    // A bar without a parameter never reports a change and reads 0 reduction.
    return parameter >= 0 && emberIsGrmChanged(parameter);
}

float GainReductionInstrument::getMeterReduction(int bar) const
{
    const int parameter = parameterOf(bar);
    return parameter >= 0 ? emberGetGrmValue(parameter) : 0.0f;
}

QString GainReductionInstrument::getBarLabel(int bar) const
{
    return bar >= 0 && bar < Labels.size() ? Labels.at(bar) : QString();
}

void GainReductionInstrument::setupDsp()
{
    // The stream and host are set first, then each bar with a valid parameter is subscribed; bars
    // without one are skipped.
    emberSetStream(globalConfig.StuderStream.value);
    emberSetHost(globalConfig.StuderIpAddr.getValue().toLatin1().constData(),
                 globalConfig.StuderPort.value);
    for (int bar = 0; bar < getBarCount(); ++bar) {
        const int parameter = parameterOf(bar);
        if (parameter >= 0)
            emberAsyncSubscribeGrm(parameter);
    }
}

void GainReductionInstrument::initBarInstrumentDimension(int x, int y, int width, int height)
{
    BarBlockLayout layout = blockOver(x, y, width, height);
    layout.barCount = getBarCount();
    layout.firstScale = m_scale;
    // The block's channel labels are the plain numbers 1..n, not the entries of Labels.
    for (int i = 1; i <= layout.barCount; ++i)
        layout.channelLabels << QString::number(i);
    layout.numericType = 1;
    // Null when no geometry factory is installed, which the minimum-size search treats as too
    // small.
    m_barInstrumentDimension = makeBarBlock(layout);
}
