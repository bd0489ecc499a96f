#ifndef TESTS_CONFIG_SETTINGSBENCH_H
#define TESTS_CONFIG_SETTINGSBENCH_H

#include "config/globalconfighost.h"
#include "hardware/bootenvironment.h"
#include "support/devicefolderfixture.h"

class GlobalConfig;

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

// A host that records what the settings ask of the rest of the program.
class RecordingHost : public GlobalConfigHost
{
public:
    QString firmwareVersion() const override { return version; }
    QString chipId() const override { return chip; }
    QString macAddress() const override { return mac; }
    BootEnvironment &bootEnvironment() override { return *environment; }
    bool isStandardMainboard() const override { return standardMainboard; }
    void storeAdcCorrectionValue(int index, float value) override;
    bool isUsbStickPresent() const override { return usbStick; }
    QStringList presetNames() const override { return presets; }
    void syncFileSystems() override { calls << QStringLiteral("syncFileSystems"); }
    void rebootSystem() override { calls << QStringLiteral("rebootSystem"); }
    void exitApplication() override { calls << QStringLiteral("exitApplication"); }
    void runCommand(const QString &program) override { calls << QStringLiteral("run ") + program; }

    QString version = QStringLiteral("KV5_1.62");
    QString chip = QStringLiteral("0a1b-2c3d-4e5f");
    QString mac = QStringLiteral("00:50:c2:aa:bb:cc");
    bool standardMainboard = false;
    bool usbStick = false;
    QStringList presets = {QStringLiteral("DEFAULT")};
    std::unique_ptr<BootEnvironment> environment;
    float adcCorrection[2] = {99.0f, 99.0f};
    QStringList calls;
};

// A unit on the simulated board in a temporary folder laid out as on the
// device: the program runs in app/bin, so the settings file is
// configfs/global.xml and the mapping file app/oem/mapping.txt. The boot
// environment is the simulated NAND, zeroed as on a new unit.
class SettingsBench : public DeviceFolderFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The settings file, the boot-environment device and the board folder.
    QString configFile() const;
    QString environmentFile() const;
    QString path(const QString &relative) const;

    void writeFile(const QString &relative, const QByteArray &content) const;
    QByteArray readFile(const QString &relative) const;

    // A fresh process-wide environment object, as after a restart.
    void restartEnvironment();

    // The variables of one copy of the environment on the device file (1 or
    // 2), in list order; empty when the copy's CRC does not match.
    std::vector<std::string> environmentCopy(int copy, int *serial = nullptr) const;
    // Writes the variables into both copies with valid CRCs (serials 1, 2).
    void writeEnvironment(const std::vector<std::string> &variables) const;

    // The global instance with its settings registered (each test starts
    // from a fresh one).
    static GlobalConfig &initializedGlobalConfig();

    // Messages: standard output and the Qt debug output of a call.
    static void startCapture();
    static std::string stopCapture();
    static QStringList debugLines();

    RecordingHost host;
};

#endif
