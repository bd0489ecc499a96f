/*
 * Edits which of the preset's instruments and key panels show and where. show builds three parts:
 * Remove and Rotate toolbar keys, one icon list per instrument group holding its hidden objects,
 * and a detail area with the preview and the Position and Size pads. Touching an icon sends an
 * AddInstrumentEvent to onAddInstrument. The pads pass one-step moves to the preview. m_selected
 * holds the selection across rebuilds and is handed to the preview each time the page is built.
 * Adding, removing and rotating all end in showThis, which rebuilds the page.
 */
#include "menu/viewmenu.h"

#include "config/configmanager.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "instrument/buttonsconfig.h"
#include "instrument/instrument.h"
#include "menu/cursorbuttons.h"
#include "menu/instrumentpreviewarea.h"
#include "menu/rastercells.h"
#include "menu/rasterplacement.h"
#include "menubase/detailcontentwidget.h"
#include "menubase/group.h"
#include "menubase/layout.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/menumetrics.h"
#include "menubase/menuwindow.h"
#include "menubase/radiobuttonlist.h"
#include "menubase/spacer.h"
#include "view/linuxfbdev.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// The preset's groups in the preset manager's order.
std::vector<InstrumentGroup *> instrumentGroups()
{
    // Entries that are not InstrumentGroup are skipped, and the rest keep the preset manager's
    // order.
    std::vector<InstrumentGroup *> groups;
    for (PresetGroup *group : configManager.instrumentGroups()) {
        if (auto *instrumentGroup = dynamic_cast<InstrumentGroup *>(group))
            groups.push_back(instrumentGroup);
    }
    return groups;
}

// The instrument's key panel while it is built, else null.
InstrumentBase *shownKeyPanel(Instrument *instrument)
{
    // Callers use null to skip the panel, both in the icon lists and in m_objects.
    return instrument->isButtonEnabled() ? instrument->getButtonsConfig() : nullptr;
}

Group *newGroup(Widget *parent, LayoutManager *layout)
{
    auto *group = new Group(parent);
    group->setLayout(layout);
    return group;
}

} // namespace

void AddInstrumentEvent::process()
{
    // Clicked icons that are not InstrumentBase objects are ignored.
    if (auto *object = dynamic_cast<InstrumentBase *>(m_instrument))
        m_viewMenu->onAddInstrument(object);
}

bool AddInstrumentEvent::refersTo(const void *object) const
{
    // The event matches the menu itself as well as whatever the base class matches.
    return IconClickEvent::refersTo(object) || static_cast<const void *>(m_viewMenu) == object;
}

ViewMenu::ViewMenu() : m_selected(nullptr), m_overlapping(false) {}

ViewMenu::~ViewMenu()
{
    // Clears the cached preview images of every instrument and of its key panel, whether the panel
    // is enabled or not.
    for (InstrumentGroup *group : instrumentGroups()) {
        for (Instrument *instrument : group->getInstruments()) {
            instrument->m_previewImage = QImage();
            if (ButtonsConfig *panel = instrument->getButtonsConfig())
                panel->m_previewImage = QImage();
        }
    }
}

QString ViewMenu::getTitle()
{
    return tr("View");
}

QString ViewMenu::getHelpName()
{
    return QStringLiteral("ViewMenu");
}

bool ViewMenu::isPageValid()
{
    return !m_overlapping;
}

InstrumentPreviewArea *ViewMenu::previewArea() const
{
    // The cast holds because addDetail is the only place that fills m_previewArea, always with an
    // InstrumentPreviewArea. The weak pointer gives null once that widget is gone.
    return static_cast<InstrumentPreviewArea *>(m_previewArea.get());
}

void ViewMenu::show()
{
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    setMainSubtitle(tr("Select instrument for adding"));
    setDetailSubtitle(tr("Select instrument, then change position and size"));
    // Each build stores weak pointers to the newly created keys, replacing those of the previous
    // build.
    m_removeButton.reset(addToolbarButton(QT_TRANSLATE_NOOP("ViewMenu", "Remove\nSelected"),
                                          &ViewMenu::onRemoveSelected));
    m_rotateButton.reset(addToolbarButton(QT_TRANSLATE_NOOP("ViewMenu", "Rotate\nSelected"),
                                          &ViewMenu::onRotateSelected));
    // Must follow the creation of both keys, whose visibility it sets from the current selection.
    showSelectionButtons();
    addObjects();
    addDetail();
    new ExpandingSpacer(m_mainList);
    menuFrame->m_menuWindow->doLayout();
    menuFrame->m_menuWindow->repaint();
}

MenuButton *ViewMenu::addToolbarButton(const char *text, void (ViewMenu::*handler)())
{
    MenuButton *button = menuFrame->createLocalToolbarButton();
    button->setVisible(true);
    // QT_TRANSLATE_NOOP only marked the text for extraction; tr translates it here at run time.
    button->setText(tr(text));
    // Both keys join the page's radio group and start unselected.
    m_radioGroup->addButton(button);
    button->setSelected(false);
    button->m_pressedEvents.addEvent(ViewMenuEvent::createEvent(this, handler));
    return button;
}

void ViewMenu::showSelectionButtons()
{
    if (Widget *remove = m_removeButton.get())
        remove->setVisible(m_selected != nullptr);
    if (Widget *rotate = m_rotateButton.get())
        rotate->setVisible(m_selected && m_selected->getOrientation() != 0);
}

void ViewMenu::addObjects()
{
    m_objects.clear();
    for (InstrumentGroup *group : instrumentGroups()) {
        // Groups without instruments get no icon list.
        if (group->getInstruments().empty())
            continue;
        // Only objects that are not Visible go into the group's icon list, which is where they can
        // be added back.
        std::vector<IconObject *> hidden;
        for (Instrument *instrument : group->getInstruments()) {
            InstrumentBase *panel = shownKeyPanel(instrument);
            if (!instrument->Visible.value)
                hidden.push_back(instrument);
            if (panel && !panel->Visible.value)
                hidden.push_back(panel);
            // m_objects collects every instrument and every built key panel, shown or hidden, in
            // group order.
            m_objects.push_back(instrument);
            if (panel)
                m_objects.push_back(panel);
        }
        new InstrumentIconList(m_mainList, group->name.getValue(), hidden, group->getIdentifierColor(),
                               std::make_shared<AddInstrumentEvent>(this));
    }
}

void ViewMenu::addDetail()
{
    InstrumentPreviewArea *preview = nullptr;
    CursorButtons *position = nullptr;
    CursorButtons *size = nullptr;
    // In portrait, the preview and a vertical column of pads sit side by side. In landscape, the
    // pads form a row below the preview.
    if (isPortraitRotation(screenRotation)) {
        m_detailContent->setLayout(new HorizontalLayout(menuBorder, menuBorder, menuBorder, menuBorder));
        Group *row = newGroup(m_detailContent,
                              new HorizontalLayout(menuBorder, menuBorder, menuBorder, menuBorder));
        preview = new InstrumentPreviewArea(this, row);
        Group *side = newGroup(row, new HorizontalLayout(menuBorder, menuBorder, menuBorder, menuBorder));
        new ExpandingSpacer(side);
        Group *pads = newGroup(side, new VerticalLayout(0, 0, 0, 0));
        new ExpandingSpacer(pads);
        position = new CursorButtons(pads, tr("Position"), false);
        new ExpandingSpacer(pads);
        size = new CursorButtons(pads, tr("Size"), true);
        new ExpandingSpacer(pads);
    } else {
        m_detailContent->setLayout(new VerticalLayout(menuBorder, menuBorder, menuBorder, menuBorder));
        preview = new InstrumentPreviewArea(this, m_detailContent);
        Group *pads = newGroup(m_detailContent, new HorizontalLayout(0, 0, 0, 0));
        new ExpandingSpacer(pads);
        position = new CursorButtons(pads, tr("Position"), false);
        new ExpandingSpacer(pads);
        size = new CursorButtons(pads, tr("Size"), true);
        new ExpandingSpacer(pads);
    }
    // Handing over the page's selection lets a selection survive the rebuild that showThis
    // performs.
    preview->m_selected = m_selected;
    m_previewArea.reset(preview);
    bindPad(position->m_left, &ViewMenu::onPositionLeftButton);
    bindPad(position->m_right, &ViewMenu::onPositionRightButton);
    bindPad(position->m_up, &ViewMenu::onPositionUpButton);
    bindPad(position->m_down, &ViewMenu::onPositionDownButton);
    bindPad(size->m_left, &ViewMenu::onSizeLeftButton);
    bindPad(size->m_right, &ViewMenu::onSizeRightButton);
    bindPad(size->m_up, &ViewMenu::onSizeUpButton);
    bindPad(size->m_down, &ViewMenu::onSizeDownButton);
}

void ViewMenu::bindPad(Widget *key, void (ViewMenu::*handler)())
{
    // Assumes that the pad keys of CursorButtons are MenuButtons.
    static_cast<MenuButton *>(key)->m_pressedEvents.addEvent(ViewMenuEvent::createEvent(this, handler));
}

void ViewMenu::onInstrumentSelect(InstrumentBase *object)
{
    // Selecting does not rebuild the page; only the Remove and Rotate keys change.
    m_selected = object;
    showSelectionButtons();
}

void ViewMenu::onAddInstrument(InstrumentBase *object)
{
    object->Visible.value = true;
    // A preset may hold a negative size: it counts as not sized yet.
    if (object->RasterWidth.value <= 0)
        object->RasterWidth.value = object->getDefaultRasterWidth();
    if (object->RasterHeight.value <= 0)
        object->RasterHeight.value = object->getDefaultRasterHeight();
    // The place stays where it fits; what would leave the raster is moved
    // and cut into it, and what would land on a shown object goes to a free
    // place of its size while there is one.
    RasterCells::store(object, RasterCells::fit(object->RasterX0.value, object->RasterY0.value,
                                                object->RasterWidth.value, object->RasterHeight.value));
    // Runs after the fitted cells are stored, so it starts from a place inside the raster.
    RasterPlacement::placeWhereItFits(object);
    m_selected = object;
    // The rebuild removes the object's icon from its list and shows it as selected in the preview.
    showThis();
}

void ViewMenu::onRemoveSelected()
{
    if (!m_selected)
        return;
    m_selected->Visible.value = false;
    // The selection is cleared before the rebuild, so the preview does not select a hidden object.
    m_selected = nullptr;
    showThis();
}

void ViewMenu::onRotateSelected()
{
    InstrumentBase *object = m_selected;
    if (!object)
        return;
    // The old size is read before toggling. Width and height then swap, each raised to the new
    // orientation's minimum: a 4×2 object with a new minimum width of 3 becomes 3 wide and 4 high,
    // before fit brings it into the raster.
    const long long oldWidth = object->RasterWidth.value;
    const long long oldHeight = object->RasterHeight.value;
    object->toggleOrientation();
    const long long width = std::max<long long>(object->getMinRasterWidth(), oldHeight);
    const long long height = std::max<long long>(object->getMinRasterHeight(), oldWidth);
    RasterCells::store(object, RasterCells::fit(object->RasterX0.value, object->RasterY0.value, width, height));
    // The cached images show the old orientation, so they are cleared for the preview to draw
    // again.
    object->m_previewImage = QImage();
    if (auto *instrument = dynamic_cast<Instrument *>(object)) {
        if (ButtonsConfig *panel = instrument->getButtonsConfig())
            panel->m_previewImage = QImage();
    }
    showThis();
}

void ViewMenu::setOverlapping(bool overlapping)
{
    m_overlapping = overlapping;
    // Lets the frame show or hide Back and Save at once, according to isPageValid.
    menuFrame->updateMainButtons();
}

void ViewMenu::position(int dx, int dy)
{
    if (InstrumentPreviewArea *preview = previewArea())
        preview->onPosition(dx, dy);
}

void ViewMenu::resize(int dw, int dh)
{
    if (InstrumentPreviewArea *preview = previewArea())
        preview->onSize(dw, dh);
}

// Each pad key is one raster step; left and up are negative, right and down positive.
void ViewMenu::onPositionLeftButton()
{
    position(-1, 0);
}

void ViewMenu::onPositionRightButton()
{
    position(1, 0);
}

void ViewMenu::onPositionUpButton()
{
    position(0, -1);
}

void ViewMenu::onPositionDownButton()
{
    position(0, 1);
}

void ViewMenu::onSizeLeftButton()
{
    resize(-1, 0);
}

void ViewMenu::onSizeRightButton()
{
    resize(1, 0);
}

void ViewMenu::onSizeUpButton()
{
    resize(0, -1);
}

void ViewMenu::onSizeDownButton()
{
    resize(0, 1);
}
