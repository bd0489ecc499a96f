/*
 * Builds a labelled grid of clickable object icons and reports a touched icon through one shared
 * click event. The list constructor stacks horizontal rows in a vertical group and starts a new
 * row every five icons. Each icon is an Image whose picture is one menu row square. A touch inside
 * an icon writes its object into the event and runs the event.
 */
#include "menubase/instrumenticonlist.h"

#include "menubase/group.h"
#include "menubase/iconobject.h"
#include "menubase/layout.h"
#include "menubase/menupalette.h"
#include "menubase/spacer.h"

namespace {

constexpr int iconsPerRow = 5;

int iconSide()
{
    return menuPalette().m_rowHeight * menuScale;
}

} // namespace

ClickableInstrumentIcon::ClickableInstrumentIcon(IconObject *instrument, const QColor &frameColor, bool dashed,
                                                 const IconClickEventPtr &clickEvent, Widget *parent)
    : Image(instrument->getIconFilename(), frameColor, dashed, iconSide(), iconSide(), parent),
      m_instrument(instrument),
      m_clickEvent(clickEvent)
{
    // Expanding sideways makes each cell take an equal share of the row, while the picture keeps
    // its fixed square size.
    m_expandHorizontal = 1;
}

bool ClickableInstrumentIcon::mousePressed(int x, int y)
{
    if (!isInside(x, y))
        return false;
    if (m_clickEvent) {
        // The page's handler may rebuild the page and delete this icon: the
        // event is held here until it returns.
        const IconClickEventPtr event = m_clickEvent;
        event->m_instrument = m_instrument;
        event->process();
    }
    return true;
}

InstrumentIconList::InstrumentIconList(Widget *parent, const QString &label,
                                       const std::vector<IconObject *> &instruments, const QColor &frameColor,
                                       const IconClickEventPtr &clickEvent)
    : LeftLabel(parent, label, 40), m_clickEvent(clickEvent)
{
    auto *column = new Group(this);
    column->setLayout(new VerticalLayout(0, 0, 0, 0));
    Group *row = nullptr;
    for (size_t i = 0; i < instruments.size(); ++i) {
        if (i % iconsPerRow == 0) {
            row = new Group(column);
            row->setLayout(new HorizontalLayout(0, 0, 0, 0));
        }
        IconObject *instrument = instruments[i];
        new ClickableInstrumentIcon(instrument, frameColor, instrument->isKeyPanel(), clickEvent, row);
    }
    if (row) {
        // Example: 7 icons leave 7 % 5 = 2 in the last row, so spacers fill cells 2 to 4. A full
        // last row gives 0 and adds none.
        for (size_t i = instruments.size() % iconsPerRow; i != 0 && i < iconsPerRow; ++i)
            new ExpandingSpacer(row);
    } else {
        new VerticalSpacer(iconSide(), column);
    }
}
