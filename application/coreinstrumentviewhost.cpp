/*
 * Lets instrument views reach the application. The frame rate and the root widget come from
 * frame-loop globals. Focus changes and button areas go to the application object only when it
 * exists. A null group gets an empty name and colour index 0.
 */
#include "application/coreinstrumentviewhost.h"

#include "application/frameloop.h"
#include "application/instruments.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "instrumentview/instrumentview.h"

// The single instance that the header exports.
CoreInstrumentViewHost coreInstrumentViewHost;

int CoreInstrumentViewHost::framesPerSecondRounded() const
{
    return frameRateRounded;
}

Widget *CoreInstrumentViewHost::instrumentRoot() const
{
    // An atomic load; nullptr while there is no measuring screen.
    return instrumentRootWidget.load();
}

void CoreInstrumentViewHost::viewPressed(InstrumentView *view)
{
    // The information box and the key panels never hold the focus: a press on
    // them leaves it where it is.
    if (!view || !view->isFocusable())
        return;
    if (Widget *root = instrumentRoot()) {
        // Only the root's direct children are searched for other views.
        for (Widget *child : root->children()) {
            auto *other = dynamic_cast<InstrumentView *>(child);
            // The pressed view is skipped, so it is not unfocused just before it gains the focus.
            if (other && other != view)
                other->setFocus(false, false);
        }
    }
    view->setFocus(true, true);
    if (instrumentsApp)
        instrumentsApp->onViewPressed(view);
}

void CoreInstrumentViewHost::addButtonArea(const void *owner, int x, int y, int width, int height)
{
    if (instrumentsApp)
        instrumentsApp->addButtonArea(owner, x, y, width, height);
}

void CoreInstrumentViewHost::removeButtonArea(const void *owner)
{
    if (instrumentsApp)
        instrumentsApp->removeButtonArea(owner);
}

QString CoreInstrumentViewHost::groupName(const InstrumentGroup *group) const
{
    return group ? group->name.getValue() : QString();
}

int CoreInstrumentViewHost::groupIdentifierColorIndex(const InstrumentGroup *group) const
{
    return group ? group->IdentifierColorIndex.value : 0;
}
