#include "menudevice.h"

#include "support/filetext.h"
#include "support/freshconfigmanager.h"
#include "support/freshglobalconfig.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/globalconfigdefines.h"
#include "hardware/systemutils.h"
#include "utility/process.h"

#include <QDir>
#include <QFile>

#include <climits>
#include <filesystem>
#include <map>
#include <unistd.h>

namespace {

const int environmentSize = 0x40000;

// The values every setting had right after its registration.
std::map<QString, QString> &defaults()
{
    static std::map<QString, QString> values = [] {
        registerGlobalConfig();
        std::map<QString, QString> taken;
        for (Attribute *attribute : globalConfig.getAttributes())
            taken[attribute->key] = attribute->getAsString();
        return taken;
    }();
    return values;
}

} // namespace

MenuDevice::MenuDevice(const std::string &boardDir) : m_dir(boardDir)
{
    for (const char *folder : {"bin", "lib", "sbin"})
        std::filesystem::copy(std::string(TEST_SOURCE_DIR) + "/device/board/" + folder, path(folder),
                              std::filesystem::copy_options::recursive);
    for (const char *folder : {"dev", "proc", "tmp", "app/bin", "configfs", "stick", "usb/a"})
        std::filesystem::create_directories(path(folder));
    writeFile(path("dev/environment"), std::string(environmentSize, '\0'));
    char cwd[PATH_MAX];
    m_oldCwd = getcwd(cwd, sizeof(cwd)) ? cwd : "/";
    if (chdir(path("app/bin").c_str()) != 0)
        std::abort();

    m_host.m_environment = std::make_unique<BootEnvironment>("/dev/environment");
    GlobalConfigHost::install(&m_host);
    // An earlier test's fixture may have left the settings fresh and
    // unregistered; the unit always has them registered.
    registerGlobalConfig();
    std::map<QString, QString> &values = defaults();
    for (Attribute *attribute : globalConfig.getAttributes())
        attribute->initByString(values[attribute->key]);
    globalConfig.AppSerialNumber.setValue(QStringLiteral("5000"));
    globalConfig.save(false);
    configManager.init();
    configManager.load(QStringLiteral("DEFAULT"));
}

MenuDevice::~MenuDevice()
{
    // The presets a test loaded and the groups it added to them leave with
    // the unit.
    freshConfigManager();
    // A restart or reboot the test's pages asked for (a page saving the
    // German language asks for a restart) goes with the unit: left, it
    // would be taken for the next test's.
    if (requestedProgramEnd() != ProgramEnd::None)
        finishProgramEnd();
    GlobalConfigHost::install(nullptr);
    if (chdir(m_oldCwd.c_str()) != 0)
        std::abort();
}

QStringList MenuDevice::Host::presetNames() const
{
    return configManager.getPresetNames(true, -1);
}

std::string MenuDevice::commands() const
{
    return readFile(path("commands.log"));
}

void MenuDevice::mountStick()
{
    writeFile(path("board.conf"), "mount.loop0=/stick\n");
    std::filesystem::remove(path("usb/a"));
    ProcessArguments arguments;
    for (const char *argument : {"-t", "vfat", "/dev/loop0", "/usb/a"})
        addArgument(arguments, argument);
    Process mount("/bin/mount", arguments);
    mount.wait();
    writeFile(path("proc/mounts"), "rootfs / rootfs rw 0 0\n/dev/loop0 /usb/a vfat rw 0 0\n");
}

void MenuDevice::writeStick(const std::string &relative, const QByteArray &bytes) const
{
    const std::string file = path("stick/" + relative);
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    writeFile(file, bytes.toStdString());
}

QByteArray MenuDevice::read(const std::string &relative) const
{
    return QByteArray::fromStdString(readFile(path(relative)));
}

void MenuDevice::storePreset(const QString &name) const
{
    configManager.deleteInstrumentGroups();
    configManager.createNewPresetName();
    configManager.presetNameAttribute()->setValue(name);
    configManager.save();
    configManager.load(QStringLiteral("DEFAULT"));
}

QStringList MenuDevice::internalPresetFiles() const
{
    return QDir(qpath("configfs/kv5h/preset")).entryList(QDir::Files, QDir::Name);
}
