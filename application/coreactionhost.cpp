#include "application/coreactionhost.h"

#include "application/instruments.h"
#include "application/instrumentservices.h"
#include "instrument/instrument.h"

namespace {

// Frames during which a key press keeps the control bars from popping up.
const int controlbarSuppressFrames = 5;

} // namespace

void CoreActionHost::addInstrumentAction(Instrument *owner, Action *action)
{
    if (InstrumentServices *instruments = InstrumentServices::instance())
        instruments->registerInstrumentAction(owner, action);
    else if (owner)
        owner->addAction(action);
}

void CoreActionHost::actionChanged()
{
    if (!instrumentsApp)
        return;
    instrumentsApp->repaintControlbars();
    instrumentsApp->controlbar().suppressPopUps(controlbarSuppressFrames);
}
