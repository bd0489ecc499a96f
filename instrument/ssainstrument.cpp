#include "instrument/ssainstrument.h"

#include "config/channelmode/channelmode.h"
#include "datamodel/stringattribute.h"
#include "dsp/dspcontroller.h"
#include "instrument/instrumentgroupqueries.h"
#include "instrument/instrumentscreenservices.h"

// The four switchable displays in key order.
const SsaInstrument::Display SsaInstrument::displays[] = {
    {&SsaInstrument::PsiEnabled, &SsaInstrument::m_psiAction, "PSI"},
    {&SsaInstrument::DmiEnabled, &SsaInstrument::m_dmiAction, "DMI"},
    {&SsaInstrument::CorrelatorEnabled, &SsaInstrument::m_corAction, "COR"},
    {&SsaInstrument::LfePhaseEnabled, &SsaInstrument::m_lfeAction, "LFE"},
};

SsaInstrument::SsaInstrument(AudioGroup *group)
    : SsaMcInstrument(group)
{
    PsiEnabled.init(this, "PsiEnabled", "PSI", true);
    DmiEnabled.init(this, "DmiEnabled", "DMI", true);
    CorrelatorEnabled.init(this, "CorrelatorEnabled", "Correlator", true);
    LfePhaseEnabled.init(this, "LfePhaseEnabled", "LFE Phase", false);
    for (const Display &display : displays)
        this->*display.action = std::make_shared<Action>(this, display.name, display.name);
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

bool SsaInstrument::isAllowed(const AudioGroup *group, const LoudnessType *)
{
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    const ChannelMode *mode = queries && group ? queries->getChannelMode(group) : nullptr;
    return mode && !mode->isSingle() && !mode->isMultichannel();
}

QString SsaInstrument::getLabel() const
{
    return QStringLiteral("SSA");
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

int SsaInstrument::getSsaCorrDat(int i)
{
    return getMcData(McCorrelatorRow, i);
}

std::vector<ActionPtr> SsaInstrument::getCurrentControlbarActions()
{
    for (const Display &display : displays) {
        const QString state = (this->*display.setting).value ? QStringLiteral("\n{on} off")
                                                              : QStringLiteral("\non {off}");
        (this->*display.action)->m_label.setValue(QLatin1String(display.name) + state);
    }
    return getAllActions();
}

std::vector<ActionPtr> SsaInstrument::getAllActions()
{
    return {m_psiAction, m_dmiAction, m_corAction, m_lfeAction};
}

void SsaInstrument::initActionCallbacks()
{
    m_psiAction->addPressedEvent(SsaInstrumentEvent::createEvent(this, &SsaInstrument::onPsi));
    m_dmiAction->addPressedEvent(SsaInstrumentEvent::createEvent(this, &SsaInstrument::onDmi));
    m_corAction->addPressedEvent(
        SsaInstrumentEvent::createEvent(this, &SsaInstrument::onCorrelator));
    m_lfeAction->addPressedEvent(
        SsaInstrumentEvent::createEvent(this, &SsaInstrument::onLfePhase));
}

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
