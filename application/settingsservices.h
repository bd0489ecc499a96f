#ifndef APPLICATION_SETTINGSSERVICES_H
#define APPLICATION_SETTINGSSERVICES_H

#include "utility/installable.h"

// The device settings the application core reads, and the colour scheme of
// the preset manager. Settings always have a value, so an implementation
// answers every call.
class SettingsServices : public Installable<SettingsServices>
{
public:
    virtual ~SettingsServices();

    virtual int displayBrightness() const = 0;
    virtual bool paintDebug() const = 0;
    // The frame loop hands these three to the audio-transfer thread.
    virtual bool demo() const = 0;
    virtual bool audioLoopbackTest() const = 0;
    virtual int burstAmplitude() const = 0;
    // The RGB565 colour of a role of the colour scheme.
    virtual int schemeColor(int role) const = 0;
};

// Installs the settings services over the device settings and the preset
// manager. Start-up calls it after the device settings are loaded.
void connectSettingsServices();

#endif
