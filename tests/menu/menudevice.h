#ifndef TESTS_MENU_MENUDEVICE_H
#define TESTS_MENU_MENUDEVICE_H

#include "config/boardglobalconfighost.h"
#include "hardware/bootenvironment.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <string>

// The unit the system pages act on, on a simulated board whose folder is
// given: the board's stand-in programs (reboot, sync, mount, ifconfig,
// route), its boot environment, the program running in app/bin beside the
// configuration folder configfs/, the device settings at their defaults and
// stored, and the built-in preset loaded. The folder stick/ stands in for
// the USB stick once mountStick() has mounted it at /usb/a. The program
// builds the settings' item lists before the first unit, as its start-up
// would (each test program in the way of its layer).
class MenuDevice
{
public:
    explicit MenuDevice(const std::string &boardDir);
    ~MenuDevice();

    std::string path(const std::string &relative) const { return m_dir + "/" + relative; }
    QString qpath(const std::string &relative) const { return QString::fromStdString(path(relative)); }
    std::string commands() const;
    void mountStick();
    void writeStick(const std::string &relative, const QByteArray &bytes) const;
    QByteArray read(const std::string &relative) const;
    // A preset stored under the name with no groups, then the built-in one
    // loaded again.
    void storePreset(const QString &name) const;
    QStringList internalPresetFiles() const;

    // The device settings' connection to the board, with a boot environment
    // of its own per test.
    class Host : public BoardGlobalConfigHost
    {
    public:
        QString firmwareVersion() const override { return QStringLiteral("KV5_1.62"); }
        QString chipId() const override { return QStringLiteral("0a1b-2c3d-4e5f"); }
        QString macAddress() const override { return QStringLiteral("00:50:c2:aa:bb:cc"); }
        QStringList presetNames() const override;
        BootEnvironment &bootEnvironment() override { return *m_environment; }

        std::unique_ptr<BootEnvironment> m_environment;
    };

    Host m_host;

private:
    std::string m_dir;
    std::string m_oldCwd;
};

#endif
