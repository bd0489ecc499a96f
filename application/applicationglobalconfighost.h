#ifndef APPLICATION_APPLICATIONGLOBALCONFIGHOST_H
#define APPLICATION_APPLICATIONGLOBALCONFIGHOST_H

#include "config/boardglobalconfighost.h"

// The device settings' connection to the running program: the board's part,
// the unit's identity from the application core, and the preset list from
// the preset manager behind the instrument services. Start-up installs it
// before the first settings are built.
class ApplicationGlobalConfigHost : public BoardGlobalConfigHost
{
public:
    QString firmwareVersion() const override;
    QString chipId() const override;
    QString macAddress() const override;
    QStringList presetNames() const override;
};

#endif
