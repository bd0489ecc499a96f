#ifndef INSTRUMENT_INSTRUMENTSCREENSERVICES_H
#define INSTRUMENT_INSTRUMENTSCREENSERVICES_H

#include "utility/installable.h"

#include <QString>

// What the instruments' key callbacks ask of the measuring screen above
// them. The application installs it while it exists; nothing installed: the
// control bar is not refilled, the screen not repainted and a preset recall
// does nothing.
class InstrumentScreenServices : public Installable<InstrumentScreenServices>
{
public:
    // Asks the focused instrument for its current keys and refills and
    // repaints the control bar.
    virtual void updateControlbar() = 0;
    // Sends the control bar back to its first page of keys.
    virtual void resetActionIndex() = 0;
    // Repaints the whole measuring screen, its update pass included.
    virtual void repaintAll() = 0;
    // Loads the named preset and rebuilds the measuring screen from it,
    // holding the paint lock and then the hardware lock throughout, so no
    // worker thread runs its per-frame work while the groups are replaced.
    // The rebuild deletes the calling instrument.
    virtual void recallPreset(const QString &name) = 0;

protected:
    ~InstrumentScreenServices() = default;
};

#endif // INSTRUMENT_INSTRUMENTSCREENSERVICES_H
