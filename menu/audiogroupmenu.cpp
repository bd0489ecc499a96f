/*
 * Builds an audio group's page in order. First comes the domain row, then the mode row once a
 * domain is set. With both set come references (analogue groups only), routing and loudness, and
 * the instrument lists once a loudness type exists. Choosing a domain or mode fills the detail
 * pane with a radio list, and a selection rebuilds the page through showThis. Domain and mode are
 * locked once the group holds instruments. Sub-pages open through pushPage.
 */
#include "menu/audiogroupmenu.h"

#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/mainboard.h"
#include "instrument/instrument.h"
#include "menu/analogreferencesmenu.h"
#include "menu/downmixweightingsmenu.h"
#include "menu/loudnessmenu.h"
#include "menu/outputroutingmenu.h"
#include "menu/routingmenu.h"
#include "menubase/buttongroup.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/group.h"
#include "menubase/labeledbutton.h"
#include "menubase/layout.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/menumetrics.h"
#include "menubase/numberslider.h"
#include "menubase/radiobuttonlist.h"
#include "menubase/spacer.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// Two mode buttons per row of the mode list.
const int modesPerRow = 2;
// The variable mode's slider ends at this many channels.
const int maxVariableChannels = 8;
const int minVariableChannels = 2;

QString selectionText(const QString &label)
{
    // Uses the shared "Menu" translation context, not this page's own.
    return QCoreApplication::translate("Menu", "Selection: %1").arg(label);
}

} // namespace

AudioGroupMenu::AudioGroupMenu(AudioGroup *group)
    : InstrumentGroupMenu(group),
      m_audioGroup(group),
      m_domainButton(nullptr),
      m_modeButton(nullptr),
      m_pageInvalid(group->getDomain() == nullptr)
{
}

QString AudioGroupMenu::getTitle()
{
    return tr("Audio Group");
}

QString AudioGroupMenu::getHelpName()
{
    return QStringLiteral("AudioGroupMenu");
}

bool AudioGroupMenu::isPageValid()
{
    return !m_pageInvalid;
}

Instrument *AudioGroupMenu::createByType(const QString &className)
{
    return m_audioGroup->createInstrument(className);
}

bool AudioGroupMenu::isOfferedDomain(const Domain *domain)
{
    // A domain is offered only if it has input channels and is not "monitoring"; "AuxIn" is
    // offered only while AppDebug is on.
    if (!domain || domain->getInputChannelCount() == 0)
        return false;
    const QString name = domain->name.getValue();
    if (name == QLatin1String("monitoring"))
        return false;
    return name != QLatin1String("AuxIn") || globalConfig.AppDebug.value;
}

MenuButton *AudioGroupMenu::addRow(const QString &label, const QString &value, void (AudioGroupMenu::*handler)(),
                                   bool radio)
{
    auto *row = new LabeledButton(label, value, m_mainList);
    row->addEvent(AudioGroupMenuEvent::createEvent(this, handler));
    // Radio rows join m_radioGroup, so only one of them is highlighted; the loudness row is not a
    // radio row because it opens a page.
    if (radio)
        m_radioGroup->addButton(row->m_button);
    return row->m_button;
}

void AudioGroupMenu::show()
{
    // A group with domain and mode but no loudness type is sent on to the loudness page after the
    // rebuild.
    const bool hadModeWithoutType =
        m_audioGroup->getDomain() && m_audioGroup->getChannelMode() && !m_audioGroup->getLoudnessType();
    InstrumentGroupMenu::show();
    // The mode row exists only when a domain is set, so a pointer left from an earlier build must
    // not survive.
    m_modeButton = nullptr;
    addDomainAndModeRows();
    if (m_audioGroup->getDomain() && m_audioGroup->getChannelMode())
        addConfigurationRows();
    if (!m_audioGroup->getInstruments().empty()) {
        // Domain and mode cannot change while instruments exist; m_domainButton is always set by
        // addDomainAndModeRows.
        m_domainButton->m_enabled = false;
        if (m_modeButton)
            m_modeButton->m_enabled = false;
    }
    addSdiRows();
    new ExpandingSpacer(m_mainList);
    m_mainList->doLayout();
    m_mainList->repaint();
    if (hadModeWithoutType)
        onLoudnessType();
}

void AudioGroupMenu::addDomainAndModeRows()
{
    ::Domain *domain = m_audioGroup->getDomain();
    m_domainButton = addRow(tr("Domain"), domain ? domain->getDisplayName() : tr("undefined"),
                            &AudioGroupMenu::onDomain, true);
    // The domain list opens when it was the active field or no domain is set yet.
    if (m_activeField == &m_audioGroup->Domain || !domain) {
        m_activeField = &m_audioGroup->Domain;
        m_domainButton->setSelected(true);
        onDomain();
    }
    if (!domain)
        return;
    m_modeButton = addRow(tr("Mode"), m_audioGroup->getChannelMode() ? m_audioGroup->getChannelModeLabel() : tr("undefined"),
                          &AudioGroupMenu::onMode, true);
    // This runs after the domain check and takes over the selection, so a missing mode wins over
    // the domain list.
    if (m_activeField == &m_audioGroup->ChannelMode || !m_audioGroup->getChannelMode()) {
        m_activeField = &m_audioGroup->ChannelMode;
        m_domainButton->setSelected(false);
        m_modeButton->setSelected(true);
        onMode();
    }
}

void AudioGroupMenu::addConfigurationRows()
{
    // References are analogue input calibration, so digital groups get no such row.
    if (!m_audioGroup->isDigital())
        addRow(tr("References"), tr("Configure"), &AudioGroupMenu::onReferences, true);
    addRow(tr("Routing"), tr("Configure"), &AudioGroupMenu::onRouting, true);
    addRow(tr("Loudness"), m_audioGroup->getLoudnessType() ? m_audioGroup->getLoudnessTypeLabel() : tr("undefined"),
           &AudioGroupMenu::onLoudnessType, false);
    if (!m_audioGroup->getLoudnessType())
        return;
    // The first time the group is complete, the page opens its add list.
    if (m_pageInvalid) {
        m_pageInvalid = false;
        onAddInstrument();
    }
    addInstrumentsButtons();
    showActiveInstruments();
}

void AudioGroupMenu::addSdiRows()
{
    // SDI rows appear only on an SDI mainboard and with a mode set; monitoring mode and downmix
    // appear only for surround groups.
    if (!isSdiMainboard() || !m_audioGroup->getChannelMode())
        return;
    if (m_audioGroup->isSurround()) {
        addField<::MonitoringMode>(&m_audioGroup->MonitoringMode, false);
        addRow(tr("Downmix"), tr("Configure"), &AudioGroupMenu::onDownmix, true);
    }
    addRow(tr("Output Routing"), tr("Configure"), &AudioGroupMenu::onOutputRouting, true);
}

Widget *AudioGroupMenu::startChoiceList()
{
    Widget *detail = m_detailContent;
    // Clears the detail pane and returns a framed group that the caller fills with choices.
    detail->removeAllChildren();
    detail->setLayout(new VerticalLayout(menuBorder, menuBorder, menuBorder, menuBorder));
    auto *frame = new ButtonGroup(detail);
    frame->setLayout(
        new VerticalLayout(menuChoiceFrameBorder, menuChoiceFrameBorder, menuChoiceFrameBorder, menuChoiceFrameBorder));
    return frame;
}

void AudioGroupMenu::onDomain()
{
    m_activeField = &m_audioGroup->Domain;
    setDetailSubtitle(selectionText(tr("Domain")));
    Widget *frame = startChoiceList();
    std::shared_ptr<RadioButtonList> choices = RadioButtonList::create();
    for (int i = 0; i < boardControllerInstance.getDomainCount(); ++i) {
        ::Domain *domain = boardControllerInstance.getDomain(i);
        if (!isOfferedDomain(domain))
            continue;
        auto *button = new MenuButton(frame, domain->getDisplayName());
        button->m_pressedEvents.addEvent(
            AudioGroupMenuIntEvent::createIntEvent(this, &AudioGroupMenu::onDomainSelect, i));
        button->setSelected(domain == m_audioGroup->getDomain());
        choices->addButton(button);
    }
    new ExpandingSpacer(m_detailContent);
    m_detailContent->doLayout();
    m_detailContent->repaint();
}

void AudioGroupMenu::onDomainSelect(int index)
{
    ::Domain *domain = boardControllerInstance.getDomain(index);
    // Only what the list offers, and only on an empty group (the row is
    // disabled otherwise).
    if (!isOfferedDomain(domain) || !m_audioGroup->getInstruments().empty())
        return;
    m_audioGroup->setDomain(domain);
    // A new domain clears the mode, so the rebuilt page opens the mode list next.
    m_audioGroup->setChannelMode(nullptr);
    if (m_domainButton)
        m_domainButton->setText(domain->getDisplayName());
    showThis();
}

void AudioGroupMenu::onMode()
{
    m_activeField = &m_audioGroup->ChannelMode;
    setDetailSubtitle(selectionText(tr("Mode")));
    Widget *frame = startChoiceList();
    std::shared_ptr<RadioButtonList> choices = RadioButtonList::create();
    // onModeSelect fetches this list again and takes the index against it, so both calls must
    // return the modes in the same order.
    const std::vector<::ChannelMode *> modes = m_audioGroup->getPossibleChannelModes();
    Group *row = nullptr;
    for (size_t i = 0; i < modes.size(); ++i) {
        if (i % modesPerRow == 0) {
            row = new Group(frame);
            row->setLayout(new HorizontalLayout(0, 0, 0, 0));
        }
        auto *button = new MenuButton(row, QString::fromLatin1(modes[i]->getLabel()));
        button->m_pressedEvents.addEvent(
            AudioGroupMenuIntEvent::createIntEvent(this, &AudioGroupMenu::onModeSelect, int(i)));
        button->setSelected(modes[i] == m_audioGroup->getChannelMode());
        choices->addButton(button);
    }
    if (modes.size() % modesPerRow != 0)
        new ExpandingSpacer(row);
    ::ChannelMode *mode = m_audioGroup->getChannelMode();
    new ExpandingSpacer(m_detailContent);
    if (mode && mode->hasVariableChannelCount() && m_audioGroup->getDomain()) {
        // The slider is capped at 8 channels and appears only when more than 2 inputs are
        // available. For example, 6 inputs give a slider from 2 to 6; 2 inputs give none.
        const int inputs = std::min(m_audioGroup->getDomain()->getInputChannelCount(), maxVariableChannels);
        if (inputs > minVariableChannels) {
            const float count = float(m_audioGroup->getChannelCount());
            NumberSlider *slider =
                NumberSlider::create(m_detailContent, tr("Number of channels"), count, float(minVariableChannels),
                                     float(inputs), count, 1.0f, inputs - 1, QString(), true, false);
            // The count goes to the group and the Mode row at once; the page
            // is not rebuilt.
            class ChannelCountChangeEvent : public NumberChangeEvent
            {
            public:
                ChannelCountChangeEvent(MenuButton *button, AudioGroup *group) : m_button(button), m_group(group) {}
                void process() override
                {
                    // Truncates the slider value to a whole channel count.
                    m_group->setChannelCount(int(m_value));
                    if (m_button) {
                        m_button->setText(m_group->getChannelModeLabel());
                        m_button->repaint();
                    }
                }
                MenuButton *m_button;
                AudioGroup *m_group;
            };
            slider->m_numberChangeEvent = new ChannelCountChangeEvent(m_modeButton, m_audioGroup);
        }
    }
    m_detailContent->doLayout();
    m_detailContent->repaint();
}

void AudioGroupMenu::onModeSelect(int index)
{
    const std::vector<::ChannelMode *> modes = m_audioGroup->getPossibleChannelModes();
    if (index < 0 || size_t(index) >= modes.size() || !m_audioGroup->getInstruments().empty())
        return;
    // The page is rebuilt after this, so the rows that depend on the mode appear.
    m_audioGroup->setChannelMode(modes[size_t(index)]);
    if (m_modeButton)
        m_modeButton->setText(m_audioGroup->getChannelModeLabel());
    showThis();
}

void AudioGroupMenu::pushPage(MenuScreen *page)
{
    // Clearing the active field means that, on return, show reopens the domain or mode list only
    // if one is still unset.
    m_activeField = nullptr;
    menuFrame->showMenuScreenAndAddToHistory(page);
}

void AudioGroupMenu::onRouting()
{
    pushPage(new RoutingMenu(m_audioGroup));
}

void AudioGroupMenu::onReferences()
{
    pushPage(new AnalogReferencesMenu(m_audioGroup));
}

void AudioGroupMenu::onLoudnessType()
{
    pushPage(new LoudnessMenu(m_audioGroup));
}

void AudioGroupMenu::onDownmix()
{
    pushPage(new DownmixWeightingsMenu(m_audioGroup));
}

void AudioGroupMenu::onOutputRouting()
{
    pushPage(new OutputRoutingMenu());
}
