/*
 * Implements the real-time analyser instrument: its settings, its thirteen keys and the link to
 * its analyser processor. The constructor builds the attributes, creates every key from the keys
 * table and reads the group's channel combinations; initActionCallbacks must run afterwards to
 * bind the handlers, because the actions do not exist before. Each handler changes an attribute,
 * refreshes the key states through updateActionStates and, through rewrite, passes the change on
 * to the processor when one is attached. A set-up begins with startDspConfig, which drops the old
 * processor and outputs, and setupDsp hands the instrument to the processor controller, whose
 * set-up attaches the new ones through setRtaDsp and addOutputData.
 */
#include "instrument/rtainstrument.h"

#include "config/channelmode/channelmode.h"
#include "datamodel/enumitems.h"
#include "dsp/dspcontroller.h"
#include "dsp/outputdata.h"
#include "dsp/rtadsp.h"
#include "instrument/groupbase.h"
#include "instrument/instrumentgroupqueries.h"
#include "instrument/instrumentscreenservices.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// Values of m_controlbarPage; the main page is 0, so the member's default initializer opens it.
const int mainPage = 0;
const int inputPage = 1;
const int ballisticsPage = 2;
// dB added to or taken from the reference level by one REF key press.
const float referenceStep = 3.0f;

} // namespace

// The thirteen keys in creation order, with the handler bound to each (none
// for PeakholdReset: the view binds its peak-hold reset to it).
const RtaInstrument::KeyRecord RtaInstrument::keys[] = {
    {&RtaInstrument::m_inputSelectAction, "InputSelect", QT_TRANSLATE_NOOP("Settings", "Input\nSelect"),
     &RtaInstrument::onInputSelect},
    {&RtaInstrument::m_closeAction, "Close", QT_TRANSLATE_NOOP("Settings", "Close"), &RtaInstrument::onClose},
    {&RtaInstrument::m_displayHoldAction, "DisplayHold", QT_TRANSLATE_NOOP("Settings", "Display\nHold"),
     &RtaInstrument::onDisplayHold},
    {&RtaInstrument::m_resolutionAction, "Resolution", QT_TRANSLATE_NOOP("Settings", "Resolution"),
     &RtaInstrument::onResolution},
    {&RtaInstrument::m_rangeAction, "Range", QT_TRANSLATE_NOOP("Settings", "Range"), &RtaInstrument::onRange},
    {&RtaInstrument::m_ballisticsAction, "Ballistics", QT_TRANSLATE_NOOP("Settings", "Ballistics"),
     &RtaInstrument::onBallistics},
    {&RtaInstrument::m_ballisticsImpulseAction, "BallisticsImpulse", QT_TRANSLATE_NOOP("Settings", "impulse"),
     &RtaInstrument::onBallisticsImpulse},
    {&RtaInstrument::m_ballisticsFastAction, "BallisticsFast", QT_TRANSLATE_NOOP("Settings", "fast"),
     &RtaInstrument::onBallisticsFast},
    {&RtaInstrument::m_ballisticsSlowAction, "BallisticsSlow", QT_TRANSLATE_NOOP("Settings", "slow"),
     &RtaInstrument::onBallisticsSlow},
    {&RtaInstrument::m_ballisticsPeakAction, "BallisticsPeak", QT_TRANSLATE_NOOP("Settings", "peak"),
     &RtaInstrument::onBallisticsPeak},
    {&RtaInstrument::m_peakholdResetAction, "PeakholdReset", QT_TRANSLATE_NOOP("Settings", "Peakhold\nReset"), nullptr},
    {&RtaInstrument::m_refPlusAction, "RefPlus", QT_TRANSLATE_NOOP("Settings", "REF +"), &RtaInstrument::onRefPlus},
    {&RtaInstrument::m_refMinusAction, "RefMinus", QT_TRANSLATE_NOOP("Settings", "REF -"), &RtaInstrument::onRefMinus},
};

RtaInstrument::RtaInstrument(AudioGroup *group)
    : Instrument(instrumentGroupOf(group)),
      m_audioGroup(group),
      m_groupChannels(group)
{
    // The last argument of each enum attribute is its default: Norm range, 1/3 octave, single
    // bars, 9 dB, fast ballistics and linear weighting.
    Range.init(this, "Range", QT_TRANSLATE_NOOP("Settings", "Range"), enumItems<RtaRange>(), RtaRangeNorm);
    Filter.init(this, "Filter", QT_TRANSLATE_NOOP("Settings", "Filter"), enumItems<RtaFilter>(), RtaFilter_1_3);
    HighpassFilter.init(this, "HighpassFilter", QT_TRANSLATE_NOOP("Settings", "H-Bar >20kHz"), true);
    BarNormalColorIndex.init(this, "BarNormalColorIndex", QT_TRANSLATE_NOOP("Settings", "Normal"), 13);
    BarOverColorIndex.init(this, "BarOverColorIndex", QT_TRANSLATE_NOOP("Settings", "Over"), 28);
    BarBackgroundColorIndex.init(this, "BarBackgroundColorIndex", QT_TRANSLATE_NOOP("Settings", "Background"), 0);
    BarOrganization.init(this, "BarOrganization", QT_TRANSLATE_NOOP("Settings", "Bar Layout"),
                         enumItems<RtaBarOrganization>(),
                         RtaBarOrganizationSingle);
    Resolution.init(this, "Resolution", QT_TRANSLATE_NOOP("Settings", "Resolution"), enumItems<RtaResolution>(),
                    RtaResolution9dB);
    Ballistics.init(this, "Ballistics", QT_TRANSLATE_NOOP("Settings", "Ballistics"), enumItems<RtaBallistics>(),
                    RtaBallisticsFast);
    WeightingFilter.init(this, "WeightingFilter", QT_TRANSLATE_NOOP("Settings", "Weighting Filter"),
                         enumItems<RtaWeightingFilter>(),
                         RtaWeightingFilterLinear);
    PeakholdFallbackTime.init(this, "PeakholdFallbackTime", QT_TRANSLATE_NOOP("Settings", "Peakhold"),
                              enumItems<::PeakholdFallbackTime>(),
                              PeakholdFallbackTime1);
    // Starts with the range 0..0; the maximum is widened below once the combinations are known.
    InputIndex.init(this, "InputIndex", QT_TRANSLATE_NOOP("Settings", "Input"), 0, 0, 0, 0, QString());
    // The reference level in dB, default 0, declared between MinimumReference and
    // MaximumReference, that is -18 and 21.
    Settings.init(this, "Settings", QT_TRANSLATE_NOOP("Settings", "Ref"), 0.0f, MinimumReference, MaximumReference,
                  0.0f,
                  QStringLiteral("dB"));

    // Writes each table entry's action into the member its pointer names, thirteen in all; their
    // press handlers are attached later by initActionCallbacks.
    for (const KeyRecord &key : keys)
        this->*key.action = std::make_shared<Action>(this, QLatin1String(key.name), QLatin1String(key.label));
    // The two keys that open pages cannot be assigned by the user; Display Hold toggles, and its
    // toggle state is what isDisplayHeld returns.
    m_inputSelectAction->m_userAssignable = false;
    m_ballisticsAction->m_userAssignable = false;
    m_displayHoldAction->m_toggles = true;

    // Without a channel mode the list stays empty, InputIndex keeps 0..0, and
    // getChannelCombination falls back to an empty combination.
    if (const ChannelMode *mode = channelModeOfGroup())
        m_channelCombinations = mode->getRtaChannelCombinations(&m_groupChannels);
    // A stored combination index outside this mode's list would otherwise
    // be held to 0 when a preset is read.
    if (!m_channelCombinations.empty())
        InputIndex.maximum = int(m_channelCombinations.size()) - 1;
}

RtaInstrument::~RtaInstrument()
{
    // The view reads the settings and the outputs while it goes.
    removeViews();
}

QString RtaInstrument::getLabel() const
{
    return QCoreApplication::translate("RtaInstrument", "RTA");
}

int RtaInstrument::getMinPixelWidth()
{
    return 200;
}

int RtaInstrument::getMinPixelHeight()
{
    return 150;
}

Widget *RtaInstrument::createView(int x, int y, int width, int height)
{
    return makeView(x, y, width, height);
}

void RtaInstrument::setupDsp()
{
    dspControllerInstance().setupRta(this);
}

MenuScreen *RtaInstrument::createMenu()
{
    return makeMenu();
}

QString RtaInstrument::getClassName() const
{
    return QStringLiteral("RtaInstrument");
}

// Both pointers refer to objects the controller has deleted; nulling m_rtaDsp makes rewrite and
// getBandData idle until setRtaDsp attaches the new processor.
void RtaInstrument::startDspConfig()
{
    Instrument::startDspConfig();
    m_outputDataList.clear();
    m_rtaDsp = nullptr;
}

const ChannelMode *RtaInstrument::channelModeOfGroup() const
{
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    // Null when there is no queries service or no audio group; callers treat that as having no
    // channel mode.
    return queries && m_audioGroup ? queries->getChannelMode(m_audioGroup) : nullptr;
}

std::vector<ActionPtr> RtaInstrument::getCurrentControlbarActions()
{
    std::vector<ActionPtr> actions;
    // With no channel mode the control bar gets no keys at all.
    if (!channelModeOfGroup())
        return actions;
    // Braces mark the selected value, and the label index is the attribute's value: 6 dB (value 1)
    // shows "3 {6} 9 dB". A value outside the table leaves the label as it was.
    static const char *const resolutionLabels[] = {QT_TRANSLATE_NOOP("Settings", "Resolution\n{3} 6 9 dB"),
                                                   QT_TRANSLATE_NOOP("Settings", "Resolution\n3 {6} 9 dB"),
                                                   QT_TRANSLATE_NOOP("Settings", "Resolution\n3 6 {9} dB")};
    static const char *const rangeLabels[] = {QT_TRANSLATE_NOOP("Settings", "Range\n{LF} Norm"),
                                              QT_TRANSLATE_NOOP("Settings", "Range\nLF {Norm}")};
    const int resolution = int(Resolution.getValue());
    if (resolution >= 0 && resolution < int(std::size(resolutionLabels)))
        m_resolutionAction->m_label.setValue(QLatin1String(resolutionLabels[resolution]));
    const int range = int(Range.getValue());
    if (range >= 0 && range < int(std::size(rangeLabels)))
        m_rangeAction->m_label.setValue(QLatin1String(rangeLabels[range]));

    switch (m_controlbarPage) {
    case inputPage:
        // Builds a fresh toggling key for each combination on every call. The key matching
        // InputIndex shows pressed, and a press calls onInputChannelCombination with the key's
        // position in the list.
        for (size_t i = 0; i < m_channelCombinations.size(); ++i) {
            const QString text = m_channelCombinations[i].getLabel(&m_groupChannels);
            auto action = std::make_shared<Action>(nullptr, text, text);
            action->m_toggles = true;
            action->addPressedEvent(RtaInstrumentIntEvent::createIntEvent(
                this, &RtaInstrument::onInputChannelCombination, int(i)));
            action->m_toggleState = int(i) == InputIndex.value;
            actions.push_back(action);
        }
        // Close ends the input page; it is the only way back to the main keys from here.
        actions.push_back(m_closeAction);
        return actions;
    case ballisticsPage:
        return {m_ballisticsImpulseAction, m_ballisticsFastAction, m_ballisticsSlowAction,
                m_ballisticsPeakAction, m_closeAction};
    default:
        break;
    }
    // Input Select appears only when there is more than one combination to pick from.
    if (m_channelCombinations.size() > 1)
        actions.push_back(m_inputSelectAction);
    for (const ActionPtr &action : {m_resolutionAction, m_rangeAction, m_ballisticsAction,
                                    m_displayHoldAction, m_peakholdResetAction, m_refPlusAction,
                                    m_refMinusAction})
        actions.push_back(action);
    return actions;
}

std::vector<ActionPtr> RtaInstrument::getAllActions()
{
    // The eight main-page keys; Close and the four ballistics keys, which live on the sub-pages,
    // are left out.
    return {m_inputSelectAction, m_resolutionAction, m_rangeAction, m_ballisticsAction,
            m_peakholdResetAction, m_refPlusAction, m_refMinusAction, m_displayHoldAction};
}

void RtaInstrument::initActionCallbacks()
{
    for (const KeyRecord &key : keys) {
        // Records without a handler, that is Peakhold Reset, get no pressed event here.
        if (key.handler)
            (this->*key.action)->addPressedEvent(RtaInstrumentEvent::createEvent(this, key.handler));
    }
}

bool RtaInstrument::isDisplayHeld() const
{
    return m_displayHoldAction->m_toggleState;
}

void RtaInstrument::updateActionStates()
{
    const ActionPtr ballisticsKeys[] = {m_ballisticsImpulseAction, m_ballisticsFastAction,
                                        m_ballisticsSlowAction, m_ballisticsPeakAction};
    // Exactly one ballistics key shows pressed, the one whose position equals the attribute: Slow
    // (value 2) lights only the third key.
    for (size_t i = 0; i < std::size(ballisticsKeys); ++i)
        ballisticsKeys[i]->m_toggleState = int(i) == int(Ballistics.getValue());
    const bool held = isDisplayHeld();
    for (const ActionPtr &action : {m_inputSelectAction, m_resolutionAction, m_rangeAction,
                                    m_ballisticsAction, m_peakholdResetAction, m_refPlusAction,
                                    m_refMinusAction})
        action->m_active = held;
    // The control bar is redrawn only when the screen service exists.
    if (InstrumentScreenServices *screen = InstrumentScreenServices::instance())
        screen->updateControlbar();
}

void RtaInstrument::setPage(int page)
{
    m_controlbarPage = page;
    // The new page has a different key list, so the screen's action index is reset.
    if (InstrumentScreenServices *screen = InstrumentScreenServices::instance())
        screen->resetActionIndex();
}

void RtaInstrument::resetPeaks()
{
    // Pressing the key runs the press events bound to it elsewhere, the view's peak-hold reset
    // among them.
    m_peakholdResetAction->click();
}

// Keys pressed while no processor serves the instrument (none was free at
// the set-up) change the settings only.
void RtaInstrument::rewrite()
{
    if (m_rtaDsp)
        m_rtaDsp->writeConfig();
}

void RtaInstrument::onInputSelect()
{
    // Ignored while the display is held.
    if (isDisplayHeld())
        return;
    setPage(inputPage);
    updateActionStates();
}

void RtaInstrument::onClose()
{
    setPage(mainPage);
    updateActionStates();
}

void RtaInstrument::onDisplayHold()
{
    updateActionStates();
}

void RtaInstrument::onResolution()
{
    if (isDisplayHeld())
        return;
    const int resolution = int(Resolution.getValue());
    // Cycles 3, 6, 9 and back to 3 dB: value 2 (9 dB) gives (2 + 1) % 3 = 0. A value outside the
    // three is left unchanged.
    if (resolution >= RtaResolution3dB && resolution <= RtaResolution9dB)
        Resolution.setValue(RtaResolution((resolution + 1) % 3));
    // The bar scale changes, so held peaks are cleared.
    resetPeaks();
    updateActionStates();
    rewrite();
}

void RtaInstrument::onRange()
{
    if (isDisplayHeld())
        return;
    // Swaps LF and Norm; any other value is left unchanged.
    if (Range.getValue() == RtaRangeLF)
        Range.setValue(RtaRangeNorm);
    else if (Range.getValue() == RtaRangeNorm)
        Range.setValue(RtaRangeLF);
    updateActionStates();
    resetPeaks();
    rewrite();
}

void RtaInstrument::onBallistics()
{
    if (isDisplayHeld())
        return;
    setPage(ballisticsPage);
    // Applies the current value again, so the page's keys show it and the processor is rewritten.
    onBallistics(int(Ballistics.getValue()));
}

void RtaInstrument::onBallistics(int value)
{
    Ballistics.setValue(RtaBallistics(value));
    rewrite();
    updateActionStates();
}

void RtaInstrument::onBallisticsImpulse()
{
    onBallistics(RtaBallisticsImpulse);
}

void RtaInstrument::onBallisticsFast()
{
    onBallistics(RtaBallisticsFast);
}

void RtaInstrument::onBallisticsSlow()
{
    onBallistics(RtaBallisticsSlow);
}

void RtaInstrument::onBallisticsPeak()
{
    onBallistics(RtaBallisticsPeak);
}

// A level loaded off the 3 dB steps still moves by 3 dB, but never past the
// declared limits.
void RtaInstrument::onRefPlus()
{
    if (isDisplayHeld())
        return;
    // Example: 19.5 dB + 3 = 22.5, held to 21. At 21 the key changes nothing but still clears the
    // peaks and rewrites.
    if (Settings.value < MaximumReference)
        Settings.value = std::min(Settings.value + referenceStep, MaximumReference);
    resetPeaks();
    rewrite();
}

void RtaInstrument::onRefMinus()
{
    if (isDisplayHeld())
        return;
    // Example: -16.5 dB - 3 = -19.5, held to -18.
    if (Settings.value > MinimumReference)
        Settings.value = std::max(Settings.value - referenceStep, MinimumReference);
    resetPeaks();
    rewrite();
}

void RtaInstrument::onInputChannelCombination(int index)
{
    // The index comes from the key's position on the input page and is not checked here.
    InputIndex.value = index;
    // Choosing the LFE combination forces the LF range and any other forces Norm, overriding a
    // range chosen earlier.
    Range.setValue(isLfeSelected() ? RtaRangeLF : RtaRangeNorm);
    updateActionStates();
    rewrite();
}

QString RtaInstrument::getResolutionName() const
{
    switch (Resolution.getValue()) {
    case RtaResolution3dB: return QStringLiteral("Rta3dB");
    case RtaResolution6dB: return QStringLiteral("Rta6dB");
    // Any value other than 3 or 6 dB is named as 9 dB.
    default: return QStringLiteral("Rta9dB");
    }
}

ChannelCombination RtaInstrument::getChannelCombination() const
{
    const int index = InputIndex.value;
    // An index outside the list, for example when there is no channel mode, yields an empty
    // combination of the group's mode.
    if (index >= 0 && index < int(m_channelCombinations.size()))
        return m_channelCombinations[size_t(index)];
    return ChannelCombination(channelModeOfGroup(), QString());
}

bool RtaInstrument::isLfeSelected() const
{
    const ChannelCombination combination = getChannelCombination();
    // A combination counts as LFE only when it has channels and its label reads exactly "LFE".
    return !combination.getChannelIndices().empty()
        && combination.getLabel(&m_groupChannels) == QLatin1String("LFE");
}

int RtaInstrument::getBandData(int band) const
{
    // Reads the band's word from the processor's RtaRxRtaData row.
    return m_rtaDsp ? m_rtaDsp->getData(RtaDsp::RtaRxRtaData, band) : 0;
}

DspAudioGroup *RtaInstrument::dspAudioGroup() const
{
    return getDspAudioGroup();
}

int RtaInstrument::range() const
{
    return int(Range.getValue());
}

int RtaInstrument::filter() const
{
    return int(Filter.getValue());
}

bool RtaInstrument::highpassFilter() const
{
    return HighpassFilter.value;
}

int RtaInstrument::ballistics() const
{
    return int(Ballistics.getValue());
}

int RtaInstrument::weightingFilter() const
{
    return int(WeightingFilter.getValue());
}

float RtaInstrument::referenceLevel() const
{
    // A loaded value out of range is held here, so 30 dB gives 21 dB, while the stored value stays
    // as it is.
    return std::clamp(Settings.value, MinimumReference, MaximumReference);
}

unsigned RtaInstrument::channelBitmask() const
{
    return getChannelCombination().getBitmask();
}

void RtaInstrument::setRtaDsp(RtaDsp *processor)
{
    // The processor stays the controller's; startDspConfig drops this pointer at the next set-up.
    m_rtaDsp = processor;
}

void RtaInstrument::addOutputData(OutputData *output)
{
    m_outputDataList.push_back(output);
}
