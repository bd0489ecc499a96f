#ifndef TESTS_MENU_INSTRUMENTMENUFIXTURE_H
#define TESTS_MENU_INSTRUMENTMENUFIXTURE_H

#include "systempagesfixture.h"

#include "support/referenceimage.h"

#include "config/channelmode/channelmoderegistry.h"
#include "datamodel/colorpalettes.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/audiogrouploudnesshost.h"
#include "config/instrumentgroup/groupinstrumentmodel.h"
#include "config/instrumentgroup/instrumentgroupanswers.h"
#include "config/instrumentgroup/instrumentgroupfactory.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "hardware/board/boardcontroller.h"
#include "instrument/instrumentmenufactory.h"
#include "instrument/tracklayout.h"
#include "menu/instrumentmenus.h"
#include "menubase/keyboard.h"
#include "menubase/labeledbutton.h"
#include "menubase/key.h"
#include "menubase/numberslider.h"

#include <QFile>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

// The instrument menus on a unit whose stored preset "MIX" holds the groups
// a test builds: the real group and instrument model saves and reloads them,
// the control bar's "Edit\nInstrument" key opens the focused instrument's
// page after the preset's reload, and the bench paints the menu in its
// frames.
class InstrumentMenuFixture : public SystemPagesFixture
{
protected:
    void SetUp() override
    {
        SystemPagesFixture::SetUp();
        GroupInstruments::install(&groupInstrumentModel);
        GroupInstrumentFactory::install(&groupInstrumentModel);
        InstrumentGroupQueries::install(&instrumentGroupAnswers);
        PresetGroupFactory::install(&m_groupFactory);
        TrackLayoutLookup::install(&builtInTrackLayouts);
        LoudnessTypeHost::install(&m_loudnessHost);
        ColorPalettes::install(&ConfigManager::palettes());
        installInstrumentMenus();
        boardControllerInstance.clear();
        captureStdout([] { boardControllerInstance.init(); });
        m_bench.createBackBuffer(480, 272);
    }

    void TearDown() override
    {
        SystemPagesFixture::TearDown();
        captureStdout([] { configManager.deleteInstrumentGroups(); });
        boardControllerInstance.clear();
        InstrumentMenuFactory::install(nullptr);
        ColorPalettes::install(nullptr);
        TrackLayoutLookup::install(nullptr);
        LoudnessTypeHost::install(nullptr);
        PresetGroupFactory::install(nullptr);
        InstrumentGroupQueries::install(nullptr);
        GroupInstrumentFactory::install(nullptr);
        GroupInstruments::install(nullptr);
    }

    // A new audio group on the domain with the channel mode and loudness
    // standard, holding one instrument of each class named, in the preset.
    AudioGroup *addAudioGroup(const char *domain, const char *mode, const char *standard,
                              const QStringList &classes)
    {
        auto *group = new AudioGroup;
        group->setDomain(boardControllerInstance.getDomainByName(domain));
        group->setChannelMode(channelModeRegistry().getChannelModeByName(mode));
        group->setLoudnessType(createLoudnessType(standard, group));
        addInstruments(group, classes);
        configManager.addInstrumentGroup(group);
        return group;
    }
    // An audio group as above, or without a domain the non-audio group.
    InstrumentGroup *addGroup(const char *domain, const char *mode, const char *standard, const QStringList &classes)
    {
        if (domain)
            return addAudioGroup(domain, mode, standard, classes);
        return addNonAudioGroup(classes);
    }
    NonAudioGroup *addNonAudioGroup(const QStringList &classes)
    {
        auto *group = new NonAudioGroup;
        addInstruments(group, classes);
        configManager.addInstrumentGroup(group);
        return group;
    }
    // One instrument of each class named in the group, made as the menus'
    // add flow makes them.
    static void addInstruments(InstrumentGroup *group, const QStringList &classes)
    {
        for (const QString &name : classes) {
            Instrument *instrument = group->createInstrument(name);
            EXPECT_NE(instrument, nullptr) << name.toStdString();
            if (instrument)
                group->addInstrument(instrument);
        }
    }
    void storePreset() { captureStdout([] { configManager.save(QStringLiteral("MIX")); }); }

    // The instrument of the class in the group of the preset as it is now
    // (a reload makes new objects).
    template <class T = Instrument>
    T *instrument(const QString &group, const QString &className)
    {
        m_host.m_focusGroup = group;
        m_host.m_focusClass = className;
        return dynamic_cast<T *>(m_host.focusedInstrument());
    }
    // The measuring screen's control bar, the focus on that instrument, and a
    // touch on "Edit\nInstrument".
    void editInstrument(const QString &group, const QString &className)
    {
        m_host.m_focusGroup = group;
        m_host.m_focusClass = className;
        showControlbar();
        tapText(m_host.m_screen, "Edit\nInstrument");
    }
    std::string presetFile() const
    {
        QFile file(m_device->qpath("configfs/kv5h/preset/MIX.XML"));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<missing>");
    }
    std::string tree() const { return dumpWidgetTree(menuFrame->m_menuWindow->m_content); }
    std::vector<std::string> selected() const
    {
        std::vector<std::string> texts;
        for (MenuButton *button : findWidgets<MenuButton>(menuFrame->m_menuWindow))
            if (button->m_selected && button->isVisible())
                texts.push_back(button->m_text.toStdString());
        return texts;
    }
    // The button of the labelled row, or null.
    static MenuButton *field(const std::string &label)
    {
        for (LabeledButton *row : findWidgets<LabeledButton>(menuFrame->m_menuWindow))
            if (row->isVisible() && row->m_text.toStdString() == label)
                return row->m_button;
        return nullptr;
    }
    void tapField(const std::string &label)
    {
        MenuButton *target = field(label);
        ASSERT_NE(target, nullptr) << label;
        tapWidget(target);
    }
    // The labels of the labelled rows of the detail area.
    std::vector<std::string> detailLabels() const
    {
        std::vector<std::string> labels;
        for (LabeledButton *row : findWidgets<LabeledButton>(activePage()->m_detailContent))
            labels.push_back(row->m_text.toStdString());
        return labels;
    }
    NumberSlider *slider() const
    {
        const auto sliders = findWidgets<NumberSlider>(menuFrame);
        return sliders.empty() ? nullptr : sliders.front();
    }
    // The painted menu against its reference picture.
    ::testing::AssertionResult matchesPicture(const std::string &name)
    {
        runFrames(3);
        QImage picture(480, 272, QImage::Format_RGB16);
        picture.fill(Qt::black);
        QPainter painter(&picture);
        menuFrame->paintRecursive(&painter);
        painter.end();
        return matchesReference(picture, reference(name + ".png"));
    }
    // The dump of the page's widget tree against its reference text;
    // INSTRUMENTS_UPDATE_REFERENCES=1 rewrites the reference.
    ::testing::AssertionResult matchesTree(const std::string &name)
    {
        runFrames(3);
        const std::string dump = tree();
        const std::string file = reference(name + ".tree");
        if (std::getenv("INSTRUMENTS_UPDATE_REFERENCES")) {
            std::ofstream(file, std::ios::binary) << dump;
            return ::testing::AssertionSuccess();
        }
        std::ifstream in(file, std::ios::binary);
        const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (dump == expected)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << name << " differs:\n" << dump;
    }
    static std::string reference(const std::string &file)
    {
        return std::string(TEST_SOURCE_DIR) + "/tests/menu/reference/" + file;
    }

    // Standard output of run, kept from the test's own output.
    template <typename F>
    static std::string captureStdout(F run)
    {
        ::testing::internal::CaptureStdout();
        run();
        fflush(stdout);
        return ::testing::internal::GetCapturedStdout();
    }

    InstrumentGroupFactory m_groupFactory;
    AudioGroupLoudnessHost m_loudnessHost;
};

#endif
