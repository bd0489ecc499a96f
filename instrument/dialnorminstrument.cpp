/*
 * Runs a timed Leq measurement from which a dialnorm value is read. onStart, onStop and onReset
 * each send a control word to the processor's Leq/dialnorm group, then start, stop or reset the
 * stopwatch that keeps the measuring time. update stops the run once isTimeEnd holds.
 * setLeqDialnorm supplies the processor, group index and output; startDspConfig clears them. Until
 * they are supplied, control words go nowhere and the reading is 0. The key lights follow the
 * stopwatch through updateButtons.
 */
#include "instrument/dialnorminstrument.h"

#include "config/channelmode/channelmode.h"
#include "datamodel/enumitems.h"
#include "dsp/dspcontroller.h"
#include "dsp/outputdata.h"
#include "dsp/spldsp.h"
#include "instrument/groupbase.h"
#include "instrument/instrumentgroupqueries.h"
#include "menubase/action.h"
#include "menubase/actionhost.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>

namespace {

const EnumItemRecord<DialnormMode> dialnormModeItems[] = {
    {DialnormModeAuto, "DialnormModeAuto", QT_TRANSLATE_NOOP("SettingsDialnormMode", "auto")},
    {DialnormModeManual, "DialnormModeManual", QT_TRANSLATE_NOOP("SettingsDialnormMode", "manual")},
};

// Equals 2^23 - 1; it replaces any word passed to adjustLoudnessBallistik.
const int fullScaleWord = 8388607;

// A setting's value within its range: a preset is loaded without clamping.
int bounded(const NumericAttribute<int> &setting)
{
    // std::clamp needs a low bound no higher than the high one, so the max pins the value to
    // minimum if the range is inverted. For example, a loaded Minute of 75 with range 0..59 counts
    // as 59, and -4 counts as 0.
    return std::clamp(setting.value, setting.minimum, std::max(setting.minimum, setting.maximum));
}

} // namespace

void initDialnormDefines()
{
    addEnumItems(dialnormModeItems, "DialnormMode");
}

DialnormInstrument::DialnormInstrument(AudioGroup *group)
    : Instrument(instrumentGroupOf(group))
{
    // Hour, Minute and Second start at 2:59:59, their maxima, which together equal MaxSeconds
    // (10799).
    Hour.init(this, "Hour", QT_TRANSLATE_NOOP("Settings", "Hour"), 2, 0, 2, 2, QString());
    Minute.init(this, "Minute", QT_TRANSLATE_NOOP("Settings", "Minute"), 59, 0, 59, 59, QString());
    Second.init(this, "Second", QT_TRANSLATE_NOOP("Settings", "Second"), 59, 0, 59, 59, QString());
    SelectedChannels.init(this, "SelectedChannels");
    SelectedChannels = std::vector<int>{0, 1};
    Mode.init(this, "Mode", QT_TRANSLATE_NOOP("Settings", "Mode"), enumItems<::DialnormMode>(), DialnormModeAuto);
    // The actions must exist before updateButtons, which writes their m_active flags.
    m_startAction = std::make_shared<Action>(this, "Start", QT_TRANSLATE_NOOP("Settings", "Start"));
    m_stopAction = std::make_shared<Action>(this, "Stop", QT_TRANSLATE_NOOP("Settings", "Stop"));
    m_resetAction = std::make_shared<Action>(this, "Reset", QT_TRANSLATE_NOOP("Settings", "Reset"));
    // The stopwatch is idle here, so Stop starts lit and Start is lit only if isTimeEnd already
    // holds, e.g. with an interval of 0.
    updateButtons();
}

DialnormInstrument::~DialnormInstrument()
{
    removeViews();
}

QString DialnormInstrument::getLabel() const
{
    return QCoreApplication::translate("DialnormInstrument", "Dialnorm");
}

int DialnormInstrument::getMinPixelWidth()
{
    return 210;
}

int DialnormInstrument::getMinPixelHeight()
{
    return 160;
}

Widget *DialnormInstrument::createView(int x, int y, int width, int height)
{
    return makeView(x, y, width, height);
}

void DialnormInstrument::setupDsp()
{
    // Stopping before resetting leaves the stopwatch at zero and idle, whatever state it was in.
    dspControllerInstance().setupDialnorm(this);
    m_stopwatch.stop();
    m_stopwatch.reset();
}

MenuScreen *DialnormInstrument::createMenu()
{
    return makeMenu();
}

void DialnormInstrument::update()
{
    // onStop returns at once when the stopwatch is idle, so repeated calls after the end have no
    // effect.
    if (isTimeEnd())
        onStop();
}

QString DialnormInstrument::getClassName() const
{
    return QStringLiteral("DialnormInstrument");
}

void DialnormInstrument::startDspConfig()
{
    // Until setLeqDialnorm runs again, writeLeqControl sends nothing and getSplDialnorm reads 0.
    m_outputData = nullptr;
    m_splDsp = nullptr;
    m_leqDialnormGroupIndex = 0;
}

std::vector<ActionPtr> DialnormInstrument::getAllActions()
{
    return {m_startAction, m_stopAction, m_resetAction};
}

void DialnormInstrument::bind(const ActionPtr &action, void (DialnormInstrument::*method)())
{
    action->addPressedEvent(DialnormInstrumentEvent::createEvent(this, method));
}

void DialnormInstrument::initActionCallbacks()
{
    bind(m_startAction, &DialnormInstrument::onStart);
    bind(m_stopAction, &DialnormInstrument::onStop);
    bind(m_resetAction, &DialnormInstrument::onReset);
}

void DialnormInstrument::updateButtons()
{
    const bool running = m_stopwatch.isRunning();
    // Running gives Start lit and Stop unlit. Stopped mid-interval gives Start unlit and Stop lit.
    // Stopped after the end gives both lit.
    m_startAction->m_active = running || isTimeEnd();
    m_stopAction->m_active = !running;
}

DspAudioGroup *DialnormInstrument::dspAudioGroup() const
{
    return getDspAudioGroup();
}

void DialnormInstrument::adjustLoudnessBallistik(int &word)
{
    word = fullScaleWord;
}

bool DialnormInstrument::isChannelSelected(int channel) const
{
    return std::find(SelectedChannels.begin(), SelectedChannels.end(), channel) != SelectedChannels.end();
}

void DialnormInstrument::setLeqDialnorm(SplDsp *processor, int groupIndex, OutputData *output)
{
    m_splDsp = processor;
    m_leqDialnormGroupIndex = groupIndex;
    m_outputData = output;
}

bool DialnormInstrument::isAllowed(const AudioGroup *group, const LoudnessType *)
{
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    if (!queries || !group)
        return false;
    // A group without channel mode counts as surround.
    const ChannelMode *mode = queries->getChannelMode(group);
    // The loudness type is ignored; without installed queries or a group nothing is allowed.
    const bool surround = !mode || mode->isSurround();
    return surround && queries->isDigital(instrumentGroupOf(group));
}

void DialnormInstrument::writeLeqControl(int word)
{
    if (m_splDsp)
        m_splDsp->updateLeqDialnormSettings(m_leqDialnormGroupIndex, word);
}

int DialnormInstrument::getDialnormAutoSeconds() const
{
    // For example, 1:30:15 gives 3600 + 1800 + 15 = 5415 seconds.
    return bounded(Hour) * 3600 + bounded(Minute) * 60 + bounded(Second);
}

ElapsedTime DialnormInstrument::getElapsedTime() const
{
    return m_stopwatch.elapsed();
}

int DialnormInstrument::elapsedSeconds() const
{
    const int64_t seconds = m_stopwatch.elapsed().seconds;
    // Clamping to 0..INT_MAX keeps the int result valid for very long or negative readings.
    return int(std::clamp<int64_t>(seconds, 0, std::numeric_limits<int>::max()));
}

int DialnormInstrument::remainingSeconds() const
{
    // The auto interval is used in either mode. For example, 600 s with 650 measured gives 0, not
    // -50.
    return std::max(0, getDialnormAutoSeconds() - elapsedSeconds());
}

// The manual mode ends at 2:59:59 or any time after it: a frame that comes
// late (or a menu open at that second) must not let the measurement run on.
bool DialnormInstrument::isTimeEnd() const
{
    // Auto ends at the configured interval, manual at MaxSeconds. An auto interval of 0 is over at
    // once, so onStart never starts.
    const int limit = Mode.getValue() == DialnormModeAuto ? getDialnormAutoSeconds() : MaxSeconds;
    return elapsedSeconds() >= limit;
}

QString DialnormInstrument::getSelectedChannelsLabel() const
{
    // The separator goes only between labels, so an empty selection gives an empty string;
    // channels labelled L and R give "L+R".
    QString text;
    for (int channel : SelectedChannels) {
        if (!text.isEmpty())
            text += QLatin1Char('+');
        text += getUserChannelLabel(channel);
    }
    return text;
}

int DialnormInstrument::getSplDialnorm() const
{
    return m_outputData ? m_outputData->getDataNum() : 0;
}

int DialnormInstrument::getSplLeq() const
{
    // Leq and dialnorm read the same output value.
    return getSplDialnorm();
}

void DialnormInstrument::showKeys()
{
    updateButtons();
    // Refreshes the lights, then tells the installed ActionHost, if any, so the shown keys change.
    if (ActionHost *host = ActionHost::instance())
        host->actionChanged();
}

void DialnormInstrument::onStart()
{
    // Starting is refused while running or once the time is over. The control word goes out before
    // the stopwatch starts, and the keys refresh either way.
    if (!m_stopwatch.isRunning() && !isTimeEnd()) {
        writeLeqControl(LeqRunning);
        m_stopwatch.start();
    }
    showKeys();
}

void DialnormInstrument::onStop()
{
    // Stopping an idle measurement sends nothing and leaves the keys as they are.
    if (!m_stopwatch.isRunning())
        return;
    writeLeqControl(LeqStopped);
    m_stopwatch.stop();
    showKeys();
}

void DialnormInstrument::onReset()
{
    // The word keeps the processor's running bit as it is while setting the restart bit; the
    // stopwatch is then zeroed.
    writeLeqControl(m_stopwatch.isRunning() ? LeqResetRunning : LeqResetStopped);
    m_stopwatch.reset();
    showKeys();
}
