#ifndef APPLICATION_COREINSTRUMENTVIEWHOST_H
#define APPLICATION_COREINSTRUMENTVIEWHOST_H

#include "instrumentview/instrumentviewhost.h"

// The views' side of the application: the measured frame rate, the
// measuring screen's root, the instrument focus on a press, the key panels'
// button areas and the groups' names and colours.
class CoreInstrumentViewHost : public InstrumentViewHost
{
public:
    int framesPerSecondRounded() const override;
    Widget *instrumentRoot() const override;
    // The pressed view takes the instrument focus from every other view;
    // then the application's press hook runs.
    void viewPressed(InstrumentView *view) override;
    void addButtonArea(const void *owner, int x, int y, int width, int height) override;
    void removeButtonArea(const void *owner) override;
    QString groupName(const InstrumentGroup *group) const override;
    int groupIdentifierColorIndex(const InstrumentGroup *group) const override;
};

extern CoreInstrumentViewHost coreInstrumentViewHost;

#endif
