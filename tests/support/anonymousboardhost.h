#ifndef TESTS_SUPPORT_ANONYMOUSBOARDHOST_H
#define TESTS_SUPPORT_ANONYMOUSBOARDHOST_H

#include "config/boardglobalconfighost.h"

#include <QString>
#include <QStringList>

// The board's host of the device settings for a unit with no identity and
// no presets: the firmware version, chip id, MAC address and preset list
// answer empty, the rest goes to the board as in the program.
class AnonymousBoardHost : public BoardGlobalConfigHost
{
public:
    QString firmwareVersion() const override { return QString(); }
    QString chipId() const override { return QString(); }
    QString macAddress() const override { return QString(); }
    QStringList presetNames() const override { return QStringList(); }
};

#endif
