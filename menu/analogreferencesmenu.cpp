/*
 * The main list holds a calibration row and the group's dB-for-0-dBFS field. Choosing the
 * calibration row fills the detail pane with channel buttons in pairs, an all-tracks on/off switch
 * and a dBu slider. A slider change writes tenths of a dBu into the group's AnalogCalibrations10,
 * for the selected channel or for all channels when all-tracks is on. It then relabels the channel
 * buttons and the calibration row. m_selectedChannel, m_allTracks and m_slider carry the selection
 * between these handlers.
 */
#include "menu/analogreferencesmenu.h"

#include "config/instrumentgroup/audiogroup.h"
#include "menu/audiogroupmenu.h"
#include "menubase/buttongroup.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/labeledbutton.h"
#include "menubase/layout.h"
#include "menubase/menubutton.h"
#include "menubase/menumetrics.h"
#include "menubase/menupalette.h"
#include "menubase/numberslider.h"
#include "menubase/radiobuttonlist.h"
#include "menubase/spacer.h"

#include <QCoreApplication>

#include <cmath>

namespace {

// The levels are stored in tenths of a dBu: 0.0 to 10.0 dBu, 6.0 by default.
const float MinLevelDbu = 0.0f;
const float MaxLevelDbu = 10.0f;
const float DefaultLevelDbu = 6.0f;
const float LevelStepDbu = 0.1f;

int toTenths(float dbu)
{
    // Rounds to the nearest tenth, halves away from zero: 6.3 dBu becomes 63.
    return int(std::lround(dbu * 10.0f));
}

} // namespace

// The buttons and slider stay null until show and onCalibration build them, and the handlers check
// for this.
AnalogReferencesMenu::AnalogReferencesMenu(AudioGroup *group)
    : m_group(group), m_calibrationButton(nullptr), m_selectedChannel(0), m_allTracks(true), m_slider(nullptr)
{
}

int AnalogReferencesMenu::channelCount() const
{
    return m_group->getChannelCount();
}

int AnalogReferencesMenu::level(int channel) const
{
    return m_group->getAnalogCalibration(channel);
}

void AnalogReferencesMenu::setLevel(int channel, int tenths)
{
    std::vector<int> &levels = m_group->AnalogCalibrations10;
    // Writes straight into the group's vector; an index outside it is ignored.
    if (channel >= 0 && std::size_t(channel) < levels.size())
        levels[std::size_t(channel)] = tenths;
}

void AnalogReferencesMenu::show()
{
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    // Until onCalibration builds a new slider, setSliderToLevel does nothing.
    m_slider = nullptr;
    auto *row = new LabeledButton(AudioGroupMenu::tr("Analog Input Cal."), QString(), m_mainList);
    m_calibrationButton = row->m_button;
    row->addEvent(AnalogReferencesMenuEvent::createEvent(this, &AnalogReferencesMenu::onCalibration));
    m_radioGroup->addButton(m_calibrationButton);
    // When the page is rebuilt while the calibration detail was open, that detail is opened again.
    if (m_activeField == &m_group->AnalogCalibrations10) {
        m_calibrationButton->setSelected(true);
        onCalibration();
    }
    updateCalibrationButton();
    // Edited in steps of 0.5.
    addField(&m_group->DbFor0dbfs, 0.5f, true);
    new ExpandingSpacer(m_mainList);
}

QString AnalogReferencesMenu::getTitle()
{
    return QCoreApplication::translate("AnalogReferencesMenu", "Analog References");
}

QString AnalogReferencesMenu::getHelpName()
{
    return QStringLiteral("AnalogReferencesMenu");
}

void AnalogReferencesMenu::onCalibration()
{
    // Set true here and cleared by buildChannelButtons when any channel differs from channel 0.
    // For example, levels 60, 60 and 63 turn it off.
    m_allTracks = true;
    m_activeField = &m_group->AnalogCalibrations10;
    m_selectedChannel = 0;
    setDetailSubtitle(AudioGroupMenu::tr("Set Analog Input Cal."));
    Widget *detail = m_detailContent;
    detail->removeAllChildren();
    detail->setLayout(new VerticalLayout(6, 6, 6, 6));
    buildChannelButtons(detail);
    buildAllTracksRow(detail);
    new ExpandingSpacer(detail);
    // Slider from 0 to 10 dBu, default 6, steps of 0.1, one decimal, starting at the selected
    // channel's level.
    m_slider = NumberSlider::create(detail, AudioGroupMenu::tr("Input calibration level"),
                                    level(m_selectedChannel) / 10.0f, MinLevelDbu, MaxLevelDbu, DefaultLevelDbu,
                                    LevelStepDbu, 1, QStringLiteral("dBu"), true, false);
    // Handed over only now, so that building the slider wrote nothing.
    class CalibrationChangeEvent : public NumberChangeEvent
    {
    public:
        explicit CalibrationChangeEvent(AnalogReferencesMenu *menu) : m_menu(menu) {}
        void process() override { m_menu->onCalibrationSliderChange(m_value); }
        AnalogReferencesMenu *m_menu;
    };
    m_slider->m_numberChangeEvent = new CalibrationChangeEvent(this);
    detail->doLayout();
    detail->repaint();
}

void AnalogReferencesMenu::buildChannelButtons(Widget *detail)
{
    auto *grid = new ButtonGroup(detail);
    grid->setLayout(new VerticalLayout(2, 2, 2, 2));
    m_channelButtons = RadioButtonList::create();
    m_allTracksButtons = RadioButtonList::create();
    Group *line = nullptr;
    // Two buttons per line; a new line starts at each even index.
    for (int i = 0; i < channelCount(); ++i) {
        if (i % 2 == 0) {
            line = new Group(grid);
            line->setLayout(new HorizontalLayout(0, 0, 0, 0));
        }
        auto *button = new MenuButton(line, m_group->getAnalogCalibrationButtonLabel(i));
        button->m_pressedEvents.addEvent(
            AnalogReferencesMenuIntEvent::createIntEvent(this, &AnalogReferencesMenu::onCalibrationChannel, i));
        m_channelButtons->addButton(button);
        button->setSelected(i == m_selectedChannel);
        if (level(i) != level(0))
            m_allTracks = false;
    }
    // With an odd count, the last line's single button is padded by a spacer.
    if (channelCount() % 2 == 1)
        new ExpandingSpacer(line);
}

void AnalogReferencesMenu::buildAllTracksRow(Widget *detail)
{
    // The label names channel 0, whose level is copied to all channels when the switch is on.
    auto *allTracks = new LeftLabel(detail,
                                    AudioGroupMenu::tr("All track %1").arg(m_group->getUserChannelLabel(0)),
                                    menuPalette().m_labelPercent);
    auto *switches = new Group(allTracks);
    switches->setLayout(new HorizontalLayout(0, 0, 0, 0));
    auto *on = new MenuButton(switches, menuText(QT_TRANSLATE_NOOP("Menu", "on")));
    on->m_pressedEvents.addEvent(
        AnalogReferencesMenuEvent::createEvent(this, &AnalogReferencesMenu::onTrackChannel1On));
    auto *off = new MenuButton(switches, menuText(QT_TRANSLATE_NOOP("Menu", "off")));
    off->m_pressedEvents.addEvent(
        AnalogReferencesMenuEvent::createEvent(this, &AnalogReferencesMenu::onTrackChannel1Off));
    m_allTracksButtons->addButton(on);
    m_allTracksButtons->addButton(off);
    (m_allTracks ? on : off)->setSelected(true);
}

void AnalogReferencesMenu::setSliderToLevel(int channel)
{
    if (!m_slider)
        return;
    // Setting the slider reports the value back: it writes the same level.
    m_slider->setValue(level(channel) / 10.0f);
}

void AnalogReferencesMenu::onCalibrationChannel(int channel)
{
    // Choosing one channel turns all-tracks off and selects the off button, index 1.
    m_selectedChannel = channel;
    if (m_allTracksButtons) {
        m_allTracksButtons->deselectAll();
        if (MenuButton *off = m_allTracksButtons->getButton(1))
            off->setSelected(true);
    }
    m_allTracks = false;
    setSliderToLevel(channel);
}

void AnalogReferencesMenu::onTrackChannel1On()
{
    m_allTracks = true;
    m_selectedChannel = 0;
    if (m_channelButtons) {
        m_channelButtons->deselectAll();
        if (MenuButton *first = m_channelButtons->getButton(0))
            first->setSelected(true);
    }
    if (m_allTracksButtons) {
        m_allTracksButtons->deselectAll();
        m_allTracksButtons->getButton(0)->setSelected(true);
    }
    // With m_allTracks set, channel 0's level is written to every channel. For example, 60 and 63
    // both become 60.
    onCalibrationSliderChange(level(0) / 10.0f);
    setSliderToLevel(0);
    updateCalibrationButton();
}

void AnalogReferencesMenu::onTrackChannel1Off()
{
    m_allTracks = false;
    onCalibrationChannel(0);
    setSliderToLevel(m_selectedChannel);
    updateCalibrationButton();
}

void AnalogReferencesMenu::onCalibrationSliderChange(float value)
{
    // Only the selected channel is written, unless all-tracks is on; each written channel's button
    // gets its new label.
    const int tenths = toTenths(value);
    for (int i = 0; i < channelCount(); ++i) {
        if (!m_allTracks && i != m_selectedChannel)
            continue;
        setLevel(i, tenths);
        if (MenuButton *button = m_channelButtons ? m_channelButtons->getButton(i) : nullptr) {
            button->setText(m_group->getAnalogCalibrationButtonLabel(i));
            button->repaint();
        }
    }
    updateCalibrationButton();
}

void AnalogReferencesMenu::updateCalibrationButton()
{
    if (!m_calibrationButton)
        return;
    bool equal = true;
    // With a single channel the loop does not run, and the row shows channel 0's value; otherwise
    // it shows "various" as soon as any level differs.
    for (int i = 1; i < channelCount(); ++i)
        equal = equal && level(i) == level(0);
    m_calibrationButton->setText(equal ? m_group->getAnalogCalibrationValue(0)
                                       : AudioGroupMenu::tr("various"));
    m_calibrationButton->repaint();
}
