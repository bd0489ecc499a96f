#ifndef APPLICATION_PRESETINSTRUMENTSERVICES_H
#define APPLICATION_PRESETINSTRUMENTSERVICES_H

#include "application/instrumentservices.h"

// The instruments of the current preset's groups as the application core
// drives them: every instrument's per-frame update (on the GUI thread and in
// the instruments-update thread), the audio groups' output peak holds, the
// remote-control pins' preset actions, and the preset manager's start-up
// and preset names.
class PresetInstrumentServices : public InstrumentServices
{
public:
    void updateInstruments() override;
    void updateInstrumentsInThread() override;
    void updateOutputPeakHolds() override;
    void pressRemotePin(int pin) override;
    void releaseRemotePin(int pin) override;
    void initPresetManager() override;
    QStringList presetNames() const override;
    // loadPreset stays the default's nothing: the measuring screen that
    // Instruments::init builds last loads the current preset itself, so a
    // load at the start of init would read the same files twice.
};

// Installs the services above (start-up, before the preset manager starts).
void connectPresetInstrumentServices();

#endif
