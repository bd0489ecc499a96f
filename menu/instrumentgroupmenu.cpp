/*
 * Shared editor for an instrument group. show builds the name and colour fields, while the icon
 * list and the toolbar come from showActiveInstruments and addInstrumentsButtons. A toolbar press
 * sets m_listMode and fills the detail area with numbered buttons whose int events carry a list
 * index. The selected handlers look that index up in m_offeredClassNames or m_listedInstruments,
 * which showInstrumentList filled in the same order. After an add or delete, showThis rebuilds the
 * page, and addInstrumentsButtons reruns the handler for the stored mode so the same list opens
 * again.
 */
#include "menu/instrumentgroupmenu.h"

#include "config/instrumentgroup/instrumentgroup.h"
#include "instrument/instrument.h"
#include "menu/rasterplacement.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/group.h"
#include "menubase/keyboard.h"
#include "menubase/layout.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/menumetrics.h"
#include "menubase/menupalette.h"
#include "menubase/numberedimagebutton.h"
#include "menubase/radiobuttonlist.h"
#include "menubase/spacer.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// One button of the local toolbar: its text, what it opens, the list mode
// that selects it again after a rebuild, and whether it needs instruments
// (or, for "Add", something to offer) to be shown.
struct ToolbarEntry
{
    const char *text;
    void (InstrumentGroupMenu::*handler)();
    // Compared with m_listMode in addInstrumentsButtons; a match marks the button selected and
    // reopens its list.
    int listMode;
    // When true, the button shows only if the group has instruments; when false, only if the group
    // offers at least one class to add.
    bool needsInstruments;
};

// The order here is the toolbar order; each entry's handler sets its own mode before building its
// list.
const ToolbarEntry toolbarEntries[] = {
    {QT_TRANSLATE_NOOP("InstrumentGroupMenu", "Add\nInstrument"), &InstrumentGroupMenu::onAddInstrument,
     InstrumentGroupMenu::ListAdd, false},
    {QT_TRANSLATE_NOOP("InstrumentGroupMenu", "Edit\nInstrument"), &InstrumentGroupMenu::onEditInstrument,
     InstrumentGroupMenu::ListEdit, true},
    {QT_TRANSLATE_NOOP("InstrumentGroupMenu", "Delete\nInstrument"), &InstrumentGroupMenu::onDeleteInstrument,
     InstrumentGroupMenu::ListDelete, true},
};

} // namespace

// Starts with no list open, so the first build selects no toolbar button.
InstrumentGroupMenu::InstrumentGroupMenu(InstrumentGroup *group) : m_group(group), m_listMode(ListNone) {}

void InstrumentGroupMenu::show()
{
    // The lists of the last build may name instruments that are gone.
    m_listedInstruments.clear();
    m_offeredClassNames.clear();
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    // The field is bound to the group's own name member, so typing changes the group directly.
    addField(&m_group->name, Keyboard::FullLayout);
    addIdentifierColorField(&m_group->IdentifierColorIndex);
}

void InstrumentGroupMenu::showActiveInstruments()
{
    // The icon list gets a snapshot of the group's instruments, taken at the moment of the call,
    // as IconObject pointers.
    std::vector<IconObject *> objects(m_group->getInstruments().begin(), m_group->getInstruments().end());
    // Every icon shares one EditInstrumentEvent, so a touch on any icon opens the edit list.
    new InstrumentIconList(m_mainList, tr("Instruments"), objects, menuPalette().m_iconFrameColor,
                           std::make_shared<EditInstrumentEvent>(this));
}

MenuButton *InstrumentGroupMenu::addToolbarButton(const QString &text, void (InstrumentGroupMenu::*handler)())
{
    // The frame makes the button in its local toolbar; m_radioGroup groups it with the page's
    // other toolbar buttons, and a press calls the given member on this page.
    MenuButton *button = menuFrame->createLocalToolbarButton();
    button->setVisible(true);
    button->setText(text);
    m_radioGroup->addButton(button);
    button->m_pressedEvents.addEvent(InstrumentGroupMenuEvent::createEvent(this, handler));
    return button;
}

void InstrumentGroupMenu::addInstrumentsButtons()
{
    // Both flags are read once, before the loop, and decide each button's visibility below.
    const bool canOffer = !m_group->getPossibleInstrumentClassNames().isEmpty();
    const bool hasInstruments = !m_group->getInstruments().empty();
    for (const ToolbarEntry &entry : toolbarEntries) {
        MenuButton *button = addToolbarButton(tr(entry.text), entry.handler);
        // Rebuilding the toolbar restores the open list. When the stored mode matches, the button
        // is selected and its handler reruns. For example, after a delete leaves m_listMode at
        // ListDelete, the delete list comes back showing the remaining instruments.
        if (m_listMode == entry.listMode) {
            button->setSelected(true);
            (this->*entry.handler)();
        }
        // This overrides the setVisible(true) from addToolbarButton for each entry. Example: an
        // empty group that offers classes shows only Add.
        button->setVisible(entry.needsInstruments ? hasInstruments : canOffer);
    }
    // "Done" is the frame's Back.
    MenuButton *done = menuFrame->createLocalToolbarButton();
    done->setVisible(true);
    done->setText(tr("Done"));
    m_radioGroup->addButton(done);
    // Done joins the radio group but, instead of opening a list, calls the frame's back handler.
    done->m_pressedEvents.addEvent(MenuFrame::MenuFrameEvent::createEvent(menuFrame, &MenuFrame::onBackButton));
    // Hidden while the group has no instruments.
    done->setVisible(hasInstruments);
}

void InstrumentGroupMenu::onAddInstrument()
{
    m_listMode = ListAdd;
    // Clearing m_activeField leaves no field active while the list replaces the detail area.
    m_activeField = nullptr;
    showInstrumentList(&InstrumentGroupMenu::onAddSelectedInstrument, tr("Add Instrument"));
}

void InstrumentGroupMenu::onEditInstrument()
{
    m_listMode = ListEdit;
    m_activeField = nullptr;
    showInstrumentList(&InstrumentGroupMenu::onEditSelectedInstrument, tr("Edit Instrument"));
}

void InstrumentGroupMenu::onDeleteInstrument()
{
    m_listMode = ListDelete;
    m_activeField = nullptr;
    showInstrumentList(&InstrumentGroupMenu::onDeleteSelectedInstrument, tr("Delete Instrument"));
}

void InstrumentGroupMenu::showInstrumentList(void (InstrumentGroupMenu::*handler)(int), const QString &subtitle)
{
    // Nothing is drawn while the page has no detail area.
    Widget *detail = m_detailContent;
    if (!detail)
        return;
    // Clears whatever the detail area held before laying out the new list, with a menuBorder
    // margin on every side.
    detail->removeAllChildren();
    detail->setLayout(new HorizontalLayout(menuBorder, menuBorder, menuBorder, menuBorder));
    // Both lookup lists are refilled below in button order, so a button's index names the same
    // entry; the list this mode does not use stays empty.
    m_listedInstruments.clear();
    m_offeredClassNames.clear();
    const bool adding = m_listMode == ListAdd;
    // Only the add list asks the group for offerable class names; the other lists show the group's
    // current instruments.
    const QStringList classNames = adding ? m_group->getPossibleInstrumentClassNames() : QStringList();
    const std::vector<Instrument *> &instruments = m_group->getInstruments();
    // The cap keeps the list at 16 entries at most, so i / instrumentsPerColumn below stays 0 or
    // 1.
    const int count = std::min(adding ? int(classNames.size()) : int(instruments.size()), maxListedInstruments);
    // A second column only when one does not hold the list: the names get
    // the whole width otherwise.
    std::vector<Group *> columns(count > instrumentsPerColumn ? 2 : 1);
    // Each column is a vertical group inside the detail area's horizontal layout.
    for (Group *&column : columns) {
        column = new Group(detail);
        column->setLayout(new VerticalLayout(0, 0, 0, 0));
    }
    // Example: 11 entries give two columns, with buttons 1 to 8 in the first and 9 to 11 in the
    // second; 8 entries fit in one column.
    for (int i = 0; i < count; ++i) {
        QString label;
        QString icon;
        if (adding) {
            const QString &className = classNames.at(i);
            m_offeredClassNames << className;
            // Made only to ask the class for its label and icon.
            std::unique_ptr<Instrument> sample(createByType(className));
            // A class the factory cannot make still gets a button, labelled with its class name
            // and shown without an icon.
            label = sample ? sample->getLabel() : className;
            icon = sample ? sample->getIconFilename() : QString();
        } else {
            Instrument *instrument = instruments[size_t(i)];
            // Recorded at the same position as the button's index.
            m_listedInstruments.push_back(instrument);
            label = instrument->getLabel();
            icon = instrument->getIconFilename();
        }
        // Numbers start at 1 on screen, while the event passes the zero-based index i.
        auto *button = new NumberedImageButton(icon, menuPalette().m_iconFrameColor, false, i + 1, label,
                                               columns[size_t(i / instrumentsPerColumn)]);
        button->addEvent(InstrumentGroupMenuIntEvent::createIntEvent(this, handler, i));
    }
    // Spacers at the bottom keep the buttons packed at the top of each column.
    for (Group *column : columns)
        new ExpandingSpacer(column);
    setDetailSubtitle(subtitle);
    detail->doLayout();
    detail->repaint();
}

void InstrumentGroupMenu::onAddSelectedInstrument(int index)
{
    // The index comes from a button event and is checked against the names recorded when that list
    // was built; an index out of range is reported on stdout and ignored.
    const int size = int(m_offeredClassNames.size());
    if (index < 0 || index >= size) {
        std::printf("InstrumentGroupMenu::onAddSelectedInstrument: out of range, i: %i, size: %i\n", index, size);
        std::fflush(stdout);
        return;
    }
    // A fresh instance is made from the name, because the sample used for labelling was destroyed
    // at the end of its loop pass.
    Instrument *instrument = createByType(m_offeredClassNames.at(index));
    if (instrument) {
        // Starts at the top-left cell; showOnFreeCells then decides where it goes and whether it
        // shows.
        instrument->RasterX0.value = 0;
        instrument->RasterY0.value = 0;
        // Handed to the group; onDeleteSelectedInstrument later removes it from the group and
        // deletes it.
        m_group->addInstrument(instrument);
        showOnFreeCells(instrument);
    }
    // Rebuilds the page even when no instrument was made, so the add list reappears through the
    // stored mode.
    showThis();
}

void InstrumentGroupMenu::showOnFreeCells(Instrument *instrument)
{
    // A new instrument is shown at once, at its default size, on the first
    // cells that nothing else covers; only when the screen has no room for
    // it does it wait, hidden, to be placed in the view editor.
    if (instrument->RasterWidth.value <= 0)
        instrument->RasterWidth.value = instrument->getDefaultRasterWidth();
    // A raster size of zero or less counts as unset, and each one is replaced by the instrument's
    // default before placement.
    if (instrument->RasterHeight.value <= 0)
        instrument->RasterHeight.value = instrument->getDefaultRasterHeight();
    // The placement result becomes Visible, so an instrument that found no room stays hidden.
    instrument->Visible.value = RasterPlacement::placeWhereItFits(instrument);
}

void InstrumentGroupMenu::onEditSelectedInstrument(int index)
{
    // Rejects indexes outside the last built list and entries that are null.
    if (index < 0 || size_t(index) >= m_listedInstruments.size() || !m_listedInstruments[size_t(index)])
        return;
    // A null page means nothing is pushed.
    if (MenuScreen *page = m_listedInstruments[size_t(index)]->createMenu())
        menuFrame->showMenuScreenAndAddToHistory(page);
}

void InstrumentGroupMenu::onDeleteSelectedInstrument(int index)
{
    if (index < 0 || size_t(index) >= m_listedInstruments.size() || !m_listedInstruments[size_t(index)])
        return;
    Instrument *instrument = m_listedInstruments[size_t(index)];
    // The buttons of this list stay until the rebuild: none of them may reach
    // the deleted instrument.
    m_listedInstruments.clear();
    // Removed from the group before deletion, so the rebuilt page never sees it.
    m_group->removeInstrument(instrument);
    delete instrument;
    // The rebuild reopens the delete list through the stored mode, now without the deleted
    // instrument.
    showThis();
}

void EditInstrumentEvent::process()
{
    // Sets the edit mode and draws the edit list; showThis then rebuilds the page, where the
    // stored mode selects the Edit button.
    m_menu->onEditInstrument();
    m_menu->showThis();
}

bool EditInstrumentEvent::refersTo(const void *object) const
{
    // Besides whatever the base class matches, this also claims the menu itself, so a lookup by
    // the menu finds this event.
    return IconClickEvent::refersTo(object) || static_cast<const void *>(m_menu) == object;
}
