#ifndef MENU_INSTRUMENTPREVIEWAREA_H
#define MENU_INSTRUMENTPREVIEWAREA_H

#include "menubase/group.h"

class InstrumentBase;
class QPainter;
class ViewMenu;

// The view editor's small picture of the measuring screen: every shown
// object as its icon on its raster cells, the selected one on top, objects
// that overlap crossed out. A touch selects the object under it or moves
// the selected object's top-left cell there; the cursor pads move and
// resize the selection one cell at a time.
class InstrumentPreviewArea : public Group
{
public:
    InstrumentPreviewArea(ViewMenu *menu, Widget *parent);

    void paint(QPainter *painter) override;
    bool mousePressed(int x, int y) override;

    void onPosition(int dx, int dy);
    void onSize(int dw, int dh);
    // Whether a shown object other than the information box shares a cell
    // with the object; the box never overlaps.
    bool isOverlapping(InstrumentBase *object) const;
    // Draws the shown objects (or only the selected one) and answers
    // whether one of them was crossed out.
    bool paintInstrumentIcons(QPainter *painter, int left, int top, bool onlySelected);

    // The preview's size for the measuring screen: the instrument area,
    // without the control bar while it shows for good (twice in portrait).
    static void screenSize(int &width, int &height);

    ViewMenu *m_viewMenu;
    InstrumentBase *m_selected;
    // Written by every paint, read by the touch handler.
    int m_left;
    int m_top;
    int m_previewWidth;
    int m_previewHeight;
};

#endif
