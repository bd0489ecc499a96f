/*
 * Builds the routing page. The main column holds output channel buttons per domain; once an output
 * channel is chosen, the detail column holds input domain and input channel buttons. Handlers
 * receive an integer index into vectors filled during each build, so an index is only meaningful
 * until the next build, and every handler ends in showThis. The selection lives in
 * m_selectedOutputDomain and m_selectedOutputChannel. m_chosenInputDomain holds an input domain
 * that was picked but not yet given a channel.
 */
#include "menu/outputroutingmenu.h"

#include "config/globalconfig.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/board/domain.h"
#include "hardware/board/domainchannel.h"
#include "hardware/board/domains.h"
#include "hardware/mainboard.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/group.h"
#include "menubase/label.h"
#include "menubase/layout.h"
#include "menubase/menubutton.h"
#include "menubase/subtitle.h"

#include <QCoreApplication>

namespace {

// Channels per button row: the ninth channel, index 8, starts a new row.
const int ButtonsPerRow = 8;

Group *newButtonRow(Widget *parent)
{
    auto *row = new Group(parent);
    row->setLayout(new HorizontalLayout(0, 0, 0, 0));
    return row;
}

} // namespace

OutputRoutingMenu::OutputRoutingMenu(BoardControllerBase *controller)
    : m_controller(controller ? controller : &boardControllerInstance),
      m_selectedOutputDomain(nullptr),
      m_chosenInputDomain(nullptr),
      m_selectedOutputChannel(0)
{
}

void OutputRoutingMenu::show()
{
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    // Only the alternative mainboard offers the routing mode field and lists every domain with
    // outputs. Otherwise only the first such domain is shown.
    const bool alternative = isAlternativeMainboard();
    if (alternative)
        addField(&globalConfig.OutputRouting, true);
    if (globalConfig.OutputRouting.getValue() == OutputRoutingIndividual) {
        // These are cleared on each build so that a button's index matches its position in both
        // vectors.
        m_buttonDomains.clear();
        m_buttonChannels.clear();
        // getDomain returning null ends the loop.
        for (int i = 0; Domain *domain = m_controller->getDomain(i); ++i) {
            if (domain->getOutputChannelNames().isEmpty())
                continue;
            addOutputButtons(domain);
            if (!alternative)
                break;
        }
    }
    new Label(m_mainList,
              QCoreApplication::translate("OutputRoutingMenu", "Please note: Output routing modifications will\n"
                                                               "effect all audio groups of this preset."),
              Qt::AlignLeft | Qt::AlignVCenter);
    finishContent();
}

void OutputRoutingMenu::addOutputButtons(Domain *domain)
{
    new Subtitle(m_mainList, domain->getDisplayName());
    const QStringList names = domain->getOutputChannelNames();
    Group *row = nullptr;
    for (int m = 0; m < names.size(); ++m) {
        if (m % ButtonsPerRow == 0)
            row = newButtonRow(m_mainList);
        // The index runs across all domains. With 8 channels in the first domain, for example, the
        // second domain's first button gets 8.
        const int index = int(m_buttonDomains.size());
        m_buttonDomains.push_back(domain);
        m_buttonChannels.push_back(m);
        // No button is selected while a field is active. A selected button also builds the detail
        // column.
        const bool selected = !m_activeField && domain == m_selectedOutputDomain && m == m_selectedOutputChannel;
        addToggleButton(row, names.at(m), &OutputRoutingMenu::onOutputChannel, index, selected);
        if (selected)
            setupDetailPage();
    }
}

MenuButton *OutputRoutingMenu::addToggleButton(Widget *row, const QString &text,
                                               void (OutputRoutingMenu::*handler)(int), int value, bool selected)
{
    auto *button = new MenuButton(row, text);
    button->m_toggle = true;
    button->setSelected(selected);
    button->m_pressedEvents.addEvent(OutputRoutingMenuIntEvent::createIntEvent(this, handler, value));
    return button;
}

DomainChannel *OutputRoutingMenu::editedChannel() const
{
    if (!m_selectedOutputDomain)
        return nullptr;
    const auto &channels = m_selectedOutputDomain->outputChannels();
    const auto i = std::size_t(m_selectedOutputChannel);
    // The result is null both when no domain is selected and when the channel is out of range.
    return i < channels.size() ? channels[i] : nullptr;
}

void OutputRoutingMenu::setupDetailPage()
{
    m_offeredInputDomains.clear();
    DomainChannel *channel = editedChannel();
    // A freshly chosen input domain takes precedence over the channel's current source. With
    // neither, the detail column stays empty.
    Domain *shown = m_chosenInputDomain;
    if (!shown && channel)
        shown = channel->sourceDomain;
    if (!shown)
        return;
    new Subtitle(m_detailContent, QCoreApplication::translate("OutputRoutingMenu", "Input Domains"));
    Group *row = newButtonRow(m_detailContent);
    bool anySelected = false;
    for (int i = 0; Domain *domain = m_controller->getDomain(i); ++i) {
        if (!isOffered(domain))
            continue;
        const int index = int(m_offeredInputDomains.size());
        m_offeredInputDomains.push_back(domain);
        const bool selected = domain == shown;
        anySelected = anySelected || selected;
        addToggleButton(row, domain->getDisplayName(), &OutputRoutingMenu::onInputDomain, index, selected);
    }
    // Off passes -1 and is selected when no offered domain matches the domain shown.
    addToggleButton(row, QCoreApplication::translate("OutputRoutingMenu", "Off"), &OutputRoutingMenu::onInputDomain,
                    -1, !anySelected);

    new Subtitle(m_detailContent, QCoreApplication::translate("OutputRoutingMenu", "Input Channels"));
    const QStringList names = shown->getInputChannelNames();
    for (int c = 0; c < names.size(); ++c) {
        if (c % ButtonsPerRow == 0)
            row = newButtonRow(m_detailContent);
        // Only the channel actually routed is marked. After picking another domain, no channel
        // button is selected until one is pressed.
        const bool selected = channel && channel->sourceDomain == shown && channel->sourceIndex == c;
        addToggleButton(row, names.at(c), &OutputRoutingMenu::onInputChannel, c, selected);
    }
}

// Analogue domains are never a source; the auxiliary input only in debug
// mode; a domain without inputs has nothing to offer.
bool OutputRoutingMenu::isOffered(const Domain *domain) const
{
    // The dynamic_cast matches AnalogDomain and any class derived from it.
    if (dynamic_cast<const AnalogDomain *>(domain))
        return false;
    if (domain->name.getValue() == QLatin1String("AuxIn") && !globalConfig.AppDebug.value)
        return false;
    return !domain->getInputChannelNames().isEmpty();
}

QString OutputRoutingMenu::getTitle()
{
    return QCoreApplication::translate("OutputRoutingMenu", "Output Routing");
}

QString OutputRoutingMenu::getHelpName()
{
    return QStringLiteral("OutputRoutingMenu");
}

void OutputRoutingMenu::onOutputChannel(int index)
{
    // An index outside the last build's buttons is ignored.
    if (index < 0 || index >= int(m_buttonDomains.size()))
        return;
    m_selectedOutputDomain = m_buttonDomains[std::size_t(index)];
    m_selectedOutputChannel = m_buttonChannels[std::size_t(index)];
    // A new output channel starts from its own source, dropping any pending domain choice and the
    // active field.
    m_chosenInputDomain = nullptr;
    m_activeField = nullptr;
    showThis();
}

void OutputRoutingMenu::onInputDomain(int index)
{
    // Picking an offered domain only changes which channels are shown; the channel press below
    // applies the routing.
    if (index >= 0 && index < int(m_offeredInputDomains.size())) {
        m_chosenInputDomain = m_offeredInputDomains[std::size_t(index)];
    } else if (index == -1) {
        m_chosenInputDomain = nullptr;
        if (m_selectedOutputDomain)
            m_selectedOutputDomain->getOutputChannel(m_selectedOutputChannel, m_selectedOutputDomain);
    }
    showThis();
}

void OutputRoutingMenu::onInputChannel(int channel)
{
    if (m_selectedOutputDomain) {
        // A pending domain choice is applied before the channel index. Without one, the index is
        // set within the current source.
        if (m_chosenInputDomain)
            m_selectedOutputDomain->getOutputChannel(m_selectedOutputChannel, m_chosenInputDomain);
        m_selectedOutputDomain->setInputDomainIndex(m_selectedOutputChannel, channel);
    }
    showThis();
}
