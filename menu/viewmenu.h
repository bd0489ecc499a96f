#ifndef MENU_VIEWMENU_H
#define MENU_VIEWMENU_H

#include "menubase/event.h"
#include "menubase/instrumenticonlist.h"
#include "menubase/menuscreen.h"
#include "view/widgetpointer.h"

#include <QCoreApplication>

#include <vector>

class InstrumentBase;
class InstrumentPreviewArea;
class MenuButton;
class ViewMenu;

// A touched icon of the view editor's lists: shows its object.
class AddInstrumentEvent : public IconClickEvent
{
public:
    explicit AddInstrumentEvent(ViewMenu *menu) : m_viewMenu(menu) {}
    void process() override;
    bool refersTo(const void *object) const override;

    ViewMenu *m_viewMenu;
};

// The layout of the measuring screen of the current preset: which
// instruments and key panels show, on which raster cells, how large and
// which way round. It edits the live geometry of the preset's objects;
// Back keeps the edits, Save stores them with the preset, Cancel reloads
// it. While objects overlap the page cannot be left with Back or Save.
class ViewMenu : public MenuScreen
{
    Q_DECLARE_TR_FUNCTIONS(ViewMenu)

public:
    using ViewMenuEvent = MemberEvent<ViewMenu>;
    using ViewMenuIntEvent = MemberIntEvent<ViewMenu>;

    ViewMenu();
    ~ViewMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    bool isPageValid() override;

    void onRemoveSelected();
    void onRotateSelected();
    void onPositionLeftButton();
    void onPositionRightButton();
    void onPositionUpButton();
    void onPositionDownButton();
    void onSizeLeftButton();
    void onSizeRightButton();
    void onSizeUpButton();
    void onSizeDownButton();
    void onInstrumentSelect(InstrumentBase *object);
    void onAddInstrument(InstrumentBase *object);
    // Set by every paint of the preview; Back and Save follow it.
    void setOverlapping(bool overlapping);

    InstrumentPreviewArea *previewArea() const;

    // The widgets live in the menu frame; the page follows them weakly.
    WidgetPointer m_removeButton;
    WidgetPointer m_rotateButton;
    WidgetPointer m_previewArea;
    InstrumentBase *m_selected;
    std::vector<InstrumentBase *> m_objects;
    bool m_overlapping;

private:
    MenuButton *addToolbarButton(const char *text, void (ViewMenu::*handler)());
    void showSelectionButtons();
    void addObjects();
    void addDetail();
    void bindPad(Widget *key, void (ViewMenu::*handler)());
    // The pads' steps on the preview's selection.
    void position(int dx, int dy);
    void resize(int dw, int dh);
};

#endif
