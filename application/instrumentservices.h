#ifndef APPLICATION_INSTRUMENTSERVICES_H
#define APPLICATION_INSTRUMENTSERVICES_H

#include "utility/installable.h"

#include <QStringList>

class Action;
class Instrument;

// What the application core asks of the instruments and the preset
// manager: the instruments' per-frame updates on the GUI thread and in the
// instruments-update thread, the audio groups' output peak holds, the
// remote-control pins' preset actions, the current preset, and the action
// lists of the instruments. Every call that an implementation does not
// override does nothing, except that actions join their instrument.
class InstrumentServices : public Installable<InstrumentServices>
{
public:
    virtual ~InstrumentServices();

    virtual void updateInstruments();
    virtual void updateInstrumentsInThread();
    virtual void updateOutputPeakHolds();
    virtual void pressRemotePin(int pin);
    virtual void releaseRemotePin(int pin);
    virtual void loadPreset();
    // Start-up, before the device settings are loaded the second time: the
    // preset manager's palettes, loudness types and channel modes, and its
    // compatibility map.
    virtual void initPresetManager();
    // The preset names of the current screen orientation; without a preset
    // manager there is no preset, which the device settings read as the
    // lone "DEFAULT".
    virtual QStringList presetNames() const;
    // An action created with an instrument as owner joins its action list
    // (the default adds it there).
    virtual void registerInstrumentAction(Instrument *owner, Action *action);
};

#endif
