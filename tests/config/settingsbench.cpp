#include "settingsbench.h"

#include "config/globalconfig.h"
#include "datamodel/initalldefines.h"
#include "platform/simboard/simboard.h"

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

QStringList capturedDebug;

void collectDebug(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedDebug << message;
}

const int environmentSize = 0x40000;

} // namespace

void RecordingHost::storeAdcCorrectionValue(int index, float value)
{
    if (index == 0 || index == 1)
        adcCorrection[index] = value;
}

void SettingsBench::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    for (const char *folder : {"app/bin", "app/oem", "configfs", "board/dev", "board/bin"})
        ASSERT_TRUE(QDir().mkpath(path(QString::fromLatin1(folder))));
    writeFile(QStringLiteral("board/dev/environment"), QByteArray(environmentSize, '\0'));

    m_oldCwd = QDir::currentPath().toLocal8Bit();
    ASSERT_EQ(::chdir(path(QStringLiteral("app/bin")).toLocal8Bit().constData()), 0);
    ::setenv("INSTRUMENTS_SIMBOARD", path(QStringLiteral("board")).toLocal8Bit().constData(), 1);
    SimBoard::reset();

    initAllDefines();
    restartEnvironment();
    GlobalConfig::setHost(&host);
    capturedDebug.clear();
}

void SettingsBench::TearDown()
{
    GlobalConfig::setHost(nullptr);
    host.environment.reset();
    SimBoard::reset();
    ::unsetenv("INSTRUMENTS_SIMBOARD");
    ASSERT_EQ(::chdir(m_oldCwd.constData()), 0);
}

void SettingsBench::restartEnvironment()
{
    host.environment.reset(new BootEnvironment("/dev/environment"));
}

QString SettingsBench::path(const QString &relative) const
{
    return m_dir.path() + QLatin1Char('/') + relative;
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
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

std::vector<std::string> SettingsBench::environmentCopy(int copy, int *serial) const
{
    const QByteArray device = readFile(QStringLiteral("board/dev/environment"));
    std::vector<std::string> variables;
    if (device.size() < environmentSize)
        return variables;
    const auto *bytes = reinterpret_cast<const unsigned char *>(device.constData())
        + (copy == 2 ? BootEnvironment::SecondCopyOffset : 0);
    if (serial)
        *serial = bytes[4];
    if (!BootEnvironment::isCopyValid(bytes))
        return variables;
    const char *list = reinterpret_cast<const char *>(bytes + BootEnvironment::HeaderSize);
    for (size_t i = 0; list[i] != '\0';) {
        variables.emplace_back(list + i);
        i += variables.back().size() + 1;
    }
    return variables;
}

void SettingsBench::writeEnvironment(const std::vector<std::string> &variables) const
{
    QByteArray device(environmentSize, '\0');
    for (int copy = 0; copy < 2; ++copy) {
        auto *bytes = reinterpret_cast<unsigned char *>(device.data()) + copy * BootEnvironment::CopySize;
        size_t at = BootEnvironment::HeaderSize;
        for (const std::string &variable : variables) {
            std::memcpy(bytes + at, variable.c_str(), variable.size() + 1);
            at += variable.size() + 1;
        }
        const uint32_t crc = BootEnvironment::crc32(0, bytes + BootEnvironment::HeaderSize,
                                                    BootEnvironment::DataSize);
        for (int i = 0; i < 4; ++i)
            bytes[i] = static_cast<unsigned char>(crc >> (8 * i));
        bytes[4] = static_cast<unsigned char>(copy + 1);
    }
    writeFile(QStringLiteral("board/dev/environment"), device);
}

GlobalConfig &SettingsBench::initializedGlobalConfig()
{
    static bool initialized = false;
    if (!initialized) {
        globalConfig.init(false);
        initialized = true;
    }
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
    std::fflush(stdout);
    qInstallMessageHandler(nullptr);
    return ::testing::internal::GetCapturedStdout();
}

QStringList SettingsBench::debugLines()
{
    return capturedDebug;
}
