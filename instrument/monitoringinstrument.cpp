/*
 * Implements the monitoring instrument. The constructor starts from the power-on SPL, limited to
 * the maximum. Every later change passes through setLevel, which limits the level, turns level,
 * Mute and Dim into two gains and puts them into the programme-meter processor's downmix. setupDsp
 * only refills that block, and updateLevelForDimMute settles Mute against Dim before sending. The
 * bar layout shows a single bar on the Monitoring scale.
 */
#include "instrument/monitoringinstrument.h"

#include "config/globalconfig.h"
#include "config/loudnesstype/loudnesstype.h"
#include "dsp/dspcontroller.h"
#include "dsp/ppmdsp.h"
#include "hardware/mainboard.h"
#include "instrument/meterscalelookup.h"
#include "menubase/action.h"

namespace {

// The numeric read-out type handed to the bar block in initBarInstrumentDimension.
const int labelledNumeric = 2;

} // namespace

MonitoringInstrument::MonitoringInstrument(AudioGroup *group)
    : LoudnessInstrument(group, true, false),
      m_level(0.0f),
      m_meterScale(findMeterScale(QStringLiteral("Monitoring")))
{
    // The power-on level is limited like any later level, so a stored power-on level above the
    // maximum starts at the maximum.
    m_level = limited(globalConfig.MonitoringPowerOnSpl.value);
    m_muteAction = std::make_shared<Action>(this, "Mute", QT_TRANSLATE_NOOP("Settings", "Mute"));
    m_dimAction = std::make_shared<Action>(this, "Dim", QT_TRANSLATE_NOOP("Settings", "Dim"));
}

MonitoringInstrument::~MonitoringInstrument()
{
    removeViews();
}

QString MonitoringInstrument::getLabel() const
{
    return QStringLiteral("Monitoring");
}

int MonitoringInstrument::getMinPixelWidth()
{
    // The bar's orientation sets the minimum size: 134 by 59 when horizontal, 59 by 104 otherwise.
    return BarOrientation.getValue() == BarOrientationHorizontal ? 134 : 59;
}

int MonitoringInstrument::getMinPixelHeight()
{
    return BarOrientation.getValue() == BarOrientationHorizontal ? 59 : 104;
}

Widget *MonitoringInstrument::createView(int x, int y, int width, int height)
{
    return makeView(x, y, width, height);
}

void MonitoringInstrument::setupDsp()
{
    // The kept level is passed back through setLevel, so the limit and the current Mute and Dim
    // states are applied again.
    setLevel(m_level, false);
}

MenuScreen *MonitoringInstrument::createMenu()
{
    return makeMenu();
}

QString MonitoringInstrument::getClassName() const
{
    return QStringLiteral("MonitoringInstrument");
}

std::vector<ActionPtr> MonitoringInstrument::getAllActions()
{
    return {m_muteAction, m_dimAction};
}

void MonitoringInstrument::initActionCallbacks()
{
}

void MonitoringInstrument::initBarInstrumentDimension(int x, int y, int width, int height)
{
    BarBlockLayout block = blockOver(x, y, width, height);
    block.barCount = 1;
    block.firstScale = m_meterScale;
    // The label offset is set only when there is a loudness type; otherwise the block keeps the
    // offset it had from blockOver.
    if (const LoudnessType *type = loudnessType())
        block.firstScaleLabelOffset = type->getScaleLabelOffset();
    // The longest text the channel's header shows.
    block.channelLabels = QStringList{QStringLiteral("Mute")};
    block.numericType = labelledNumeric;
    m_barInstrumentDimension = makeBarBlock(block);
}

bool MonitoringInstrument::isAllowed(const AudioGroup *, const LoudnessType *)
{
    return isSdiMainboard();
}

// A switched-off maximum (minus infinity) is no limit: limiting to it would
// keep the output silent whatever the user sets.
float MonitoringInstrument::limited(float level) const
{
    const float maximum = globalConfig.MonitoringMaximumSplLevel.value;
    // Any value at or below -1e30 counts as switched off, which includes minus infinity. For
    // example, with a maximum of 100 a level of 105 becomes 100, while with minus infinity 105
    // stays 105.
    const bool maximumOn = maximum > -1.0e30f;
    return maximumOn && level > maximum ? maximum : level;
}

float MonitoringInstrument::firstGain() const
{
    if (m_mute)
        return MutedGain;
    const float dim = m_dim ? globalConfig.MonitoringDimLevel.value : 0.0f;
    // For example, level 84 gives 84 - 78 = 6 dB; with Dim on and a Dim level of -20 it gives -14
    // dB.
    return m_level - UnityLevel + dim;
}

float MonitoringInstrument::secondGain() const
{
    if (m_mute)
        return MutedGain;
    // The sum is formed in double, and Dim is added only after it. For example, level 84 with an
    // out reference of 0 gives 84 - 78 - 3.5 = 2.5 dB.
    const float gain = float(double(m_level) - double(UnityLevel) - SecondGainOffset
                             - double(globalConfig.MonitoringOutReference.value));
    return m_dim ? gain + globalConfig.MonitoringDimLevel.value : gain;
}

void MonitoringInstrument::setLevel(float level, bool write)
{
    m_level = limited(level);
    PpmDsp *processor = dspControllerInstance().currentPpmDsp();
    DspAudioGroup *group = getDspAudioGroup();
    // The limited level is stored before this test, so it survives while no processor or group
    // exists and is sent by a later call.
    if (!processor || !group)
        return;
    processor->setupDownmix(group, firstGain(), secondGain());
    if (write)
        processor->writeDownmix();
}

void MonitoringInstrument::updateLevelForDimMute()
{
    // Mute switches Dim off, so lifting Mute later returns to the undimmed level.
    if (m_mute) {
        m_dim = false;
        m_dimAction->m_toggleState = false;
        m_dimAction->updateButton();
    }
    // The kept level is sent at once, so the gains follow the new key state.
    setLevel(m_level, true);
}
