/*
 * The loudness radar of an audio group, split over two threads. On the GUI thread, update steps
 * through every frame of the last processor fetch and queues that frame's momentary word,
 * short-term level and, while running, highest true-peak word into a RadarEngineBinding;
 * updateInThread hands the queue to the engine on the update thread. setupDsp rebuilds the engine
 * settings from the group's loudness type and the instrument's own settings. Key handlers switch
 * between three control-bar pages and ask the registered view to restart its drawing when a shown
 * setting changes. Descriptor, true-peak and history getters read copies of the engine's results
 * for the view and for the DspSide adapter.
 */
#include "instrument/radarinstrument.h"

#include "config/globalconfig.h"
#include "config/loudnesstype/loudnesstype.h"
#include "config/meterscale.h"
#include "config/meterscalemanager.h"
#include "datamodel/enumitems.h"
#include "dsp/dsp.h"
#include "dsp/dspaudiogroup.h"
#include "dsp/dspcontroller.h"
#include "dsp/dspoutputdata.h"
#include "dsp/ppmdsp.h"
#include "instrument/instrumentscreenservices.h"
#include "utility/dspvalueformat.h"
#include "view/widgethost.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Data rows: the loudness processor's momentary word for the radar and the
// programme-meter processor's true-peak word.
const int splRadarRow = 10;
const int ppmTruePeakRow = 10;

// Finds the label of the item whose value matches the setting, e.g. SlidingLoudness at
// QySlidingLoudness10s gives "10 s". With no match it falls back to the first item's label, and
// with an empty list to an empty string.
template <class E>
QString itemLabel(const EnumAttribute<E> &setting)
{
    const EnumItemList<E> items = enumItems<E>();
    for (const auto &item : items) {
        if (item->getValue() == setting.getValue())
            return item->getLabel();
    }
    return items.empty() ? QString() : items.front()->getLabel();
}

} // namespace

// Defaults: radar mode, 10 s sliding, 3 s max, 6 dB/div, 4 min speed, with range and program
// loudness as the two descriptors.
RadarInstrument::RadarInstrument(AudioGroup *group)
    : LoudnessInstrument(group, false, false)
{
    InstrumentMode.init(this, "InstrumentMode", QT_TRANSLATE_NOOP("Settings", "Instrument Mode"),
                        enumItems<::RadarInstrumentMode>(),
                        RadarInstrumentModeRadar);
    SlidingLoudness.init(this, "SlidingLoudness", QT_TRANSLATE_NOOP("Settings", "Sliding Loudness"),
                         enumItems<::QySlidingLoudness>(),
                         QySlidingLoudness10s);
    LoudnessMax.init(this, "LoudnessMax", QT_TRANSLATE_NOOP("Settings", "Loudness Max"), enumItems<::QyLoudnessMax>(),
                     QyLoudnessMax3s);
    Resolution.init(this, "Resolution", QT_TRANSLATE_NOOP("Settings", "Resolution"), enumItems<::RadarResolution>(),
                    RadarResolution6);
    Speed.init(this, "Speed", QT_TRANSLATE_NOOP("Settings", "Speed"), enumItems<::RadarSpeed>(), RadarSpeed4min);
    Descriptor1.init(this, "Descriptor1", QT_TRANSLATE_NOOP("Settings", "Descriptor 1"), enumItems<::RadarDescriptor>(),
                     RadarDescriptorLoudnessRange);
    Descriptor2.init(this, "Descriptor2", QT_TRANSLATE_NOOP("Settings", "Descriptor 2"), enumItems<::RadarDescriptor>(),
                     RadarDescriptorProgramLoudness);
    LowLevelBelow.init(this, "LowLevelBelow", QT_TRANSLATE_NOOP("Settings", "Low Level Below"), -9, -30, -6, 0, "LU");

    // getCurrentControlbarActions replaces this label with one that puts braces around the active
    // mode.
    m_instrumentModeAction = std::make_shared<Action>(this, "Instrument Mode",
                                                      QT_TRANSLATE_NOOP("Settings", "Radar\nStats"));
    m_speedAction = std::make_shared<Action>(this, "Speed", QT_TRANSLATE_NOOP("Settings", "Speed"));
    m_resolutionAction = std::make_shared<Action>(this, "Resolution", QT_TRANSLATE_NOOP("Settings", "Resolution"));
    // Close is not among getAllActions; listActions appends it to the speed and resolution lists
    // only.
    m_closeAction = std::make_shared<Action>(this, "Close", QT_TRANSLATE_NOOP("Settings", "Close"));
    // The lists are opened from the instrument's own keys only.
    m_speedAction->m_userAssignable = false;
    m_resolutionAction->m_userAssignable = false;
}

RadarInstrument::~RadarInstrument()
{
    // Runs in the destructor body, so the views go while members such as m_engine and m_dspSide
    // still exist.
    removeViews();
}

QString RadarInstrument::getLabel() const
{
    return QCoreApplication::translate("RadarInstrument", "Radar");
}

int RadarInstrument::getMinPixelWidth()
{
    return 100;
}

int RadarInstrument::getMinPixelHeight()
{
    return 100;
}

int RadarInstrument::getOrientation() const
{
    return 0;
}

Widget *RadarInstrument::createView(int x, int y, int width, int height)
{
    return makeView(x, y, width, height);
}

MenuScreen *RadarInstrument::createMenu()
{
    return makeMenu();
}

QString RadarInstrument::getClassName() const
{
    return QStringLiteral("RadarInstrument");
}

DspAudioGroup *RadarInstrument::dspAudioGroup() const
{
    return LoudnessInstrument::dspAudioGroup();
}

bool RadarInstrument::isAllowed(const AudioGroup *, const LoudnessType *loudnessType)
{
    return loudnessType && loudnessType->isRadarAllowed();
}

// The view link is cleared, so resetView does nothing until a view registers again through
// setView; the stopwatch then restarts from zero.
void RadarInstrument::setupDsp()
{
    LoudnessInstrument::setupDsp();
    m_view = nullptr;
    dspControllerInstance().setupRadar(&m_dspSide);
    setupEngine();
    m_stopwatch.reset();
    m_stopwatch.start();
}

// Without a loudness type the engine keeps whatever state it had. Otherwise the current engine
// settings are the starting point, so a sliding or max value outside the binding's tables keeps
// the engine's previous span or window.
void RadarInstrument::setupEngine()
{
    const LoudnessType *type = loudnessType();
    if (!type) {
        std::printf("warning: RadarInstrument: no loudness type, the radar engine stays off\n");
        return;
    }
    RadarEngineSettings settings{};
    m_engine.settings(settings);
    const MeterScale *scale = meterScaleManagerInstance.getScale(type->ScaleName.getValue());
    // With no scale found, or a relative scale, values are relative and in LU; correction-scaling
    // and absolute scales give absolute values in LUFS.
    m_isLufs = scale && (scale->isCorrectionScaling() || scale->isScaleAbsolute());
    m_unitText = m_isLufs ? QStringLiteral("LUFS") : QStringLiteral("LU");
    settings.relative = m_isLufs ? 0 : 1;
    settings.target = float(type->getTargetLevel());
    settings.slidingTime = RadarEngineBinding::slidingSpan(SlidingLoudness.getValue(), settings.slidingTime);
    settings.maxTime = RadarEngineBinding::maxWindow(LoudnessMax.getValue(), settings.maxTime);
    settings.overThreshold = GlobalConfig::getTruepeakOverLevel();
    // The correction is set after setup, and the numeric offset is kept for getMomentaryTenths.
    m_engine.setup(type->getRadarMode(), globalConfig.getFrameRate(), settings);
    m_engine.setCorrection(type->getAnalogCorrectionFactor());
    m_radarNumericOffset = type->getNumericOffset();
}

// Yields 0 when the group, its loudness processor or the momentary output is missing, or when that
// output is not a DspOutputData.
int RadarInstrument::momentaryBin() const
{
    const DspAudioGroup *group = dspAudioGroup();
    Dsp *spl = group ? group->splDsp() : nullptr;
    const auto *momentary = dynamic_cast<const DspOutputData *>(getMomentaryOutputData());
    return spl && momentary ? spl->getData(splRadarRow, momentary->index()) : 0;
}

// Takes the largest word over the group's channels, starting at the group's last programme-meter
// offset. It starts from 0, so with no processor or no channels the result is 0, and negative
// words never win.
int RadarInstrument::highestTruePeak() const
{
    const DspAudioGroup *group = dspAudioGroup();
    PpmDsp *ppm = group ? group->ppmDsp() : nullptr;
    if (!ppm)
        return 0;
    const int first = group->getLastPpmStartOffset();
    int highest = 0;
    for (int channel = 0; channel < group->channelCount(); ++channel)
        highest = std::max(highest, ppm->getData(ppmTruePeakRow, first + channel));
    return highest;
}

// With a frame count of 0 nothing is queued. Levels are queued even while stopped, but true peaks
// only while running, and each queue drops values once it is full.
void RadarInstrument::update()
{
    Instrument::update();
    DspController &controller = dspControllerInstance();
    const int frames = controller.frameCount();
    const bool running = isRunning();
    for (int frame = 0; frame < frames; ++frame) {
        // Every processor read below returns this frame.
        controller.setLatestFrame(frame);
        m_engine.queueLevels(momentaryBin(), getShortDb());
        if (running)
            m_engine.queueTruePeak(highestTruePeak());
    }
}

// Runs even with empty queues, so the results are refreshed on every pass.
void RadarInstrument::updateInThread()
{
    m_engine.processQueued();
}

// The engine's pause and the stopwatch follow start and stop, so the elapsed time counts only
// running time.
void RadarInstrument::start()
{
    LoudnessInstrument::start();
    m_engine.setPaused(false);
    m_stopwatch.start();
}

void RadarInstrument::stop()
{
    LoudnessInstrument::stop();
    m_engine.setPaused(true);
    m_stopwatch.stop();
}

// The engine, the measuring time and the view's drawing are cleared together, so they start over
// in step.
void RadarInstrument::resetLoudness()
{
    LoudnessInstrument::resetLoudness();
    m_engine.reset();
    m_stopwatch.reset();
    resetView();
}

bool RadarInstrument::isIntegratedNeeded()
{
    return false;
}

bool RadarInstrument::isLraNeeded()
{
    return false;
}

bool RadarInstrument::isMaxNeeded()
{
    return false;
}

// The three radar keys follow the base keys.
std::vector<ActionPtr> RadarInstrument::getAllActions()
{
    std::vector<ActionPtr> actions = LoudnessInstrument::getAllActions();
    actions.insert(actions.end(), {m_instrumentModeAction, m_speedAction, m_resolutionAction});
    return actions;
}

void RadarInstrument::bindKey(const ActionPtr &action, void (RadarInstrument::*method)())
{
    action->addPressedEvent(RadarInstrumentEvent::createEvent(this, method));
}

void RadarInstrument::initActionCallbacks()
{
    LoudnessInstrument::initActionCallbacks();
    bindKey(m_instrumentModeAction, &RadarInstrument::onInstrumentMode);
    bindKey(m_speedAction, &RadarInstrument::onSpeed);
    bindKey(m_resolutionAction, &RadarInstrument::onResolution);
    bindKey(m_closeAction, &RadarInstrument::onClose);
}

// Makes one toggle key per item, switched on for the item matching the setting. A press passes the
// item's position i, not its value, to select. For example, with Speed at 4 min the second key is
// on and calls onSpeedSelect(1).
template <class E>
std::vector<ActionPtr> RadarInstrument::listActions(const EnumAttribute<E> &setting,
                                                    void (RadarInstrument::*select)(int))
{
    std::vector<ActionPtr> actions;
    const EnumItemList<E> items = enumItems<E>();
    for (size_t i = 0; i < items.size(); ++i) {
        const QString label = items[i]->getLabel();
        auto action = std::make_shared<Action>(nullptr, label, label);
        action->m_toggles = true;
        action->m_toggleState = items[i]->getValue() == setting.getValue();
        action->addPressedEvent(RadarInstrumentIntEvent::createIntEvent(this, select, int(i)));
        actions.push_back(action);
    }
    actions.push_back(m_closeAction);
    return actions;
}

// Page 1 lists speeds, page 2 lists resolutions, and any other page shows the main keys.
std::vector<ActionPtr> RadarInstrument::getCurrentControlbarActions()
{
    const bool radar = InstrumentMode.getValue() == RadarInstrumentModeRadar;
    m_instrumentModeAction->m_label.setValue(radar ? QT_TRANSLATE_NOOP("Settings", "{Radar}\nStats")
                                                   : QT_TRANSLATE_NOOP("Settings", "Radar\n{Stats}"));
    switch (m_controlbarPage) {
    case 1:
        return listActions(Speed, &RadarInstrument::onSpeedSelect);
    case 2:
        return listActions(Resolution, &RadarInstrument::onResolutionSelect);
    default:
        return getAllActions();
    }
}

void RadarInstrument::updateControlbar()
{
    if (InstrumentScreenServices *host = InstrumentScreenServices::instance())
        host->updateControlbar();
}

void RadarInstrument::resetView()
{
    if (m_view)
        m_view->resetRadar();
}

// Only the switch back to radar clears the drawing; statistics mode leaves it as it is.
void RadarInstrument::onInstrumentMode()
{
    if (InstrumentMode.getValue() == RadarInstrumentModeStatistics) {
        InstrumentMode.setValue(RadarInstrumentModeRadar);
        resetView();
    } else {
        InstrumentMode.setValue(RadarInstrumentModeStatistics);
    }
    updateControlbar();
}

void RadarInstrument::onSpeed()
{
    m_controlbarPage = 1;
    updateControlbar();
}

void RadarInstrument::onResolution()
{
    m_controlbarPage = 2;
    updateControlbar();
}

// Leaves the list page and resets the host's action index, so key selection starts over on the
// main page.
void RadarInstrument::onClose()
{
    m_controlbarPage = 0;
    updateControlbar();
    if (InstrumentScreenServices *host = InstrumentScreenServices::instance())
        host->resetActionIndex();
}

// index is a position from listActions, and out-of-range positions are ignored. The control bar is
// always refreshed so the toggles follow, but the view restarts only when the speed really
// changes.
void RadarInstrument::onSpeedSelect(int index)
{
    const EnumItemList<::RadarSpeed> items = enumItems<::RadarSpeed>();
    if (index < 0 || index >= int(items.size()))
        return;
    const bool changed = Speed.getValue() != items[size_t(index)]->getValue();
    Speed.setValue(items[size_t(index)]->getValue());
    updateControlbar();
    if (changed)
        resetView();
}

void RadarInstrument::onResolutionSelect(int index)
{
    const EnumItemList<::RadarResolution> items = enumItems<::RadarResolution>();
    if (index < 0 || index >= int(items.size()))
        return;
    const bool changed = Resolution.getValue() != items[size_t(index)]->getValue();
    Resolution.setValue(items[size_t(index)]->getValue());
    updateControlbar();
    if (changed)
        resetView();
}

// Takes one copy of the results per call; Off or any unknown descriptor gives 0.
float RadarInstrument::getDescriptorValue(int descriptor) const
{
    const RadarEngineResults results = m_engine.results();
    switch (descriptor) {
    case RadarDescriptorProgramLoudness:
        return results.programLoudness;
    case RadarDescriptorLoudnessMax:
        return results.loudnessMax;
    case RadarDescriptorLoudnessRange:
        return results.loudnessRange;
    case RadarDescriptorSlidingLoudness:
        return results.slidingLoudness;
    default:
        return 0.0f;
    }
}

// Range is always in LU; every other descriptor follows the scale's unit.
QString RadarInstrument::getDescriptorUnit(int descriptor) const
{
    return descriptor == RadarDescriptorLoudnessRange ? QStringLiteral("LU") : m_unitText;
}

// Both bounds are inclusive: -23.04 gives "-23.0", while -95 gives "-".
QString RadarInstrument::formatRadarValue(float value)
{
    // NaN fails both comparisons: it is no value either.
    if (!(value >= -90.0f && value <= 200.0f))
        return QStringLiteral("-");
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", double(value));
    return QString::fromLatin1(text);
}

// For example, -0.03 formats as "-0.0" and becomes "0.0". On an LUFS scale that turns into ">0.0"
// for program loudness, but stays "0.0" for the range. Off gives empty text.
QString RadarInstrument::formatDescriptor(int descriptor, float value, bool lufs)
{
    if (descriptor == RadarDescriptorOff)
        return QString();
    QString text = formatRadarValue(value);
    if (text == QLatin1String("-0.0"))
        text = QStringLiteral("0.0");
    if (lufs && descriptor != RadarDescriptorLoudnessRange && text == QLatin1String("0.0"))
        text = QStringLiteral(">0.0");
    return text;
}

QString RadarInstrument::getDescriptorText(int descriptor) const
{
    return formatDescriptor(descriptor, getDescriptorValue(descriptor), m_isLufs);
}

QString RadarInstrument::getDescriptor1Text() const
{
    return getDescriptorText(Descriptor1.getValue());
}

QString RadarInstrument::getDescriptor2Text() const
{
    return getDescriptorText(Descriptor2.getValue());
}

// For example, Loudness Max with LoudnessMax at 3 s on an LUFS scale gives "Max 3 s LUFS".
QString RadarInstrument::getDescriptorLabel(int descriptor) const
{
    switch (descriptor) {
    case RadarDescriptorProgramLoudness:
        return QStringLiteral("Program Loudn. ") + m_unitText;
    case RadarDescriptorLoudnessMax:
        return QStringLiteral("Max ") + itemLabel(LoudnessMax) + QLatin1Char(' ') + m_unitText;
    case RadarDescriptorLoudnessRange:
        return QStringLiteral("Range LU");
    case RadarDescriptorSlidingLoudness:
        return QStringLiteral("Sliding ") + itemLabel(SlidingLoudness) + QLatin1Char(' ') + m_unitText;
    default:
        return QString();
    }
}

QString RadarInstrument::getTruePeakMaxText() const
{
    return formatRadarValue(m_engine.results().truePeakMax);
}

bool RadarInstrument::isTruePeakOver() const
{
    return m_engine.results().truePeakOver;
}

// A word of 0 is read as 1. With bit 23 set, the lower 23 bits are converted and added to the
// offset; otherwise the converted word is subtracted from it. For example, with an offset of 5 and
// getDbTenths giving 230 for a word without bit 23, the result is 50 - 230 = -180.
int RadarInstrument::getMomentaryTenths() const
{
    int word = getMomentaryNum();
    if (word == 0)
        word = 1;
    const int offset = 10 * m_radarNumericOffset;
    if (word & 0x800000)
        return dspValueFormat.getDbTenths(word & 0x7FFFFF) + offset;
    return offset - dspValueFormat.getDbTenths(word);
}

ElapsedTime RadarInstrument::getElapsedTime() const
{
    return m_stopwatch.elapsed();
}

// The Speed setting's value selects the ring; the binding uses ring 0 for any value outside 1..8.
int RadarInstrument::getHistory(RadarHistory &history)
{
    return m_engine.getHistory(Speed.getValue(), history);
}

// Only Failed counts; an engine that is not yet set up is not reported as failed.
bool RadarInstrument::isEngineFailed() const
{
    return m_engine.engineState() == RadarEngineBinding::Failed;
}
