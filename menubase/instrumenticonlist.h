#ifndef MENUBASE_INSTRUMENTICONLIST_H
#define MENUBASE_INSTRUMENTICONLIST_H

#include "menubase/event.h"
#include "menubase/image.h"
#include "menubase/leftlabel.h"

#include <memory>
#include <vector>

class IconObject;

// What a touched icon reports: the icon writes its object into m_instrument
// and runs the event at once. Pages derive their own.
class IconClickEvent : public Event
{
public:
    IconObject *m_instrument = nullptr;
};

using IconClickEventPtr = std::shared_ptr<IconClickEvent>;

// One icon of the list: the object's picture a menu row square at the left
// of a cell that takes its share of the row's width; a touch anywhere in the
// cell reports the object.
class ClickableInstrumentIcon : public Image
{
public:
    ClickableInstrumentIcon(IconObject *instrument, const QColor &frameColor, bool dashed,
                            const IconClickEventPtr &clickEvent, Widget *parent);
    bool mousePressed(int x, int y) override;

    IconObject *m_instrument;
    IconClickEventPtr m_clickEvent;
};

// A labelled field showing objects as a grid of icons, five to a row; the
// last row is padded so that every icon keeps a fifth of the width, and an
// empty list keeps the height of one row.
class InstrumentIconList : public LeftLabel
{
public:
    InstrumentIconList(Widget *parent, const QString &label, const std::vector<IconObject *> &instruments,
                       const QColor &frameColor, const IconClickEventPtr &clickEvent);

    IconClickEventPtr m_clickEvent;
};

#endif
