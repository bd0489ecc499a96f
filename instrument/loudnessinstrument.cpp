/*
 * Reads a group's loudness outputs through the InstrumentGroupQueries singleton and turns them
 * into bar words, number texts and start or stop of the accumulating outputs. The constructor
 * installs an ItuBarConfig built from the group and creates five actions; initActionCallbacks then
 * wires each action's press to an on-handler, which only asks the group to start, stop or reset.
 * The outputs are fetched again on every call and picked by their Output position, so no output
 * pointer is kept here. Number texts are formatted into a member buffer with the offset and
 * display limits taken from the loudness type.
 */
#include "instrument/loudnessinstrument.h"

#include "config/loudnesstype/loudnesstype.h"
#include "dsp/integratedoutputdata.h"
#include "dsp/lraoutputdata.h"
#include "dsp/maxoutputdata.h"
#include "dsp/outputdatapeakhold.h"
#include "dsp/shortoutputdata.h"
#include "instrument/instrumentgroupqueries.h"
#include "instrument/itubarconfig.h"
#include "menubase/action.h"
#include "menubase/actionhost.h"
#include "utility/dspvalueformat.h"
#include "view/widgethost.h"

#include <QCoreApplication>

namespace {

// The group handed to the base class, or null when the queries singleton or the group is missing;
// it is needed before m_audioGroup exists, since the base is built first.
InstrumentGroup *baseGroup(AudioGroup *group)
{
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    return queries && group ? queries->asInstrumentGroup(group) : nullptr;
}

// The group queries, while the instrument has a group to ask about.
const InstrumentGroupQueries *queriesFor(const AudioGroup *group)
{
    return group ? InstrumentGroupQueries::instance() : nullptr;
}

// The output at index, cast with dynamic_cast to T; null when index is outside the list or the
// output there is not a T, e.g. index 2 on a list of two outputs gives null.
template <class T>
T *outputAs(const std::vector<OutputData *> &outputs, int index)
{
    if (index < 0 || index >= int(outputs.size()))
        return nullptr;
    return dynamic_cast<T *>(outputs[size_t(index)]);
}

} // namespace

LoudnessInstrument::LoudnessInstrument(AudioGroup *group, bool withLraBar, bool withMaxBars)
    : BarInstrument(baseGroup(group)),
      m_audioGroup(group)
{
    // withLraBar and withMaxBars decide which bars the ItuBarConfig has: the numeric instrument
    // asks for both, the sum instrument for neither and the LRA instrument for the range only.
    auto *config = new ItuBarConfig(group, withLraBar, withMaxBars);
    BarConfig.init(this, "BarConfig", QT_TRANSLATE_NOOP("Settings", "Bar Config"));
    BarConfig.setObject(config);
    config->configByGroup(group);
    m_startAction = std::make_shared<Action>(this, "Start", QT_TRANSLATE_NOOP("Settings", "Start"));
    m_stopAction = std::make_shared<Action>(this, "Stop", QT_TRANSLATE_NOOP("Settings", "Stop"));
    m_pauseAction = std::make_shared<Action>(this, "Pause", QT_TRANSLATE_NOOP("Settings", "Pause"));
    m_resetLoudnessAction = std::make_shared<Action>(this, "ResetLoudness",
                                                     QT_TRANSLATE_NOOP("Settings", "Reset\nLoudness"));
    m_startWithResetAction = std::make_shared<Action>(this, "StartWithReset",
                                                      QT_TRANSLATE_NOOP("Settings", "Start\nwith Reset"));
    // Display limits in tenths come from the loudness type once, at construction; without a type
    // both stay 0.
    if (const LoudnessType *type = loudnessType())
        type->getMinMaxSplDisplayValues(m_minDisplayTenths, m_maxDisplayTenths);
}

LoudnessInstrument::~LoudnessInstrument() = default;

QString LoudnessInstrument::getLabel() const
{
    return QCoreApplication::translate("LoudnessInstrument", "Loudness Instrument");
}

QString LoudnessInstrument::getClassName() const
{
    return QStringLiteral("LoudnessInstrument");
}

void LoudnessInstrument::setupDsp()
{
    // Setup starts the measurement when there is no widget host or the host is not in menu mode,
    // so setting up while the menu is open leaves the running state as it was.
    const WidgetHost *host = WidgetHost::instance();
    if (!host || !host->isMenuMode())
        start();
}

// Only the integrated output gets the thread update; without one nothing happens.
void LoudnessInstrument::updateInThread()
{
    if (IntegratedOutputData *integrated = getIntegratedOutputData())
        integrated->updateInThread();
}

std::vector<ActionPtr> LoudnessInstrument::getAllActions()
{
    return {m_startAction, m_stopAction, m_resetLoudnessAction, m_startWithResetAction,
            m_pauseAction};
}

void LoudnessInstrument::bind(const ActionPtr &action, void (LoudnessInstrument::*method)())
{
    // Each press of the action calls method on this instrument.
    action->addPressedEvent(LoudnessInstrumentEvent::createEvent(this, method));
}

void LoudnessInstrument::initActionCallbacks()
{
    bind(m_startAction, &LoudnessInstrument::onStart);
    bind(m_stopAction, &LoudnessInstrument::onStop);
    bind(m_pauseAction, &LoudnessInstrument::onPause);
    bind(m_resetLoudnessAction, &LoudnessInstrument::onResetLoudness);
    bind(m_startWithResetAction, &LoudnessInstrument::onStartWithReset);
}

bool LoudnessInstrument::isMeasuring()
{
    return isRunning();
}

// Start is flagged active while running and Stop while not; the other three keys are always
// flagged inactive here.
void LoudnessInstrument::updateButtons()
{
    const bool running = isRunning();
    m_startAction->m_active = running;
    m_stopAction->m_active = !running;
    m_pauseAction->m_active = false;
    m_resetLoudnessAction->m_active = false;
    m_startWithResetAction->m_active = false;
}

bool LoudnessInstrument::isIntegratedNeeded()
{
    // A missing integrated bar or one with its bargraph off means the integrated output is not
    // asked for.
    const ::BarAttribute *bar = getBarConfig()->barAttributeAt(IntegratedOutput);
    return bar && bar->BargraphEnabled.value;
}

// Max outputs are always asked for, whether or not max bars are shown.
bool LoudnessInstrument::isMaxNeeded()
{
    return true;
}

DspAudioGroup *LoudnessInstrument::dspAudioGroup() const
{
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    // Null without the queries singleton or the group.
    return queries && m_audioGroup ? queries->getDspAudioGroup(m_audioGroup) : nullptr;
}

// Start or stop reaches the integrated output, the first range output and every max output found
// by type; the keys are then refreshed and the action host told, so shown key states follow the
// running flag.
void LoudnessInstrument::setAccumulating(bool running)
{
    if (IntegratedOutputData *integrated = getIntegratedOutputData())
        running ? integrated->start() : integrated->stop();
    if (LraOutputData *range = getLraOutputData())
        running ? range->start() : range->stop();
    for (OutputData *output : getOutputData()) {
        if (auto *maximum = dynamic_cast<MaxOutputData *>(output))
            running ? maximum->start() : maximum->stop();
    }
    updateButtons();
    if (ActionHost *host = ActionHost::instance())
        host->actionChanged();
}

void LoudnessInstrument::start()
{
    setAccumulating(true);
    // The numeric offset is read at each start, so a new loudness type shows from the next start;
    // without a type the previous offset stays.
    if (const LoudnessType *type = loudnessType())
        m_numericOffset = type->getNumericOffset();
}

void LoudnessInstrument::stop()
{
    setAccumulating(false);
}

void LoudnessInstrument::resetLoudness()
{
    // Clears integrated, short-term, the first range output and every max output; the momentary
    // output is not reset here.
    if (IntegratedOutputData *integrated = getIntegratedOutputData())
        integrated->reset();
    if (ShortOutputData *shortTerm = getShortOutputData())
        shortTerm->reset();
    if (LraOutputData *range = getLraOutputData())
        range->reset();
    for (OutputData *output : getOutputData()) {
        if (auto *maximum = dynamic_cast<MaxOutputData *>(output))
            maximum->reset();
    }
}

void LoudnessInstrument::onStart()
{
    if (const InstrumentGroupQueries *queries = queriesFor(m_audioGroup))
        queries->startLoudness(m_audioGroup);
}

void LoudnessInstrument::onStartWithReset()
{
    // Reset comes before start, so the new run begins from cleared values.
    if (const InstrumentGroupQueries *queries = queriesFor(m_audioGroup)) {
        queries->resetLoudness(m_audioGroup);
        queries->startLoudness(m_audioGroup);
    }
}

void LoudnessInstrument::onPause()
{
    const InstrumentGroupQueries *queries = queriesFor(m_audioGroup);
    if (!queries)
        return;
    // Pause toggles on the group's running flag: running stops, otherwise it starts, and it never
    // resets.
    if (isRunning())
        queries->stopLoudness(m_audioGroup);
    else
        queries->startLoudness(m_audioGroup);
}

void LoudnessInstrument::onStop()
{
    if (const InstrumentGroupQueries *queries = queriesFor(m_audioGroup))
        queries->stopLoudness(m_audioGroup);
}

void LoudnessInstrument::onResetLoudness()
{
    if (const InstrumentGroupQueries *queries = queriesFor(m_audioGroup))
        queries->resetLoudness(m_audioGroup);
}

bool LoudnessInstrument::isRunning() const
{
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    // False without the queries singleton or the group.
    return queries && m_audioGroup && queries->isLoudnessRunning(m_audioGroup);
}

std::vector<OutputData *> LoudnessInstrument::getOutputData() const
{
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    if (!queries || !m_audioGroup)
        return {};
    return queries->getLoudnessOutputData(m_audioGroup);
}

int LoudnessInstrument::getDspData(int index) const
{
    OutputData *output = outputAs<OutputData>(getOutputData(), index);
    return output ? output->getData() : 0;
}

int LoudnessInstrument::getDspDataNum(int index) const
{
    OutputData *output = outputAs<OutputData>(getOutputData(), index);
    return output ? output->getDataNum() : 0;
}

const char *LoudnessInstrument::getNumDisplayValue(int index)
{
    // A range in LU starts at 0 and is no level: the level offset of the
    // loudness type does not apply to it.
    const bool range = index == LraOutput;
    // Level outputs pass the loudness type's offset and minimum; the range passes 0 for both, so
    // it is floored at 0 and unshifted, with the same maximum as the levels.
    formatDspWordDb(getDspDataNum(index), m_numText, sizeof m_numText, range ? 0 : m_numericOffset,
                    range ? 0 : m_minDisplayTenths, m_maxDisplayTenths);
    return m_numText;
}

OutputData *LoudnessInstrument::getMomentaryOutputData() const
{
    return outputAs<OutputData>(getOutputData(), MomentaryOutput);
}

int LoudnessInstrument::getMomentary() const
{
    return getDspData(MomentaryOutput);
}

int LoudnessInstrument::getMomentaryNum() const
{
    return getDspDataNum(MomentaryOutput);
}

ShortOutputData *LoudnessInstrument::getShortOutputData() const
{
    return outputAs<ShortOutputData>(getOutputData(), ShortOutput);
}

int LoudnessInstrument::getShort() const
{
    ShortOutputData *output = getShortOutputData();
    return output ? output->getData() : 0;
}

int LoudnessInstrument::getShortNum() const
{
    ShortOutputData *output = getShortOutputData();
    return output ? output->getDataNum() : 0;
}

float LoudnessInstrument::getShortDb() const
{
    ShortOutputData *output = getShortOutputData();
    return output ? output->levelDb() : -100.0f;
}

IntegratedOutputData *LoudnessInstrument::getIntegratedOutputData() const
{
    return outputAs<IntegratedOutputData>(getOutputData(), IntegratedOutput);
}

int LoudnessInstrument::getIntegrated() const
{
    IntegratedOutputData *output = getIntegratedOutputData();
    return output ? output->getData() : 0;
}

int LoudnessInstrument::getIntegratedNum() const
{
    IntegratedOutputData *output = getIntegratedOutputData();
    return output ? output->getDataNum() : 0;
}

float LoudnessInstrument::getIntegratedDb() const
{
    IntegratedOutputData *output = getIntegratedOutputData();
    return output ? output->getIntegrated() : 0.0f;
}

// Found by type rather than at LraOutput, so it does not depend on the list order; the first range
// output in the list wins.
LraOutputData *LoudnessInstrument::getLraOutputData() const
{
    for (OutputData *output : getOutputData()) {
        if (auto *range = dynamic_cast<LraOutputData *>(output))
            return range;
    }
    return nullptr;
}

void LoudnessInstrument::resetOutputPeakHolds()
{
    // Every output's peak hold is cleared, whatever its type.
    for (OutputData *output : getOutputData())
        output->peakHold().reset();
}

ItuBarConfig *LoudnessInstrument::getBarConfig() const
{
    // The static_cast relies on the constructor having installed an ItuBarConfig in BarConfig; any
    // other object there would break every caller.
    return static_cast<ItuBarConfig *>(BarConfig.getObject());
}

LoudnessType *LoudnessInstrument::loudnessType() const
{
    // Looked up on each call; null without the queries singleton or the group.
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    return queries && m_audioGroup ? queries->getLoudnessType(m_audioGroup) : nullptr;
}
