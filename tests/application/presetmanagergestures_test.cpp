// The touch gestures' presets answered by the application's preset manager.
#include "support/anonymousboardhost.h"
#include "support/tempboard.h"

#include "application/customevents.h"
#include "application/presetmanagergestures.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "platform/systempath.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Each test gets a temporary board, the global-config host and the gesture services. The startup
// preset is remembered so that a test can change it freely.
class PresetManagerGesturesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_board = std::make_unique<TempBoard>();
        GlobalConfigHost::install(&m_host);
        connectPresetGestureServices();
        // Saved before any step changes it; TearDown restores it before it removes the host.
        m_startup = globalConfig.StartupPreset.getValue();
    }

    void TearDown() override
    {
        // Undone in the reverse order of SetUp, with the board removed last.
        PresetGestureServices::install(nullptr);
        globalConfig.StartupPreset.setValue(m_startup);
        GlobalConfigHost::install(nullptr);
        m_board.reset();
    }

    static void writePreset(int rotation, const QString &name)
    {
        // The manager's preset path for the rotation, mapped to the temporary board's folder and
        // created if it is missing.
        const QString folder = QString::fromStdString(SystemPath::map(configManager.getPresetPath(rotation).toStdString()));
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile file(folder + name + ".XML");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The listing needs only the file itself; its name without .XML becomes the preset name.
        file.write("<Config/>");
    }

    AnonymousBoardHost m_host;
    std::unique_ptr<TempBoard> m_board;
    QString m_startup;
};

// The folders and lists are the preset manager's, and each preview step
// goes to its own browsing operation: the landscape folder steps forwards
// and backwards, the portrait one (here only the unit's factory preset)
// previews in the other orientation.
TEST_F(PresetManagerGesturesTest, ListsAndPreviewsAreThePresetManagers)
{
    // Three landscape presets, so the landscape list reads ALPHA, BETA, GAMMA.
    for (const char *name : {"ALPHA", "BETA", "GAMMA"})
        writePreset(0, name);
    PresetGestureServices *gestures = PresetGestureServices::instance();
    ASSERT_NE(gestures, nullptr);
    EXPECT_EQ(gestures->presetPath(0), configManager.getPresetPath(0));
    EXPECT_EQ(gestures->presetPath(1), configManager.getPresetPath(1));
    EXPECT_EQ(gestures->presetNames(0), (QStringList{"ALPHA", "BETA", "GAMMA"}));
    const QStringList portrait = gestures->presetNames(1);
    EXPECT_EQ(portrait, ConfigManager::getPresetNames(configManager.getPresetPath(1)));
    ASSERT_EQ(portrait.size(), 1);
    EXPECT_EQ(countHorizontalPresets(), 3);
    EXPECT_EQ(countVerticalPresets(), 1);

    const struct
    {
        PresetGestureServices::PresetStep step;
        QString expected;
        int rotation;
    } steps[] = {
        {PresetGestureServices::NextHorizontalPreset, "BETA", 0},
        {PresetGestureServices::NextHorizontalPreset, "GAMMA", 0},
        {PresetGestureServices::PreviousHorizontalPreset, "BETA", 0},
        {PresetGestureServices::NextVerticalPreset, portrait[0], 1},
        {PresetGestureServices::PreviousHorizontalPreset, "ALPHA", 0},
        {PresetGestureServices::PreviousVerticalPreset, portrait[0], 1},
    };
    // The steps start from ALPHA. Each one is judged by the startup preset it leaves and by the
    // preview rotation: 0 after a horizontal step, 1 after a vertical one.
    globalConfig.StartupPreset.setValue("ALPHA");
    for (const auto &s : steps) {
        gestures->previewPreset(s.step);
        EXPECT_EQ(globalConfig.StartupPreset.getValue(), s.expected) << int(s.step);
        EXPECT_EQ(configManager.previewRotation(), s.rotation) << int(s.step);
    }
}

} // namespace
