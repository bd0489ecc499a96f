/*
 * Implements the needle meter on top of the programme-meter instrument. The mode decides which
 * scales, integration times, arrangements, types and peak indicators are offered, and
 * validateSettings pulls every stored choice back into those offers. It runs after construction
 * and loading, before saving and before the processor is set up. needleSource maps each needle
 * index to the level, sum/difference or loudness outputs. The peak lamps read loudness rows or the
 * needle's read-out text, and the control-bar keys are bound to member handlers that change
 * S-Gain, type and memory state.
 */
#include "instrument/movingcoilinstrument.h"

#include "config/meterscale.h"
#include "datamodel/enumitems.h"
#include "instrument/instrumentcontrolbar.h"
#include "instrument/instrumentgroupqueries.h"
#include "instrument/meterscalelookup.h"
#include "instrument/movingcoilmemoryreset.h"
#include "menubase/action.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdlib>

namespace {

// Rows of the loudness processor's frame: over and true-peak over flags.
const int splOverRow = 5;
const int splTruePeakOverRow = 6;

// One list of scale names for analogue groups and one for digital groups, four slots each.
struct ModeScales
{
    const char *analog[4];
    const char *digital[4];
};

// The scales a needle meter offers per mode (loudness mode: none).
const ModeScales ppmScales = {{"British2a", "British2b", "British2aMC", "British2bMC"},
                              {"qBritish2a", "qBritish2b", "qBritish2aMC", "qBritish2bMC"}};
// VU fills only the first slot of each list; the other three are null pointers, which
// getPossibleScales skips.
const ModeScales vuScales = {{"Vu"}, {"VuDig"}};

template <typename List, typename Value>
bool contains(const List &list, const Value &value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// A value outside a non-empty list becomes the list's first entry.
template <typename E>
void keepWithin(EnumAttribute<E> &attribute, const std::vector<int> &allowed)
{
    // An empty list leaves the value as it is. For example, in VU mode a type of M/S meets the
    // list {L/R} and becomes L/R.
    if (!allowed.empty() && !contains(allowed, int(attribute.getValue())))
        attribute.setValue(E(allowed.front()));
}

void notifyControlbar()
{
    // There may be no control bar yet; then nothing is refreshed.
    if (InstrumentControlbar *bar = InstrumentControlbar::instance())
        bar->updateControlbar();
}

} // namespace

MovingCoilInstrument::MovingCoilInstrument(AudioGroup *group)
    : ProgramMeterInstrument(group)
{
    // The item lists come from the registry, so initMovingCoilDefines must already have run.
    MovingCoilMode.init(this, "MovingCoilMode", QT_TRANSLATE_NOOP("Settings", "Mode"), enumItems<::MovingCoilMode>(),
                        MovingCoilModePpm);
    MovingCoilArrangement.init(this, "MovingCoilArrangement", QT_TRANSLATE_NOOP("Settings", "Arrangement"),
                               enumItems<::MovingCoilArrangement>(), MovingCoilArrangementDual);
    MovingCoilType.init(this, "MovingCoilType", QT_TRANSLATE_NOOP("Settings", "Type"), enumItems<::MovingCoilType>(),
                        MovingCoilTypeLR);
    MovingCoilPeakIndicator.init(this, "MovingCoilPeakIndicator", QT_TRANSLATE_NOOP("Settings", "Peak Indicator"),
                                 enumItems<::MovingCoilPeakIndicator>(),
                                 MovingCoilPeakIndicatorBrPeak);
    NumericEnabled.init(this, "NumericEnabled", QT_TRANSLATE_NOOP("Settings", "Numeric"), true);
    BritishPeakThreshold.init(this, "BritishPeakThreshold", QT_TRANSLATE_NOOP("Settings", "BR Peak Threshold"), 6.0f,
                              1.0f,
                              12.0f, 6.0f, "dB");
    BritishPeakThreshold.format = "%.2f";
    // The starting scale depends only on whether the group is digital; validateSettings below then
    // checks it against the mode.
    getPpmBarConfig()->Scale.setValue(isDigital() ? QStringLiteral("qBritish2a")
                                                  : QStringLiteral("British2a"));
    m_sGainAction = std::make_shared<Action>(this, "SGain", QT_TRANSLATE_NOOP("Settings", "S-Gain"));
    m_typeAction = std::make_shared<Action>(this, "Type", QT_TRANSLATE_NOOP("Settings", "L/R\nM/S"));
    // Run last so that the defaults just set agree with what the mode offers.
    validateSettings();
}

MovingCoilInstrument::~MovingCoilInstrument()
{
    // The needles and read-outs read this instrument while they go.
    removeViews();
}

bool MovingCoilInstrument::isAllowed(const AudioGroup *group, const LoudnessType *)
{
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    // Only stereo or single groups qualify; with no query service or no group, the answer is
    // false.
    return queries && group && (queries->isStereo(group) || queries->isSingle(group));
}

void MovingCoilInstrument::save(ConfigXmlNode *element)
{
    // Validating first means a save never writes a choice the current mode does not offer.
    validateSettings();
    ProgramMeterInstrument::save(element);
}

void MovingCoilInstrument::load(ConfigXmlNode *element)
{
    // Loaded values can come from another mode, so they are pulled back into the offers after
    // reading.
    ProgramMeterInstrument::load(element);
    validateSettings();
}

QString MovingCoilInstrument::getLabel() const
{
    return QCoreApplication::translate("MovingCoilInstrument", "Moving Coil");
}

int MovingCoilInstrument::getMinPixelWidth()
{
    return 179;
}

int MovingCoilInstrument::getMinPixelHeight()
{
    return 103;
}

int MovingCoilInstrument::getOrientation() const
{
    return 0;
}

Widget *MovingCoilInstrument::createView(int x, int y, int width, int height)
{
    Widget *view = makeView(x, y, width, height);
    // m_view keeps the latest view: the key handlers ignore presses without it, and onResetMemory
    // reaches the memory reset through it.
    m_view.reset(view);
    return view;
}

void MovingCoilInstrument::setupDsp()
{
    // Settings are validated before the base class sets up the processor, so only offered values
    // are configured.
    validateSettings();
    ProgramMeterInstrument::setupDsp();
}

MenuScreen *MovingCoilInstrument::createMenu()
{
    return makeMenu();
}

QString MovingCoilInstrument::getClassName() const
{
    return QStringLiteral("MovingCoilInstrument");
}

bool MovingCoilInstrument::isVu() const
{
    return MovingCoilMode.getValue() == MovingCoilModeVu;
}

bool MovingCoilInstrument::isMovingCoil() const
{
    return true;
}

// Offers ------------------------------------------------------------------

QStringList MovingCoilInstrument::getPossibleScales() const
{
    // Loudness mode matches neither branch, so an empty list comes back, and validateSettings then
    // leaves the scale alone.
    const ModeScales *scales = nullptr;
    if (MovingCoilMode.getValue() == MovingCoilModePpm)
        scales = &ppmScales;
    else if (MovingCoilMode.getValue() == MovingCoilModeVu)
        scales = &vuScales;
    QStringList names;
    if (!scales)
        return names;
    // The null slots are skipped, so VU gives one name and PPM gives four.
    for (const char *name : isDigital() ? scales->digital : scales->analog) {
        if (name)
            names << QString::fromLatin1(name);
    }
    return names;
}

std::vector<int> MovingCoilInstrument::getPossibleIntegrationTimeValues() const
{
    // The times belong to the scale selected now, and findMeterScale never answers null.
    return findMeterScale(getPpmBarConfig()->Scale.getValue())->getIntegrationTimes();
}

std::vector<int> MovingCoilInstrument::getPossibleArrangements() const
{
    // A group that is not stereo gets only Dual.
    if (!isStereo())
        return {MovingCoilArrangementDual};
    switch (MovingCoilMode.getValue()) {
    case MovingCoilModeVu:
        return {MovingCoilArrangementStereoHorizontal, MovingCoilArrangementStereoVertical};
    case MovingCoilModeLoudness:
        return {MovingCoilArrangementDual, MovingCoilArrangementStereoHorizontal,
                MovingCoilArrangementStereoVertical};
    default:
        break;
    }
    // PPM on a stereo group: every registered arrangement, in registry order.
    std::vector<int> all;
    for (const auto &item : enumItems<::MovingCoilArrangement>())
        all.push_back(item->getValue());
    return all;
}

std::vector<int> MovingCoilInstrument::getPossibleTypes() const
{
    if (MovingCoilMode.getValue() == MovingCoilModeVu)
        return {MovingCoilTypeLR};
    return {MovingCoilTypeLR, MovingCoilTypeMS};
}

std::vector<int> MovingCoilInstrument::getPossiblePeakIndicators() const
{
    switch (MovingCoilMode.getValue()) {
    case MovingCoilModeVu:
        return {MovingCoilPeakIndicatorOff, MovingCoilPeakIndicatorPeak,
                MovingCoilPeakIndicatorTruePeak};
    case MovingCoilModeLoudness:
        return {MovingCoilPeakIndicatorOff};
    // PPM mode lands here and is the only mode that offers BR Peak.
    default:
        return {MovingCoilPeakIndicatorOff, MovingCoilPeakIndicatorPeak,
                MovingCoilPeakIndicatorTruePeak, MovingCoilPeakIndicatorBrPeak};
    }
}

void MovingCoilInstrument::validateSettings()
{
    ::BarConfig *ppm = getPpmBarConfig();
    const QStringList scales = getPossibleScales();
    // The scale is settled first because the integration times below are read from the scale that
    // is selected.
    if (!scales.isEmpty() && !scales.contains(ppm->Scale.getValue()))
        ppm->Scale.setValue(scales.front());
    const std::vector<int> times = getPossibleIntegrationTimeValues();
    if (!times.empty() && !contains(times, int(ppm->IntegrationTime.getValue())))
        ppm->IntegrationTime.setValue(::IntegrationTime(times.front()));
    keepWithin(MovingCoilArrangement, getPossibleArrangements());
    keepWithin(MovingCoilType, getPossibleTypes());
    keepWithin(MovingCoilPeakIndicator, getPossiblePeakIndicators());
}

// Tests -------------------------------------------------------------------

bool MovingCoilInstrument::isDualPlusMs() const
{
    const int arrangement = MovingCoilArrangement.getValue();
    return arrangement == MovingCoilArrangementDualPlusMsHorizontal
           || arrangement == MovingCoilArrangementDualPlusMsVertical;
}

bool MovingCoilInstrument::isLoudnessMode() const
{
    return MovingCoilMode.getValue() == MovingCoilModeLoudness;
}

bool MovingCoilInstrument::isSingleGroup() const
{
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    return queries && m_audioGroup && queries->isSingle(m_audioGroup);
}

bool MovingCoilInstrument::isSGainPossible() const
{
    if (isVu() || isLoudnessMode())
        return false;
    return isDualPlusMs() || MovingCoilType.getValue() == MovingCoilTypeMS;
}

bool MovingCoilInstrument::isTypeSwitchPossible() const
{
    if (isLoudnessMode() || isVu() || isSingleGroup())
        return false;
    return !isDualPlusMs();
}

bool MovingCoilInstrument::isLrPpmShown() const
{
    if (isLoudnessMode())
        return false;
    return isDualPlusMs() || MovingCoilType.getValue() == MovingCoilTypeLR;
}

bool MovingCoilInstrument::isMsShown() const
{
    if (isLoudnessMode())
        return false;
    return isDualPlusMs() || MovingCoilType.getValue() == MovingCoilTypeMS;
}

// Needles -----------------------------------------------------------------

MovingCoilInstrument::Source MovingCoilInstrument::needleSource(int index, int *sourceIndex) const
{
    *sourceIndex = index;
    // Needles 2 and 3 always show sum and difference, renumbered to 0 and 1; for example, index 3
    // gives sourceIndex 1.
    if (index > 1) {
        *sourceIndex = index - 2;
        return SourceSumDiff;
    }
    if (isLoudnessMode())
        return SourceSpl;
    // With the M/S type and no Dual+M/S arrangement, needles 0 and 1 also show sum and difference.
    // In Dual+M/S they stay on the programme levels.
    if (MovingCoilType.getValue() != MovingCoilTypeLR && !isDualPlusMs())
        return SourceSumDiff;
    return SourcePpm;
}

int MovingCoilInstrument::getNeedle(int index) const
{
    int i = 0;
    switch (needleSource(index, &i)) {
    case SourceSumDiff:
        return getSumDiff(i);
    case SourceSpl:
        return getSpl(i);
    default:
        return getPpmBal(i);
    }
}

int MovingCoilInstrument::getNeedleNum(int index) const
{
    int i = 0;
    switch (needleSource(index, &i)) {
    case SourceSumDiff:
        return getSumDiffNum(i);
    case SourceSpl:
        return getSplNum(i);
    default:
        return getPpmBalNum(i);
    }
}

const char *MovingCoilInstrument::getNeedleNumDisplayValue(int index)
{
    int i = 0;
    switch (needleSource(index, &i)) {
    case SourceSumDiff:
        return getSumDiffNumDisplayValue(i);
    case SourceSpl:
        return getSplNumDisplayValue(i);
    default:
        return getPpmBalNumDisplayValue(i);
    }
}

QString MovingCoilInstrument::getNeedleLabel(int index) const
{
    const bool ms = MovingCoilType.getValue() == MovingCoilTypeMS;
    // In L/R type the first two needles carry the user's channel labels; every other case labels
    // even indices M and odd ones S. For example, Dual+M/S with L/R labels index 2 as M. Indices
    // above 3 get an empty label.
    if (!ms && (index == 0 || index == 1))
        return getUserChannelLabel(index);
    if (index == 0 || index == 2)
        return QStringLiteral("M");
    if (index == 1 || index == 3)
        return QStringLiteral("S");
    return QString();
}

bool MovingCoilInstrument::isPeakIndicatorOn(int index)
{
    // loudnessRow answers 0 for an index outside the loudness outputs.
    switch (MovingCoilPeakIndicator.getValue()) {
    case MovingCoilPeakIndicatorPeak:
        // A nonzero over flag in the needle's loudness row lights the lamp.
        return loudnessRow(index, splOverRow) != 0;
    case MovingCoilPeakIndicatorTruePeak:
        return loudnessRow(index, splTruePeakOverRow) != 0;
    case MovingCoilPeakIndicatorBrPeak:
        return isBritishPeakAbove(index);
    default:
        return false;
    }
}

bool MovingCoilInstrument::isBritishPeakAbove(int index)
{
    // A text that is no number (the blank of a running gain) reads as 0; at
    // the top of the scale the text shows the top after a ">", which the
    // level reaches at least.
    const char *text = getNeedleNumDisplayValue(index);
    const bool atTop = text[0] == '>';
    const double value = std::strtod(atTop ? text + 1 : text, nullptr);
    const double threshold = double(BritishPeakThreshold.value);
    // For example, with a threshold of 12, ">12.00" lights the lamp because 12 >= 12, but "12.00"
    // does not because 12 > 12 is false.
    return atTop ? value >= threshold : value > threshold;
}

// Keys --------------------------------------------------------------------

std::vector<ActionPtr> MovingCoilInstrument::getAllActions()
{
    return {m_gainAction, m_sGainAction, m_memoryAction, m_resetMemoryAction, m_typeAction};
}

std::vector<ActionPtr> MovingCoilInstrument::getCurrentControlbarActions()
{
    m_gainAction->m_active = !isGainPossible();
    // The braces surround the current choice, so the label changes with every type switch.
    m_typeAction->m_label.setValue(MovingCoilType.getValue() == MovingCoilTypeLR
                                       ? QT_TRANSLATE_NOOP("Settings", "{L/R}\nM/S")
                                       : QT_TRANSLATE_NOOP("Settings", "L/R\n{M/S}"));
    m_sGainAction->m_label.setValue(m_sGain ? QT_TRANSLATE_NOOP("Settings", "{S-Gain}")
                                            : QT_TRANSLATE_NOOP("Settings", "S-Gain"));
    // Key order: Gain when L/R levels show, S-Gain when M/S shows, then both memory keys always,
    // then Type when it can switch. For example, PPM Dual+M/S gives Gain, S-Gain, Memory and
    // Reset, with no Type key.
    std::vector<ActionPtr> actions;
    if (isLrPpmShown())
        actions.push_back(m_gainAction);
    if (isMsShown())
        actions.push_back(m_sGainAction);
    actions.push_back(m_memoryAction);
    actions.push_back(m_resetMemoryAction);
    if (isTypeSwitchPossible())
        actions.push_back(m_typeAction);
    return actions;
}

void MovingCoilInstrument::initActionCallbacks()
{
    using Method = void (MovingCoilInstrument::*)();
    struct Binding
    {
        Action *action;
        EventProcessor Action::*list;
        Method method;
    };
    // Each row names a key, which of its event lists (pressed or released) to use, and the handler
    // to call.
    const Binding bindings[] = {
        {m_gainAction.get(), &Action::m_pressed, &MovingCoilInstrument::onGainPressed},
        {m_gainAction.get(), &Action::m_released, &MovingCoilInstrument::onGainReleased},
        {m_sGainAction.get(), &Action::m_pressed, &MovingCoilInstrument::onSGain},
        {m_memoryAction.get(), &Action::m_pressed, &MovingCoilInstrument::onMemoryPressed},
        {m_memoryAction.get(), &Action::m_released, &MovingCoilInstrument::onMemoryReleased},
        {m_resetMemoryAction.get(), &Action::m_pressed, &MovingCoilInstrument::onResetMemory},
        {m_typeAction.get(), &Action::m_pressed, &MovingCoilInstrument::onTypeSwitch},
    };
    for (const Binding &binding : bindings)
        (binding.action->*binding.list)
            .addEvent(MovingCoilInstrumentEvent::createEvent(this, binding.method));
}

void MovingCoilInstrument::onGainPressed()
{
    // Without a view the key does nothing.
    if (!m_view)
        return;
    // While gain is not possible, a control-bar message explains why instead of switching gain on.
    if (isGainPossible()) {
        setGain(true);
    } else if (InstrumentControlbar *bar = InstrumentControlbar::instance()) {
        bar->showControlbarMessage(QCoreApplication::translate(
            "ProgramMeterView", "Gain not allowed while\nintegrated measure is running"));
    }
}

void MovingCoilInstrument::onGainReleased()
{
    // Releasing the key ends gain only when a view exists, the same condition the press checks.
    if (m_view)
        setGain(false);
}

void MovingCoilInstrument::onSGain()
{
    // The new state is applied at once, and the bar is refreshed so the S-Gain label shows its
    // braces or loses them.
    m_sGain = !m_sGain;
    applySumDiffGains();
    notifyControlbar();
}

void MovingCoilInstrument::onMemoryPressed()
{
    // The memory shows only while the key is held; onMemoryReleased clears it.
    m_memoryShown = true;
}

void MovingCoilInstrument::onMemoryReleased()
{
    m_memoryShown = false;
}

void MovingCoilInstrument::onResetMemory()
{
    // The view's reset is reached through the widget it made; without one
    // nothing is remembered yet.
    if (auto *view = dynamic_cast<MovingCoilMemoryReset *>(m_view.get()))
        view->resetMemory();
}

void MovingCoilInstrument::onTypeSwitch()
{
    // Switches between the two types. Validation is not run here, and Type is offered on the bar
    // only when isTypeSwitchPossible holds.
    MovingCoilType.setValue(MovingCoilType.getValue() == MovingCoilTypeLR ? MovingCoilTypeMS
                                                                          : MovingCoilTypeLR);
    // The bar is refreshed only with a view, to move the braces in the Type label.
    if (m_view)
        notifyControlbar();
}
