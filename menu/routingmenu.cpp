/*
 * Builds the routing page with one row per channel, labelled by the channel mode. Each row holds
 * an Input button and a Name button, added to m_channelButtons in that order. Input fills the
 * detail column with the domain's inputs; choosing one writes it to the group and relabels the
 * Input button. Name fills the detail column with a keyboard, and every change writes the label
 * and the Name button. m_currentChannel carries the channel from onPhysical to onPhysicalSelect.
 */
#include "menu/routingmenu.h"

#include "config/instrumentgroup/audiogroup.h"
#include "hardware/board/domains.h"
#include "menubase/buttongroup.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/group.h"
#include "menubase/keyboard.h"
#include "menubase/layout.h"
#include "menubase/leftlabel.h"
#include "menubase/menubutton.h"
#include "menubase/menumetrics.h"
#include "menubase/radiobuttonlist.h"
#include "menubase/spacer.h"
#include "menubase/subtitle.h"
#include "menubase/textfield.h"

#include <QCoreApplication>

namespace {

// Share of the row width given to the channel label.
const int channelLabelPercent = 33;
// SDI domains lay out four inputs per row; other domains lay out two.
const int sdiInputsPerRow = 4;
const int inputsPerRow = 2;
// The standard keyboard.

Group *rowIn(Widget *parent)
{
    auto *row = new Group(parent);
    row->setLayout(new HorizontalLayout(0, 0, 0, 0));
    return row;
}

} // namespace

RoutingMenu::RoutingMenu(AudioGroup *group) : m_group(group), m_currentChannel(0) {}

QString RoutingMenu::getTitle()
{
    return tr("Routing");
}

QString RoutingMenu::getHelpName()
{
    return QStringLiteral("RoutingMenu");
}

void RoutingMenu::createMainSubtitle(Group *column)
{
    Group *heads = rowIn(column);
    // QT_TRANSLATE_NOOP only marks the headings for translation; tr() translates them when the
    // page is built.
    for (const char *text : {QT_TRANSLATE_NOOP("RoutingMenu", "Channel"), QT_TRANSLATE_NOOP("RoutingMenu", "Input"),
                             QT_TRANSLATE_NOOP("RoutingMenu", "Name")})
        new Subtitle(heads, tr(text));
}

MenuButton *RoutingMenu::addChannelButton(Widget *row, const QString &text, void (RoutingMenu::*handler)(int),
                                          int channel)
{
    auto *button = new MenuButton(row, text);
    button->m_reselectClosesField = true;
    // The event carries the channel index, so one handler serves every row.
    button->m_pressedEvents.addEvent(RoutingMenuIntEvent::createIntEvent(this, handler, channel));
    m_channelButtons->addButton(button);
    return button;
}

void RoutingMenu::show()
{
    createMainAndDetailContent(true);
    // A fresh list on every show keeps the 2i and 2i + 1 positions true for the rows built below.
    m_channelButtons = RadioButtonList::create();
    ::Domain *domain = m_group->getDomain();
    ::ChannelMode *mode = m_group->getChannelMode();
    // Without a domain or channel mode, the page stays empty.
    if (!domain || !mode)
        return;
    for (int i = 0; i < m_group->getChannelCount(); ++i) {
        auto *label =
            new LeftLabel(m_mainList, QString::fromLatin1(mode->getLogicalChannelLabel(i)), channelLabelPercent);
        Group *buttons = rowIn(label);
        // The Input button shows the domain's name for the input this channel is routed to.
        addChannelButton(buttons, domain->getLongChannelName(m_group->getDomainIndex(i)), &RoutingMenu::onPhysical,
                         i);
        addChannelButton(buttons, m_group->getUserChannelLabel(i), &RoutingMenu::onName, i);
    }
    new ExpandingSpacer(m_mainList);
}

void RoutingMenu::onPhysical(int channel)
{
    m_currentChannel = channel;
    setDetailSubtitle(tr("Selection: Input"));
    Widget *detail = m_detailContent;
    // Previous detail content is removed first, so switching between Input and Name never stacks
    // widgets.
    detail->removeAllChildren();
    detail->setLayout(new VerticalLayout(menuBorder, menuBorder, menuBorder, menuBorder));
    auto *frame = new ButtonGroup(detail);
    frame->setLayout(
        new VerticalLayout(menuChoiceFrameBorder, menuChoiceFrameBorder, menuChoiceFrameBorder, menuChoiceFrameBorder));
    std::shared_ptr<RadioButtonList> choices = RadioButtonList::create();
    ::Domain *domain = m_group->getDomain();
    if (!domain)
        return;
    const int inputs = domain->getInputChannelCount();
    const int current = m_group->getDomainIndex(channel);
    const int perRow = dynamic_cast<SdiDomain *>(domain) ? sdiInputsPerRow : inputsPerRow;
    Group *row = nullptr;
    for (int j = 0; j < inputs; ++j) {
        // A new row starts every perRow inputs. For example, 6 inputs with 4 per row give rows of
        // 4 and 2.
        if (j % perRow == 0)
            row = rowIn(frame);
        auto *button = new MenuButton(row, domain->getLongChannelName(j));
        button->m_pressedEvents.addEvent(RoutingMenuIntEvent::createIntEvent(this, &RoutingMenu::onPhysicalSelect, j));
        // The channel's current input shows selected.
        button->setSelected(j == current);
        choices->addButton(button);
    }
    // Pads a short last row with spacers so its buttons keep the width of full rows. For 6 inputs
    // with 4 per row, j runs 2 and 3, giving two spacers. For 8 inputs the start is 0, and nothing
    // is added.
    for (int j = inputs % perRow; j != 0 && j < perRow; ++j)
        new ExpandingSpacer(row);
    new ExpandingSpacer(detail);
    detail->doLayout();
    detail->repaint();
}

void RoutingMenu::onPhysicalSelect(int inputIndex)
{
    ::Domain *domain = m_group->getDomain();
    // Only an input the domain has, for a channel the group has.
    if (!domain || inputIndex < 0 || inputIndex >= domain->getInputChannelCount() || m_currentChannel < 0
        || m_currentChannel >= m_group->getChannelCount())
        return;
    m_group->setDomainIndex(m_currentChannel, inputIndex);
    // Index 2 × channel is the channel's Input button; the null check guards an index the list
    // lacks.
    if (MenuButton *button = m_channelButtons->getButton(2 * m_currentChannel)) {
        button->setText(domain->getLongChannelName(inputIndex));
        button->repaint();
    }
}

void RoutingMenu::onName(int channel)
{
    setDetailSubtitle(tr("Name"));
    Widget *detail = m_detailContent;
    detail->removeAllChildren();
    detail->setLayout(new VerticalLayout(menuBorder, menuBorder, menuBorder, menuBorder));
    // The keyboard starts from the current label and takes at most maxLabelLength characters.
    auto *keyboard = new Keyboard(detail, m_group->getUserChannelLabel(channel), maxLabelLength, Keyboard::FullLayout);
    // Every key writes the label and the Name button; the page is not
    // rebuilt.
    class NameChangeEvent : public TextChangeEvent
    {
    public:
        NameChangeEvent(MenuButton *button, AudioGroup *group, int channel)
            : m_button(button), m_group(group), m_channel(channel)
        {
        }
        void process() override
        {
            // A channel outside the group's current count is ignored.
            if (m_channel < 0 || m_channel >= m_group->getChannelCount())
                return;
            // The text is cut to maxLabelLength again before it is stored.
            const QString text = m_text.left(maxLabelLength);
            m_group->setUserChannelLabel(m_channel, text);
            if (m_button) {
                m_button->setText(text);
                m_button->repaint();
            }
        }
        MenuButton *m_button;
        AudioGroup *m_group;
        int m_channel;
    };
    // Index 2 × channel + 1 is the channel's Name button.
    keyboard->setTextChangeEvent(new NameChangeEvent(m_channelButtons->getButton(2 * channel + 1), m_group, channel));
    new ExpandingSpacer(detail);
    detail->doLayout();
    detail->repaint();
}
