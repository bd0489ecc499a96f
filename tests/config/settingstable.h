#ifndef TESTS_CONFIG_SETTINGSTABLE_H
#define TESTS_CONFIG_SETTINGSTABLE_H

#include <QByteArray>

// The device settings as a new unit holds them: key, stored default text and
// flag letters (F off allowed, R restart, B reboot, E boot environment,
// N never loaded, X exported, I imported), in registration order.
struct SettingRow
{
    const char *key;
    const char *text;
    const char *flags;
};

extern const SettingRow settingsTable[75];

// global.xml of a new unit (chip id and firmware version of the test host).
QByteArray defaultSettingsFile();

// global.xml of a new unit with the stored text of `key` replaced.
QByteArray settingsFileWith(const char *key, const QByteArray &text);

#endif
