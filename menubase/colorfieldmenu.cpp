/*
 * Edits the five colour kinds of every bar in a bar block; the block is reached anew through
 * m_reach each time it is used. init() makes the field button with this menu as its press event.
 * process() rebuilds the detail area with a preview bar, the kind buttons, a grid of track cells,
 * an all-tracks on/off switch and an instrument colour slider. The slider's change event calls
 * onColorChange, which writes the chosen index to the selected track, or to every track when all
 * tracks are on. onTrack, selectKind and onAllTracksOn move the slider through updateSlider, which
 * fires that same event.
 */
#include "menubase/colorfieldmenu.h"

#include "datamodel/instrumentcolorattribute.h"
#include "menubase/buttongroup.h"
#include "menubase/buttonwidthfortext.h"
#include "menubase/colorselectionslider.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/group.h"
#include "menubase/labeledbutton.h"
#include "menubase/layout.h"
#include "menubase/leftlabel.h"
#include "menubase/menubar.h"
#include "menubase/menubutton.h"
#include "menubase/menupalette.h"
#include "menubase/menuscreen.h"
#include "menubase/radiobuttonlist.h"
#include "menubase/spacer.h"

#include <QCoreApplication>
#include <QFontMetrics>

#include <algorithm>

namespace {

// The grid always shows eight cells in rows of four; cells past the bar count are placeholders.
const int trackCells = 8;
const int colorCellsPerRow = 4;
// The width of each small bar drawn above a track button.
const int trackBarWidth = 10;

// A colour-kind button's press: the kind edited from now on.
class ColorSelectEvent : public Event
{
public:
    ColorSelectEvent(ColorFieldMenu *menu, BarBlock::ColorKind kind) : m_menu(menu), m_colorGetter(kind) {}
    void process() override { m_menu->selectKind(m_colorGetter); }
    // Besides the base check, the event also counts as referring to its menu, so a lookup for
    // events that refer to the menu finds it.
    bool refersTo(const void *object) const override { return Event::refersTo(object) || object == m_menu; }

    ColorFieldMenu *m_menu;
    BarBlock::ColorKind m_colorGetter;
};

// The five kinds compared and copied by the all-tracks logic.
const BarBlock::ColorKind allKinds[] = {BarBlock::NormalColor, BarBlock::OperationColor, BarBlock::OverColor,
                                        BarBlock::BackgroundColor, BarBlock::PeakholdColor};

} // namespace

ColorFieldMenu::ColorFieldMenu(Group *parent, void *barConfigAttribute, BarBlockReach reach, MenuScreen *screen,
                               bool compact)
    : m_parent(parent),
      m_barConfigAttribute(barConfigAttribute),
      m_reach(reach),
      m_screen(screen),
      m_compact(compact),
      m_button(nullptr),
      m_allTracks(false),
      m_colorGetter(BarBlock::BackgroundColor),
      m_slider(nullptr),
      m_selectedTrack(0),
      m_preview(nullptr)
{
}

// With no reach function there is no block, and every count below becomes 0.
BarBlock *ColorFieldMenu::block() const
{
    return m_reach ? m_reach(m_barConfigAttribute) : nullptr;
}

int ColorFieldMenu::barCount() const
{
    const BarBlock *bars = block();
    return bars ? bars->getBarCount() : 0;
}

// Uses block() only after barCount() has shown that a block with bars exists.
Attribute *ColorFieldMenu::getFieldAttribute()
{
    return barCount() > 0 ? block()->getBarColor(0, BarBlock::NormalColor) : nullptr;
}

MenuButton *ColorFieldMenu::init()
{
    if (m_compact)
        m_button = new MenuButton(m_parent, tr("Colors"));
    else
        m_button = (new LabeledButton(tr("Colors"), tr("Configure"), m_parent))->m_button;
    // The menu itself becomes the button's press event, so a press runs process().
    m_button->m_pressedEvents.addEvent(EventPtr(this));
    Attribute *field = getFieldAttribute();
    // Reopens the detail area when this field was the active one. A block without bars gives null
    // here and never matches.
    if (field && field == m_screen->m_activeField)
        process();
    return m_button;
}

void ColorFieldMenu::process()
{
    // Selects the button and records the field before the detail check, so both happen even
    // without a detail area.
    m_button->setSelected(true);
    m_screen->m_activeField = getFieldAttribute();
    Widget *detail = m_screen->m_detailContent;
    if (!detail)
        return;
    detail->removeAllChildren();
    // Clears the pointers because removeAllChildren drops the old widgets; updateSlider and
    // onColorChange test them before use.
    m_slider = nullptr;
    m_preview = nullptr;
    detail->setLayout(new VerticalLayout(6, 6, 6, 6));
    m_screen->setDetailSubtitle(tr("Selection: Colors"));
    // A block without bars has nothing to preview, compare or edit.
    if (barCount() == 0) {
        new ExpandingSpacer(detail);
        detail->doLayout();
        detail->repaint();
        return;
    }
    const MenuPalette &palette = menuPalette();
    // One menu row in pixels. The preview bar is half of it wide, and the kind column is at least
    // three of it.
    const int row = menuScale * palette.m_rowHeight;

    auto *top = new Group(detail);
    top->setLayout(new HorizontalLayout(0, 0, 0, 0));
    m_preview = new MenuBar(top, block()->getBarColors(0), row / 2);
    auto *kinds = new ButtonGroup(top);
    kinds->setLayout(new VerticalLayout(0, 0, 0, 0));
    struct Kind
    {
        BarBlock::ColorKind kind;
        QString text;
    };
    const Kind kindButtons[] = {
        {BarBlock::BackgroundColor, tr("Background")}, {BarBlock::PeakholdColor, tr("Peakhold")},
        {BarBlock::OverColor, tr("Headroom")},         {BarBlock::OperationColor, block()->getOperationRangeLabel()},
        {BarBlock::NormalColor, tr("Normal")},
    };
    // Three rows wide cuts "Background" and "Operation Range" at the menu
    // font: the column is as wide as its longest text needs.
    const QFontMetrics metrics(menuFont());
    // Example: with a row of 40 pixels the column starts at 120, and grows to the widest label's
    // width plus padding if that is larger.
    int kindWidth = 3 * row;
    for (const Kind &kind : kindButtons)
        kindWidth = std::max(kindWidth, buttonWidthForText(kind.text, metrics));
    std::shared_ptr<RadioButtonList> kindGroup = RadioButtonList::create();
    for (const Kind &kind : kindButtons) {
        auto *button = new MenuButton(kinds, kind.text);
        // A zero expand factor makes the button keep the fixed column width.
        button->m_expandHorizontal = 0;
        button->setWidth(kindWidth);
        kindGroup->addButton(button);
        button->m_pressedEvents.addEvent(std::make_shared<ColorSelectEvent>(this, kind.kind));
        // Background is preselected to match m_colorGetter, which is set just below.
        if (kind.kind == BarBlock::BackgroundColor)
            button->setSelected(true);
    }
    m_colorGetter = BarBlock::BackgroundColor;
    auto *tracks = new Group(top);
    tracks->setLayout(new VerticalLayout(0, 0, 0, 0));
    buildTracks(tracks);

    new ExpandingSpacer(detail);
    // Track 0 is selected, as buildTracks marked its button.
    m_selectedTrack = 0;
    InstrumentColorAttribute *colour = block()->getBarColor(0, m_colorGetter);
    m_slider = InstrumentColorSelectionSlider::create(detail, colour->value, colour->defaultValue);
    // Runs before the change event is attached, so it only frames the swatch and writes nothing.
    m_slider->selectColorRect(colour->value);
    // The switch starts from the stored colours. Button 0 is "on" and button 1 is "off", in the
    // order buildTracks adds them.
    m_allTracks = isAllTracksEqual();
    m_allTracksButtons->getButton(m_allTracks ? 0 : 1)->setSelected(true);

    // Handed to the slider only now, so that building it wrote nothing.
    class ChannelColorChangeEvent : public ColorChangeEvent
    {
    public:
        explicit ChannelColorChangeEvent(ColorFieldMenu *menu) : m_menu(menu) {}
        void process() override { m_menu->onColorChange(m_colorIndex); }
        ColorFieldMenu *m_menu;
    };
    m_slider->m_colorChangeEvent = new ChannelColorChangeEvent(this);
    detail->doLayout();
    detail->repaint();
}

void ColorFieldMenu::buildTracks(Group *tracks)
{
    auto *grid = new ButtonGroup(tracks);
    grid->setLayout(new VerticalLayout(0, 0, 0, 0));
    m_trackButtons = RadioButtonList::create();
    Group *line = nullptr;
    for (int i = 0; i < trackCells; ++i) {
        // A new horizontal line starts every four cells: cells 0-3 go in the first line and cells
        // 4-7 in the second.
        if (i % colorCellsPerRow == 0) {
            line = new Group(grid);
            line->setLayout(new HorizontalLayout(0, 0, 0, 0));
        }
        auto *cell = new Group(line);
        cell->setLayout(new VerticalLayout(0, 0, 0, 0));
        auto *barRow = new Group(cell);
        barRow->setLayout(new HorizontalLayout(0, 2, 0, 0));
        new ExpandingSpacer(barRow);
        // Only cells with a bar get a preview bar and a track button that runs onTrack with its
        // index.
        if (i < barCount()) {
            new MenuBar(barRow, block()->getBarColors(i), trackBarWidth);
            new ExpandingSpacer(barRow);
            auto *track = new MenuButton(cell, block()->getChannelLabel(i));
            track->m_pressedEvents.addEvent(ColorFieldMenuIntEvent::createIntEvent(this, &ColorFieldMenu::onTrack, i));
            m_trackButtons->addButton(track);
            if (i == 0)
                track->setSelected(true);
        } else {
            new ExpandingSpacer(barRow);
            (new MenuButton(cell, QString()))->setVisible(false);
        }
    }
    // The switch is labelled with bar 0's channel label, which needs at least one bar; process()
    // returns earlier for an empty block.
    auto *allTracks = new LeftLabel(tracks, tr("All track %1").arg(block()->getChannelLabel(0)),
                                    menuPalette().m_labelPercent);
    auto *switches = new Group(allTracks);
    switches->setLayout(new HorizontalLayout(0, 0, 0, 0));
    m_allTracksButtons = RadioButtonList::create();
    auto *on = new MenuButton(switches, tr("on"));
    on->m_pressedEvents.addEvent(ColorFieldMenuEvent::createEvent(this, &ColorFieldMenu::onAllTracksOn));
    auto *off = new MenuButton(switches, tr("off"));
    off->m_pressedEvents.addEvent(ColorFieldMenuEvent::createEvent(this, &ColorFieldMenu::onAllTracksOff));
    m_allTracksButtons->addButton(on);
    m_allTracksButtons->addButton(off);
}

void ColorFieldMenu::updateSlider()
{
    // Does nothing without a slider or with a track outside the block, for example after the block
    // lost bars.
    if (!m_slider || m_selectedTrack < 0 || m_selectedTrack >= barCount())
        return;
    // selectColorRect fires the change event, so the shown value is written back through
    // onColorChange, clamped to the palette when it lies outside it.
    InstrumentColorAttribute *colour = block()->getBarColor(m_selectedTrack, m_colorGetter);
    m_slider->selectColorRect(colour->value);
    m_slider->selectColorRectDefault(colour->defaultValue);
    // The preview follows the selected track.
    if (m_preview)
        m_preview->m_barAttribute = block()->getBarColors(m_selectedTrack);
}

void ColorFieldMenu::onColorChange(int colorIndex)
{
    // With all tracks on, a choice sets the current kind on every bar; otherwise it sets it only
    // on the selected track.
    if (m_allTracks) {
        for (int i = 0; i < barCount(); ++i)
            block()->getBarColor(i, m_colorGetter)->value = colorIndex;
    } else if (m_selectedTrack >= 0 && m_selectedTrack < barCount()) {
        block()->getBarColor(m_selectedTrack, m_colorGetter)->value = colorIndex;
    }
    if (m_screen->m_detailContent)
        m_screen->m_detailContent->repaint();
}

void ColorFieldMenu::onTrack(int track)
{
    // Picking a track leaves all-tracks mode. The slider's write-back therefore touches only that
    // track, and the switch shows "off".
    m_allTracks = false;
    m_selectedTrack = track;
    updateSlider();
    if (m_allTracksButtons) {
        m_allTracksButtons->deselectAll();
        if (MenuButton *off = m_allTracksButtons->getButton(1))
            off->setSelected(true);
    }
}

void ColorFieldMenu::onAllTracksOn()
{
    m_selectedTrack = 0;
    // updateSlider fires the change event and rewrites the shown value. The loop below then makes
    // every bar match bar 0 in all five kinds.
    updateSlider();
    m_allTracks = true;
    // Starts at bar 1, since bar 0 is the source. With one bar or none, nothing is copied.
    for (int i = 1; i < barCount(); ++i) {
        for (BarBlock::ColorKind kind : allKinds)
            block()->getBarColor(i, kind)->value = block()->getBarColor(0, kind)->value;
    }
    if (m_trackButtons) {
        m_trackButtons->deselectAll();
        // Track 0 becomes the selected track to match m_selectedTrack.
        if (MenuButton *first = m_trackButtons->getButton(0))
            first->setSelected(true);
    }
}

void ColorFieldMenu::onAllTracksOff()
{
    // Only the mode changes; the colours copied while it was on stay as they are.
    m_allTracks = false;
}

bool ColorFieldMenu::isAllTracksEqual()
{
    // True unless some bar differs from bar 0 in any of the five kinds; a block with zero or one
    // bar counts as equal.
    for (int i = 1; i < barCount(); ++i) {
        for (BarBlock::ColorKind kind : allKinds) {
            if (block()->getBarColor(i, kind)->value != block()->getBarColor(0, kind)->value)
                return false;
        }
    }
    return true;
}

void ColorFieldMenu::selectKind(BarBlock::ColorKind kind)
{
    m_colorGetter = kind;
    // The slider jumps to the new kind's value of the selected track, and firing the event writes
    // that value back.
    updateSlider();
}
