#ifndef TESTS_MENU_GROUPMENUSFIXTURE_H
#define TESTS_MENU_GROUPMENUSFIXTURE_H

#include "framepicture.h"
#include "systempagesfixture.h"

#include "support/disconnectlayers.h"
#include "view/actionbuttonkit.h"

#include "config/channelmode/channelmoderegistry.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "dsp/dspcontroller.h"
#include "hardware/board/boardcontroller.h"
#include "menubase/labeledbutton.h"
#include "hardware/board/cycloneucorvane.h"
#include "hardware/boarddevice.h"
#include "hardware/gpio.h"
#include "hardware/i2cbus.h"
#include "hardware/mainboard.h"
#include "hardware/spilink.h"
#include "hardware/sscring.h"
#include "menu/lowerlayerconnections.h"
#include "menubase/buttonkit.h"

#include <QFile>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

// The system pages' unit with every layer up to the menus connected as
// start-up connects them, and the soft keys of the toolkit: the standard
// mainboard's boards and domains, the processors' resource tests, the
// instrument factories and the group pages.
class GroupMenusFixture : public SystemPagesFixture
{
protected:
    void SetUp() override
    {
        SystemPagesFixture::SetUp();
        ::testing::internal::CaptureStdout();
        ASSERT_EQ(openDevices(), 0);
        mainboardType = 0;
        m_cyclone = std::make_unique<CycloneUCorvane>();
        cycloneInstance = m_cyclone.get();
        boardControllerInstance.clear();
        boardControllerInstance.init();
        connectLowerLayers();
        ActionButtonKit::install(&m_buttonKit);
        ::testing::internal::GetCapturedStdout();
    }
    void TearDown() override
    {
        ::testing::internal::CaptureStdout();
        SystemPagesFixture::TearDown();
        dspControllerInstance().startConfig();
        configManager.deleteInstrumentGroups();
        disconnectLayers();
        ActionButtonKit::install(nullptr);
        boardControllerInstance.clear();
        cycloneInstance = nullptr;
        m_cyclone.reset();
        mainboardType = 0;
        BoardDevice *devices[] = {&SpiLink::instance(), &I2cBus::instance(), &Gpio::instance(), &SscRing::instance()};
        for (BoardDevice *device : devices)
            device->close();
        ::testing::internal::GetCapturedStdout();
    }

    // The main menu, "Preset Management", a new preset named `name`.
    void startNewPreset(const std::string &name)
    {
        openMainMenu();
        tap("Preset Management");
        tap("New");
        tap(configManager.getPresetName().toStdString());
        type(std::string(configManager.getPresetName().size(), '\b') + name);
    }
    // A preset of that name holding one audio group on the domain (by its
    // Name) with the mode and the standard (by their Names), stored and
    // loaded as the current preset.
    void storeAudioGroupPreset(const QString &preset, const QString &domain, const QString &mode,
                               const QString &standard)
    {
        ::testing::internal::CaptureStdout();
        configManager.deleteInstrumentGroups();
        auto *group = new AudioGroup;
        configManager.addInstrumentGroup(group);
        group->setDomain(boardControllerInstance.getDomainByName(domain));
        group->setChannelMode(channelModeRegistry().getChannelModeByName(mode));
        if (!standard.isEmpty())
            group->setLoudnessType(createLoudnessType(standard, group));
        configManager.save(preset);
        ::testing::internal::GetCapturedStdout();
    }
    // The main menu, "Edit Current Preset" and the first group's page.
    void openFirstGroupPage()
    {
        openMainMenu();
        tap("Edit Current Preset");
        tapStartingWith("GRP-", activePage()->m_mainList);
    }
    AudioGroup *audioGroup(int index = 0) const
    {
        int seen = 0;
        for (PresetGroup *group : configManager.instrumentGroups()) {
            if (auto *audio = dynamic_cast<AudioGroup *>(group)) {
                if (seen++ == index)
                    return audio;
            }
        }
        return nullptr;
    }
    std::string presetFile(const std::string &name) const
    {
        QFile file(m_device->qpath("configfs/kv5h/preset/" + name + ".XML"));
        if (!file.open(QIODevice::ReadOnly))
            return std::string();
        return file.readAll().toStdString();
    }
    // The first visible button below the root whose text starts with `prefix`.
    MenuButton *buttonStartingWith(const std::string &prefix, Widget *root)
    {
        for (MenuButton *candidate : findWidgets<MenuButton>(root)) {
            if (candidate->isVisible() && candidate->m_text.toStdString().rfind(prefix, 0) == 0)
                return candidate;
        }
        return nullptr;
    }
    void tapStartingWith(const std::string &prefix, Widget *root = nullptr)
    {
        MenuButton *target = buttonStartingWith(prefix, root ? root : menuFrame);
        ASSERT_NE(target, nullptr) << prefix << "\n" << dumpWidgetTree(menuFrame);
        tapWidget(target);
    }
    // The visible labelled row, or null.
    static LabeledButton *findRow(const std::string &label)
    {
        for (LabeledButton *row : findWidgets<LabeledButton>(menuFrame)) {
            if (row->isVisible() && row->m_text.toStdString() == label)
                return row;
        }
        return nullptr;
    }
    // The button of the labelled row.
    void tapRow(const std::string &label)
    {
        LabeledButton *row = findRow(label);
        ASSERT_NE(row, nullptr) << "no row " << label << "\n" << dumpWidgetTree(menuFrame);
        tapWidget(row->m_button);
    }
    // The widget tree of the menu window against the stored dump
    // reference/groupmenus/<name>.txt (rewritten with
    // INSTRUMENTS_UPDATE_REFERENCES=1).
    ::testing::AssertionResult matchesTreeDump(const std::string &name)
    {
        const std::string tree = dumpWidgetTree(menuFrame->m_menuWindow);
        const std::string path = std::string(TEST_SOURCE_DIR) + "/tests/menu/reference/groupmenus/" + name + ".txt";
        const char *update = std::getenv("INSTRUMENTS_UPDATE_REFERENCES");
        if (update && std::string(update) == "1") {
            std::ofstream(path) << tree;
            return ::testing::AssertionSuccess();
        }
        std::ifstream in(path);
        std::stringstream stored;
        stored << in.rdbuf();
        if (stored.str() == tree)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << name << " differs; shown:\n" << tree;
    }

    std::unique_ptr<CycloneUCorvane> m_cyclone;
    ButtonKit m_buttonKit;
};

#endif
