/*
 * Builds and inspects a simulated device for settings tests. SetUp creates the folder layout,
 * writes a zeroed boot-environment device file, resets the simulated board, builds the item lists,
 * creates the environment object and installs the recording host, in that order; TearDown
 * uninstalls the host and resets the global settings. The helpers resolve paths under the fixture
 * root, read and write files, decode environment copies and capture output. Qt messages go to one
 * file-scope list, which SetUp and startCapture clear, so debugLines returns only what arrived
 * since the last of those.
 */
#include "settingsbench.h"

#include "config/globalconfig.h"
#include "itemlists.h"
#include "platform/simboard/simboard.h"
#include "support/envimage.h"
#include "support/freshglobalconfig.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

namespace {

// Filled only while collectDebug is the installed Qt message handler.
QStringList capturedDebug;

void collectDebug(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedDebug << message;
}

// Byte size of the zeroed device file written in SetUp; environmentCopy treats any shorter file as
// holding no copies.
const int environmentSize = 0x40000;

} // namespace

void RecordingHost::storeAdcCorrectionValue(int index, float value)
{
    // Only indexes 0 and 1 are stored; other indexes are dropped, so a slot never written keeps
    // its 99.0 starting value.
    if (index == 0 || index == 1)
        adcCorrection[index] = value;
}

void SettingsBench::SetUp()
{
    DeviceFolderFixture::SetUp();
    // A failed ASSERT in the base SetUp returns only from that call, so stop here before building
    // paths under a root that may not exist.
    if (HasFatalFailure())
        return;
    for (const char *folder : {"app/oem", "configfs", "board/bin"})
        ASSERT_TRUE(QDir().mkpath(path(QString::fromLatin1(folder))));
    writeFile(QStringLiteral("board/dev/environment"), QByteArray(environmentSize, '\0'));
    SimBoard::reset();

    buildGlobalConfigItemLists();
    restartEnvironment();
    // Installed after restartEnvironment, because the host's bootEnvironment() dereferences the
    // environment pointer.
    GlobalConfigHost::install(&host);
    capturedDebug.clear();
}

void SettingsBench::TearDown()
{
    GlobalConfigHost::install(nullptr);
    // The host is uninstalled first, so no settings call reaches it after its environment object
    // is released.
    host.environment.reset();
    // What the test set or registered in the program's settings stays with
    // it (a debug flag left on changes which scales a later test reads).
    freshGlobalConfig();
    DeviceFolderFixture::TearDown();
}

void SettingsBench::restartEnvironment()
{
    host.environment.reset(new BootEnvironment("/dev/environment"));
}

QString SettingsBench::path(const QString &relative) const
{
    // For example, a root of "/tmp/x" and "configfs/global.xml" give "/tmp/x/configfs/global.xml".
    return QString::fromStdString(root()) + QLatin1Char('/') + relative;
}

QString SettingsBench::configFile() const
{
    return path(QStringLiteral("configfs/global.xml"));
}

QString SettingsBench::environmentFile() const
{
    return path(QStringLiteral("board/dev/environment"));
}

void SettingsBench::writeFile(const QString &relative, const QByteArray &content) const
{
    QFile file(path(relative));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(content), content.size());
}

QByteArray SettingsBench::readFile(const QString &relative) const
{
    QFile file(path(relative));
    // A missing or unreadable file yields an empty array, exactly like an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

std::vector<std::string> SettingsBench::environmentCopy(int copy, int *serial) const
{
    const QByteArray device = readFile(QStringLiteral("board/dev/environment"));
    if (device.size() < environmentSize)
        return {};
    const std::string bytes = envimage::copyOf(device.toStdString(), copy);
    if (serial)
        *serial = static_cast<unsigned char>(bytes[4]);
    return envimage::isValid(bytes) ? envimage::variables(bytes) : std::vector<std::string>();
}

void SettingsBench::writeEnvironment(const std::vector<std::string> &variables) const
{
    // Copy 1 followed by copy 2, replacing the whole device file.
    const std::string device = envimage::makeCopy(variables, 1) + envimage::makeCopy(variables, 2);
    writeFile(QStringLiteral("board/dev/environment"), QByteArray::fromStdString(device));
}

GlobalConfig &SettingsBench::initializedGlobalConfig()
{
    registerGlobalConfig();
    return globalConfig;
}

void SettingsBench::startCapture()
{
    capturedDebug.clear();
    qInstallMessageHandler(collectDebug);
    ::testing::internal::CaptureStdout();
}

std::string SettingsBench::stopCapture()
{
    // Flush so buffered stdio output reaches the captured stream before it is collected.
    std::fflush(stdout);
    qInstallMessageHandler(nullptr);
    return ::testing::internal::GetCapturedStdout();
}

QStringList SettingsBench::debugLines()
{
    return capturedDebug;
}
