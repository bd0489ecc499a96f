#ifndef INSTRUMENTVIEW_INSTRUMENTVIEW_H
#define INSTRUMENTVIEW_INSTRUMENTVIEW_H

#include "utility/profile.h"
#include "view/widget.h"

#include <QString>

#include <array>
#include <cstdint>

class Instrument;
class LoudnessType;
class QColor;
class VramSprite;

// The base of every view of an instrument on the measuring screen, a child
// of the screen's root. Its rectangle is the instrument's drawing area; the
// base draws around it, in the 8-pixel margin and the title row: a ring of
// background, the frame line in the group's colour with rounded corners and
// the group title. A view smaller than its instrument's minimum shows a
// notice instead of its content: no pass of the view or its children but
// the update pass, which draws the frame, paints it. Presses go to the
// children first; a press or release inside the view is always consumed.
class InstrumentView : public Widget
{
public:
    InstrumentView(int x0, int y0, int width, int height, Instrument *instrument);
    ~InstrumentView() override;

    void paintDynamicRecursive() override;
    void paintUpdate() override;
    void repaint() override;
    bool isContentShown() override;
    bool mousePressed(int x, int y) override;
    bool mouseReleased(int x, int y) override;

    virtual bool isFocusable();
    // Button places of a control-bar page while this view has the focus.
    virtual int getControlbarButtonCount();
    virtual bool isTooSmall();
    // The icon picture that a screenshot of this view stands for: the
    // instrument's own icon file; empty without an instrument.
    virtual QString iconFile() const;

    void paintBorder();
    void paintInstrumentGroupMarker();
    // A corner piece of the frame: a quarter circle in `color` over the
    // screen background, transparent inside.
    static VramSprite *createEdge(int corner, const QColor &color);

    QString getGroupName() const;
    LoudnessType *getLoudnessType() const;
    QString getLoudnessStandardInfo() const;
    QString getTitleText() const;
    void paintTitle(int y);
    void setFocus(bool focus, bool notify);

    Instrument *instrument() const { return m_instrument; }

    Instrument *m_instrument;
    VramSprite *m_groupMarker;
    uint16_t m_frameColor;
    std::array<VramSprite *, 4> m_frameCorners;
    bool m_focus;
    Profile m_focusTimer;
    bool m_highlight;

private:
    // The title row's height while titles show (0 for the info box).
    int titleHeight() const;
    // Draws the too-small notice on the page being drawn unless it is there
    // already: the notice stands still, so each page gets it once until the
    // view's area is painted anew.
    void paintTooSmallNotice();

    // The screen pages that show the notice, one bit per page.
    unsigned m_noticePages = 0;
};

#endif
