#ifndef APPLICATION_SETTINGSSERVICES_H
#define APPLICATION_SETTINGSSERVICES_H

// Connects the application core's settings hooks to the device settings and
// the colour scheme of the preset manager. Start-up calls it after the
// device settings are loaded.
void connectSettingsServices();

#endif
