#ifndef INSTRUMENT_INSTRUMENTCONTROLBAR_H
#define INSTRUMENT_INSTRUMENTCONTROLBAR_H

#include "utility/installable.h"

#include <QString>

// The control bar of the measuring screen, which the application above
// shows: an instrument's key callbacks ask it to show the keys anew or to
// show a message. Nothing installed: nothing is shown.
class InstrumentControlbar : public Installable<InstrumentControlbar>
{
public:
    // The focused instrument's keys are read again and the bar repainted.
    virtual void updateControlbar() = 0;
    // A short message in place of the keys.
    virtual void showControlbarMessage(const QString &text) = 0;

protected:
    ~InstrumentControlbar() = default;
};

#endif // INSTRUMENT_INSTRUMENTCONTROLBAR_H
