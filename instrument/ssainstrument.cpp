/*
 * Builds the surround sound analyser on the correlation base: four on/off settings, each paired
 * with a control-bar key through the static displays table, which the constructor, setupDsp and
 * getCurrentControlbarActions all walk in the same order. The constructor creates the keys and
 * takes the Detector default from the group's loudness type. setupDsp has the processor controller
 * bind the processors, then copies each setting into its key's toggle state. A key press flips its
 * setting and asks the screen to redraw the control bar, whose key labels are rewritten from the
 * settings on each request.
 */
#include "instrument/ssainstrument.h"

#include "config/channelmode/channelmode.h"
#include "datamodel/stringattribute.h"
#include "dsp/dspcontroller.h"
#include "instrument/instrumentgroupqueries.h"
#include "instrument/instrumentscreenservices.h"

#include <QCoreApplication>

// The four switchable displays in key order.
const SsaInstrument::Display SsaInstrument::displays[] = {
    {&SsaInstrument::PsiEnabled, &SsaInstrument::m_psiAction, QT_TRANSLATE_NOOP("Settings", "PSI"),
     QT_TRANSLATE_NOOP("Settings", "PSI\n{on} off"), QT_TRANSLATE_NOOP("Settings", "PSI\non {off}")},
    {&SsaInstrument::DmiEnabled, &SsaInstrument::m_dmiAction, QT_TRANSLATE_NOOP("Settings", "DMI"),
     QT_TRANSLATE_NOOP("Settings", "DMI\n{on} off"), QT_TRANSLATE_NOOP("Settings", "DMI\non {off}")},
    {&SsaInstrument::CorrelatorEnabled, &SsaInstrument::m_corAction, QT_TRANSLATE_NOOP("Settings", "COR"),
     QT_TRANSLATE_NOOP("Settings", "COR\n{on} off"), QT_TRANSLATE_NOOP("Settings", "COR\non {off}")},
    {&SsaInstrument::LfePhaseEnabled, &SsaInstrument::m_lfeAction, QT_TRANSLATE_NOOP("Settings", "LFE"),
     QT_TRANSLATE_NOOP("Settings", "LFE\n{on} off"), QT_TRANSLATE_NOOP("Settings", "LFE\non {off}")},
};

SsaInstrument::SsaInstrument(AudioGroup *group)
    : SsaMcInstrument(group)
{
    // PSI, DMI and the correlator start enabled and LFE phase starts disabled.
    PsiEnabled.init(this, "PsiEnabled", QT_TRANSLATE_NOOP("Settings", "PSI"), true);
    DmiEnabled.init(this, "DmiEnabled", QT_TRANSLATE_NOOP("Settings", "DMI"), true);
    CorrelatorEnabled.init(this, "CorrelatorEnabled", QT_TRANSLATE_NOOP("Settings", "Correlator"), true);
    LfePhaseEnabled.init(this, "LfePhaseEnabled", QT_TRANSLATE_NOOP("Settings", "LFE Phase"), false);
    // One key per displays entry, stored through the member pointer; its name is used both as its
    // id and as its first text, which getCurrentControlbarActions later replaces with the on or
    // off label.
    for (const Display &display : displays)
        this->*display.action = std::make_shared<Action>(this, display.name, display.name);
    // Without the query service, a group or a loudness type, Detector keeps the base default
    // MomentaryIntegrationTime250; otherwise it takes the loudness type's momentary integration
    // time.
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    const LoudnessType *type = queries && group ? queries->getLoudnessType(group) : nullptr;
    if (type)
        Detector.setValue(MomentaryIntegrationTime(type->getMomentaryIntegrationTime()));
}

SsaInstrument::~SsaInstrument()
{
    // The view reads the settings while it goes.
    removeViews();
}

// The loudness type is ignored and only the channel mode decides: a mode that is neither single
// nor multichannel passes, and a missing query service, group or mode gives false.
bool SsaInstrument::isAllowed(const AudioGroup *group, const LoudnessType *)
{
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    const ChannelMode *mode = queries && group ? queries->getChannelMode(group) : nullptr;
    return mode && !mode->isSingle() && !mode->isMultichannel();
}

QString SsaInstrument::getLabel() const
{
    return QCoreApplication::translate("SsaInstrument", "SSA");
}

int SsaInstrument::getMinPixelWidth()
{
    return 100;
}

int SsaInstrument::getMinPixelHeight()
{
    return 100;
}

int SsaInstrument::getDefaultPixelWidth()
{
    return 150;
}

int SsaInstrument::getDefaultPixelHeight()
{
    return 150;
}

int SsaInstrument::getOrientation() const
{
    return 0;
}

Widget *SsaInstrument::createView(int x, int y, int width, int height)
{
    return makeView(x, y, width, height);
}

// The controller binds the processors first; only then is each key's toggle state copied from its
// setting, so every key starts in the state its setting holds.
void SsaInstrument::setupDsp()
{
    dspControllerInstance().setupSsa(this);
    for (const Display &display : displays)
        (this->*display.action)->m_toggleState = (this->*display.setting).value;
}

MenuScreen *SsaInstrument::createMenu()
{
    return makeMenu();
}

QString SsaInstrument::getClassName() const
{
    return QStringLiteral("SsaInstrument");
}

// Unlike the base, which reads the programme-meter correlator on stereo groups, this always reads
// the multicorrelator correlator row of the bound group slot, and 0 while no multicorrelator
// processor is bound.
int SsaInstrument::getSsaCorrDat(int i)
{
    return getMcData(McCorrelatorRow, i);
}

// Each key's text is picked from its setting before the list is returned, so the braced word
// follows the value: with DmiEnabled off the DMI key reads "DMI\non {off}". The list always holds
// the four keys in PSI, DMI, COR, LFE order.
std::vector<ActionPtr> SsaInstrument::getCurrentControlbarActions()
{
    for (const Display &display : displays) {
        (this->*display.action)->m_label.setValue(
            QLatin1String((this->*display.setting).value ? display.onLabel : display.offLabel));
    }
    return getAllActions();
}

std::vector<ActionPtr> SsaInstrument::getAllActions()
{
    return {m_psiAction, m_dmiAction, m_corAction, m_lfeAction};
}

// Must run after the constructor, which creates the four actions dereferenced here; each press
// calls the matching on-handler, which toggles one setting.
void SsaInstrument::initActionCallbacks()
{
    m_psiAction->addPressedEvent(SsaInstrumentEvent::createEvent(this, &SsaInstrument::onPsi));
    m_dmiAction->addPressedEvent(SsaInstrumentEvent::createEvent(this, &SsaInstrument::onDmi));
    m_corAction->addPressedEvent(
        SsaInstrumentEvent::createEvent(this, &SsaInstrument::onCorrelator));
    m_lfeAction->addPressedEvent(
        SsaInstrumentEvent::createEvent(this, &SsaInstrument::onLfePhase));
}

// Flips the setting, then asks the screen service to redraw the control bar so the key text can
// follow; without a screen service only the setting changes.
void SsaInstrument::toggle(BoolAttribute &setting)
{
    setting.setValue(!setting.value);
    if (InstrumentScreenServices *screen = InstrumentScreenServices::instance())
        screen->updateControlbar();
}

void SsaInstrument::onPsi()
{
    toggle(PsiEnabled);
}

void SsaInstrument::onDmi()
{
    toggle(DmiEnabled);
}

void SsaInstrument::onCorrelator()
{
    toggle(CorrelatorEnabled);
}

void SsaInstrument::onLfePhase()
{
    toggle(LfePhaseEnabled);
}
