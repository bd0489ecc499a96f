// The device's test presets and test picture, which the serial test console
// loads and shows, are made by the program's own writers. This test makes
// them again and compares them with the shipped files; with
// INSTRUMENTS_WRITE_DEVICE_FILES=1 it writes them into device/app/ instead.
#include "support/tempboard.h"

#include "config/boardglobalconfighost.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "datamodel/configxml.h"
#include "datamodel/configxmlnode.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

const QString DeviceApp = QStringLiteral(TEST_SOURCE_DIR "/device/app/");

class TestConfigHost : public BoardGlobalConfigHost
{
public:
    QString firmwareVersion() const override { return QString(); }
    QString chipId() const override { return QString(); }
    QString macAddress() const override { return QString(); }
    QStringList presetNames() const override { return QStringList(); }
};

bool writing()
{
    const char *value = std::getenv("INSTRUMENTS_WRITE_DEVICE_FILES");
    return value && QByteArray(value) == "1";
}

void compareOrWrite(const QString &relative, const QByteArray &bytes)
{
    const QString path = DeviceApp + relative;
    if (writing()) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return;
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(file.readAll(), bytes) << relative.toStdString();
}

// A preset of the current device settings with one audio group of that name.
QByteArray testPreset(const QString &groupName)
{
    std::unique_ptr<ConfigXmlNode> root(ConfigXmlNode::createRoot(QStringLiteral("Config")));
    configManager.saveImpl(root.get());
    AudioGroup group;
    group.setName(groupName);
    group.save(root->findChild(QStringLiteral("InstrumentGroups"))->addChild(group.getTypeName()));
    return configXmlText(root.get());
}

// Colour bars over a grid with a centre cross: a plain pattern for the
// portrait screen.
QByteArray testPicture()
{
    QImage picture(272, 480, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    const QColor bars[] = {Qt::white, Qt::yellow, Qt::cyan, Qt::green, Qt::magenta, Qt::red, Qt::blue, Qt::black};
    for (int i = 0; i < 8; ++i)
        painter.fillRect(i * 34, 0, 34, 240, bars[i]);
    painter.setPen(Qt::white);
    for (int x = 0; x < 272; x += 34)
        painter.drawLine(x, 240, x, 479);
    for (int y = 240; y < 480; y += 30)
        painter.drawLine(0, y, 271, y);
    painter.drawRect(0, 0, 271, 479);
    painter.drawLine(136, 300, 136, 420);
    painter.drawLine(76, 360, 196, 360);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

TEST(TestPresets, ShippedTestFilesAreWhatTheWritersMake)
{
    TempBoard board;
    TestConfigHost host;
    GlobalConfigHost::install(&host);
    const struct
    {
        const char *file;
        const char *group;
    } presets[] = {
        {"testpresets/TEST_ANALOG.XML", "Analog test"},
        {"testpresets/TEST_AES.XML", "AES3 test"},
        {"testpresets/0_CALIBRATION.XML", "Calibration"},
    };
    for (const auto &preset : presets)
        compareOrWrite(preset.file, testPreset(preset.group));
    compareOrWrite("images/vertical/testbild.png", testPicture());
    GlobalConfigHost::install(nullptr);
}

} // namespace
