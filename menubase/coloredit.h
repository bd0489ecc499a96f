#ifndef MENUBASE_COLOREDIT_H
#define MENUBASE_COLOREDIT_H

#include "menubase/event.h"

#include <QColor>
#include <QString>

#include <memory>

class ColorSelectionSlider;
class Group;
class MenuButton;

// The editor of a colour field: an event attached to a labelled field
// button painted in the chosen colour; a press opens a colour slider at the
// bottom of the detail area, and every choice is written at once. The two
// palettes differ only in the slider and the colour lookup. Made with
// make_shared: the field button holds it.
class ColorEdit : public Event, public std::enable_shared_from_this<ColorEdit>
{
public:
    ColorEdit(Group *parent, Widget *detail, const QString &label);

    void process() override;
    virtual void setValue(int index) = 0;
    virtual int getValue() = 0;
    virtual int getDefaultValue() = 0;
    virtual void onActivate() {}

    // Builds the labelled field button in the parent in the current colour
    // and attaches this edit to it; when selected, only selects the button
    // (the slider opens at the next press).
    MenuButton *init(bool selected);

    // The colour of a palette index.
    virtual QColor paletteColor(int index) = 0;

    Group *m_parent;
    Widget *m_detail;
    QString m_label;
    MenuButton *m_button;

protected:
    virtual ColorSelectionSlider *createSlider(Widget *detail, int selectedIndex, int defaultIndex) = 0;
};

// A colour of the instrument palette.
class InstrumentColorEdit : public ColorEdit
{
public:
    using ColorEdit::ColorEdit;
    QColor paletteColor(int index) override;

protected:
    ColorSelectionSlider *createSlider(Widget *detail, int selectedIndex, int defaultIndex) override;
};

// A colour of the identifier palette.
class IdentifierColorEdit : public ColorEdit
{
public:
    using ColorEdit::ColorEdit;
    QColor paletteColor(int index) override;

protected:
    ColorSelectionSlider *createSlider(Widget *detail, int selectedIndex, int defaultIndex) override;
};

#endif
