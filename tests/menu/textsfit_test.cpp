// Every text of the menu's toolbars, of what a field opens (its list of
// choices, slider or keyboard) and of the measuring screen's key bars
// stands whole in its field, by the metrics of the font the field draws
// with, in English and in German, on the lying 480 x 272 screen and on the
// upright 272 x 480 one: the keys of both bars at their places on that
// screen, on every page of every instrument's keys. The pages are reached
// by touches from the main menu, the preset editor, the group pages and
// every instrument's page: each field and each toolbar button of a page is
// pressed in turn, a page it opens is walked the same way, and the way
// back is Back (No for a question) or, where the menu went, the way in
// again.
#include "germanlanguage.h"
#include "groupmenusfixture.h"
#include "instrumentmenupagecases.h"
#include "screenofframe.h"

#include "support/textroom.h"

#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "instrument/instrument.h"
#include "menu/audiogroupmenu.h"
#include "menu/mainmenu.h"
#include "menu/nonaudiogroupmenu.h"
#include "menu/presetmenu.h"
#include "menu/presetsmenu.h"
#include "menubase/controlbar.h"
#include "menubase/messagemenu.h"
#include "menubase/questionmenu.h"
#include "utility/directory.h"

#include <QStringList>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

struct Look
{
    const char *name;
    bool german;
    int width;
    int height;
    int rotation;
};

const Look looks[] = {{"EnglishLandscape", false, 480, 272, 0},
                      {"EnglishPortrait", false, 272, 480, 1},
                      {"GermanLandscape", true, 480, 272, 0},
                      {"GermanPortrait", true, 272, 480, 1}};

// Preset names: one as users give them, the factory preset an unnumbered
// unit lists, and fifteen of the widest letters, as long as the keyboard
// lets a name be.
const char *const presetNames[] = {"VECTORSCOPE", "0_ANALOG_TO_SPDIF", "MWMWMWMWMWMWMWM"};

void PrintTo(const Look &look, std::ostream *stream)
{
    *stream << look.name;
}

// A way into a page: the page, then presses of the main list's or the
// local toolbar's buttons by their place.
struct Step
{
    bool toolbar;
    int index;
};

// The deepest page the walk opens below its first page.
const int deepest = 4;

class TextsFit : public GroupMenusFixture, public ::testing::WithParamInterface<Look>
{
protected:
    void SetUp() override
    {
        GroupMenusFixture::SetUp();
        globalConfig.AppDebug.value = true;
        const Look &look = GetParam();
        m_bench.createBackBuffer(look.width, look.height);
        if (look.german) {
            m_german = std::make_unique<GermanLanguage>(m_device->path("app"));
            ASSERT_TRUE(m_german->loaded());
        }
        m_screen.emplace(m_bench, look.width, look.height, look.rotation);
        for (const char *name : presetNames)
            m_device->storePreset(QString::fromLatin1(name));
    }
    void TearDown() override
    {
        if (menuFrame)
            menuFrame->discardMenuScreens();
        m_screen.reset();
        m_german.reset();
        GroupMenusFixture::TearDown();
        globalConfig.AppDebug.value = false;
    }

    bool portrait() const { return GetParam().rotation == 1; }

    // Notes every text below the root wider than its field, with the first
    // place it was seen at.
    void check(const std::string &where, Widget *root)
    {
        const QStringList faults = QString::fromStdString(textsWiderThanTheirRoom(root)).split(QLatin1Char('\n'));
        for (const QString &fault : faults)
            if (!fault.isEmpty())
                m_faults.emplace(fault.toStdString(), where);
    }
    // The menu's toolbars and what the page shows in its detail area: the
    // list a field opens, its slider or keyboard.
    void checkMenu(const std::string &where)
    {
        check(where, menuFrame->m_localToolbar);
        check(where, menuFrame->m_mainToolbar);
        if (MenuScreen *page = activePage(); page && page->m_detailContent)
            check(where, page->m_detailContent);
    }
    ::testing::AssertionResult everyTextFits() const
    {
        if (m_faults.empty())
            return ::testing::AssertionSuccess();
        auto failure = ::testing::AssertionFailure();
        failure << GetParam().name << ": texts wider than their fields:\n";
        for (const auto &[fault, where] : m_faults)
            failure << "  " << fault << "    at " << where << "\n";
        return failure;
    }

    // A new preset of that name built by `build`: the built-in preset loaded
    // first, so that the save writes a file of its own rather than renaming
    // the preset loaded before.
    template <class Build>
    void storePreset(const QString &name, Build build)
    {
        ::testing::internal::CaptureStdout();
        configManager.load(QStringLiteral("DEFAULT"));
        configManager.deleteInstrumentGroups();
        build();
        configManager.save(name);
        ::testing::internal::GetCapturedStdout();
    }
    // "MIX": an analogue stereo group on EBU R128 holding a programme
    // meter, a digital 5.1 group and a non-audio group with a global
    // keyboard. "ONE": the analogue group alone, beside which every kind
    // of group may still be added.
    void storeGroupPresets()
    {
        storePreset(QStringLiteral("MIX"), [this] {
            addAudioGroup("analog", "stereo", "EBU", {QStringLiteral("ProgramMeterInstrument")});
            addAudioGroup("digital", "5.1", "EBU", {});
            auto *keys = new NonAudioGroup;
            configManager.addInstrumentGroup(keys);
            keys->addInstrument(keys->createInstrument(QStringLiteral("GlobalKeyboardInstrument")));
        });
        storePreset(QStringLiteral("ONE"), [this] {
            addAudioGroup("analog", "stereo", "EBU", {QStringLiteral("ProgramMeterInstrument")});
        });
    }
    AudioGroup *addAudioGroup(const char *domain, const char *mode, const char *standard, const QStringList &classes)
    {
        auto *group = new AudioGroup;
        configManager.addInstrumentGroup(group);
        group->setDomain(boardControllerInstance.getDomainByName(QString::fromLatin1(domain)));
        group->setChannelMode(channelModeRegistry().getChannelModeByName(QString::fromLatin1(mode)));
        group->setLoudnessType(createLoudnessType(QString::fromLatin1(standard), group));
        for (const QString &name : classes) {
            Instrument *instrument = group->createInstrument(name);
            if (instrument)
                group->addInstrument(instrument);
        }
        return group;
    }
    // A preset for each kind of group (digital stereo, 5.1 and single on
    // EBU R128, stereo on SPL, non-audio), its one group holding, as the
    // group page adds them, every instrument it offers that no preset before
    // holds. Their names.
    QStringList storeInstrumentPresets()
    {
        QStringList held;
        const auto fill = [&held](InstrumentGroup *group) {
            for (bool added = true; added;) {
                added = false;
                for (const QString &name : group->getPossibleInstrumentClassNames()) {
                    Instrument *instrument = held.contains(name) ? nullptr : group->createInstrument(name);
                    if (instrument) {
                        group->addInstrument(instrument);
                        held << name;
                        added = true;
                        break;
                    }
                }
            }
        };
        const char *const audio[][3] = {{"digital", "stereo", "EBU"},
                                        {"digital", "5.1", "EBU"},
                                        {"digital", "single", "EBU"},
                                        {"digital", "stereo", "SPL"}};
        QStringList presets;
        for (const auto &kind : audio) {
            presets << QStringLiteral("KIND%1").arg(presets.size() + 1);
            storePreset(presets.back(), [&] { fill(addAudioGroup(kind[0], kind[1], kind[2], {})); });
        }
        presets << QStringLiteral("KIND%1").arg(presets.size() + 1);
        storePreset(presets.back(), [&] {
            auto *other = new NonAudioGroup;
            configManager.addInstrumentGroup(other);
            fill(other);
        });
        return presets;
    }
    // The instrument at that place of the preset's only group, the preset
    // loaded.
    static Instrument *instrumentOf(const QString &preset, size_t index)
    {
        configManager.load(preset);
        auto *group = dynamic_cast<InstrumentGroup *>(configManager.instrumentGroups().value(0));
        return group && index < group->getInstruments().size() ? group->getInstruments()[index] : nullptr;
    }
    template <class T>
    T *firstGroup() const
    {
        for (PresetGroup *group : configManager.instrumentGroups())
            if (auto *found = dynamic_cast<T *>(group))
                return found;
        return nullptr;
    }

    // ---- the walk through the menu

    using Make = std::function<MenuScreen *()>;

    // Opens the first page anew, above a main menu so that its Back (or a
    // Done) never saves, and takes the steps.
    bool open(const Make &make, const std::vector<Step> &steps)
    {
        menuFrame->discardMenuScreens();
        m_bench.showNewMenu(true);
        menuFrame->showMenuWithMenuLock(new MainMenu, false);
        menuFrame->showMenuScreenAndAddToHistory(make());
        runFrames(3);
        for (const Step &step : steps) {
            const std::vector<MenuButton *> buttons = step.toolbar ? toolbarButtons() : fieldButtons();
            if (step.index >= int(buttons.size()))
                return false;
            tapWidget(buttons[size_t(step.index)]);
        }
        return depth() == pageDepth(steps);
    }
    static size_t pageDepth(const std::vector<Step> &steps) { return steps.size() + 2; }
    static std::vector<MenuButton *> pressable(Widget *root)
    {
        std::vector<MenuButton *> found;
        if (!root)
            return found;
        for (MenuButton *button : findWidgets<MenuButton>(root))
            if (button->isVisible() && button->m_enabled && button->getWidth() > 0)
                found.push_back(button);
        return found;
    }
    std::vector<MenuButton *> fieldButtons() const
    {
        MenuScreen *page = activePage();
        return pressable(page ? page->m_mainList : nullptr);
    }
    std::vector<MenuButton *> toolbarButtons() const { return pressable(menuFrame->m_localToolbar); }
    static size_t depth() { return menuFrame->m_menuScreens.size(); }
    std::string state() const
    {
        return menuFrame->m_menuWindow->m_title.toStdString() + "|" + texts(fieldButtons()) + "|"
               + texts(toolbarButtons());
    }
    // Back to the page at that depth of the history: No to a question, Back
    // to any other page.
    void returnTo(size_t pageDepth)
    {
        for (int tries = 0; tries < 6 && depth() > pageDepth; ++tries) {
            if (dynamic_cast<QuestionMenu *>(activePage()))
                menuFrame->onCancelButton();
            else
                menuFrame->onBackButton();
            runFrames(6);
        }
    }

    // Checks the page the steps led to, then presses each of its fields and
    // each of its toolbar's buttons in turn: what a press shows is checked,
    // a page it opens is walked in the same way, as deep as `deepest`. A
    // page seen already in the same state is not walked again.
    void walk(const std::string &where, const Make &make, const std::vector<Step> &steps)
    {
        if (!m_walked.insert(state()).second)
            return;
        checkMenu(where);
        for (bool toolbar : {false, true}) {
            for (int index = 0;; ++index) {
                const size_t pageDepth = TextsFit::pageDepth(steps);
                if (depth() != pageDepth && !open(make, steps))
                    return;
                const std::vector<MenuButton *> buttons = toolbar ? toolbarButtons() : fieldButtons();
                if (index >= int(buttons.size()))
                    break;
                MenuButton *button = buttons[size_t(index)];
                const std::string pressed = where + " / " + (toolbar ? "toolbar " : "") + "\""
                                            + oneLine(button->m_text) + "\"";
                tapWidget(button);
                std::vector<Step> next = steps;
                next.push_back(Step{toolbar, index});
                if (depth() == pageDepth) {
                    checkMenu(pressed);
                    // A toolbar button may switch the page's fields (a tab).
                    if (toolbar)
                        walk(pressed, make, next);
                } else if (depth() > pageDepth) {
                    if (next.size() <= deepest)
                        walk(pressed, make, next);
                    else
                        checkMenu(pressed);
                    returnTo(pageDepth);
                }
            }
        }
    }
    // The walk from a page of its own.
    void walkFrom(const std::string &where, const Make &make)
    {
        if (open(make, {}))
            walk(where, make, {});
        else
            m_faults.emplace("not shown", where);
    }
    static std::string oneLine(const QString &text)
    {
        QString line = text;
        return line.replace(QLatin1Char('\n'), QLatin1Char(' ')).toStdString();
    }
    static std::string texts(const std::vector<MenuButton *> &buttons)
    {
        std::string joined;
        for (MenuButton *button : buttons)
            joined += button->m_text.toStdString() + "|";
        return joined;
    }

    // ---- the measuring screen's key bars

    // The bar at its place on the measuring screen, with the actions, page
    // after page.
    void checkKeyBar(const std::string &where, const QRect &place, const std::vector<std::shared_ptr<Action>> &actions,
                     bool mainBar)
    {
        // The focused view's keys, as many as an instrument view has.
        m_host.m_keySlots = mainBar ? 0 : controlbarSlots;
        const std::unique_ptr<Controlbar> bar(
            new Controlbar(place.x(), place.y(), place.width(), place.height(), nullptr));
        if (mainBar) {
            bar->addMainActions();
        } else {
            bar->resetActions();
            for (const std::shared_ptr<Action> &action : actions)
                bar->m_actions.push_back(action);
        }
        bar->update();
        std::set<std::string> pages;
        for (int page = 0; page < 10; ++page) {
            std::string keys;
            for (Button *key : findWidgets<Button>(bar.get()))
                keys += oneLine(key->m_text) + "|";
            if (!pages.insert(keys).second)
                break;
            check(where + ", keys " + keys, bar.get());
            bar->onMore();
        }
        m_host.m_keySlots = 0;
    }

    std::unique_ptr<GermanLanguage> m_german;
    std::optional<ScreenOfFrame> m_screen;
    std::map<std::string, std::string> m_faults;
    std::set<std::string> m_walked;
};

} // namespace

TEST_P(TextsFit, OnEveryPageOfTheMenu)
{
    storeGroupPresets();
    const auto mix = [] { configManager.load(QStringLiteral("MIX")); };
    walkFrom("main menu", [mix] {
        mix();
        return new MainMenu;
    });
    walkFrom("preset editor", [mix] {
        mix();
        return new PresetMenu;
    });
    walkFrom("preset editor, one group", [] {
        configManager.load(QStringLiteral("ONE"));
        return new PresetMenu;
    });
    walkFrom("audio group", [this, mix] {
        mix();
        return new AudioGroupMenu(firstGroup<AudioGroup>());
    });
    walkFrom("non-audio group", [this, mix] {
        mix();
        return new NonAudioGroupMenu(firstGroup<NonAudioGroup>());
    });
    EXPECT_TRUE(everyTextFits());
}

// Every list of presets shows each name whole, the longest a unit keeps
// (fifteen characters) in the widest letters: the preset management's,
// the Load Preset key's and the stick's import and export lists, with a few
// presets beside short ones and with the folder full of such names.
TEST_P(TextsFit, OnEveryPresetList)
{
    m_device->mountStick();
    const std::string stick = mappedPath(ConfigManager::getExternalPresetPath()).toStdString();
    std::filesystem::create_directories(stick);
    for (const char *name : presetNames)
        std::ofstream(stick + name + ".XML") << "<Config/>";
    struct Mode
    {
        const char *name;
        PresetsMenu::Mode mode;
    };
    const Mode modes[] = {{"preset management", PresetsMenu::Manage},
                          {"Load Preset", PresetsMenu::Load},
                          {"Import Preset", PresetsMenu::Import},
                          {"Export Preset", PresetsMenu::Export}};
    // Files of the device's preset folder that only name the presets: a
    // list reads no more of them.
    const std::string presets = mappedPath(configManager.getPresetPath(-1)).toStdString();
    std::filesystem::create_directories(presets);
    const auto store = [&presets](const std::string &name) { std::ofstream(presets + name + ".XML") << "<Config/>"; };
    for (const char *name : presetNames)
        store(name);
    for (const bool full : {false, true}) {
        // The folder holds at most 32 presets: the widest fifteen letters,
        // the last five making each name its own.
        for (int i = 0; full && configManager.getPresetNames(true, -1).size() < 32; ++i) {
            std::string name = "WMWMWMWMWM";
            for (int bit = 4; bit >= 0; --bit)
                name += (i >> bit) & 1 ? 'W' : 'M';
            store(name);
        }
        ASSERT_EQ(configManager.getPresetNames(true, -1).size(), full ? 32 : 3);
        for (const Mode &mode : modes) {
            const std::string where = std::string(mode.name) + (full ? ", full" : "");
            if (open([&mode] { return new PresetsMenu(mode.mode); }, {}))
                check(where, menuFrame->m_menuWindow);
            else
                m_faults.emplace("not shown", where);
        }
    }
    EXPECT_TRUE(everyTextFits());
}

// Every instrument a group offers, in a group of each kind: its page and
// what it opens, and its keys on the measuring screen's bar, page by page,
// beside the main bar.
TEST_P(TextsFit, OnEveryInstrumentsPageAndKeys)
{
    const QStringList presets = storeInstrumentPresets();
    const ControlbarPlaces places = controlbarPlaces(GetParam().width, GetParam().height, portrait());
    checkKeyBar("main bar", places.main, {}, true);
    std::set<std::string> classes;
    for (const QString &preset : presets) {
        for (size_t index = 0; Instrument *instrument = instrumentOf(preset, index); ++index) {
            const std::string name = instrument->getClassName().toStdString();
            classes.insert(name);
            checkKeyBar(name, places.actions, instrument->getCurrentControlbarActions(), false);
            walkFrom(name, [preset, index] { return instrumentOf(preset, index)->createMenu(); });
        }
    }
    // The classes no group page offers, which presets may hold.
    std::vector<PageCase> others(std::begin(instrumentMenuPageCases), std::end(instrumentMenuPageCases));
    // The measuring screen's own information instrument.
    others.push_back({"infoinstrument", nullptr, nullptr, nullptr, "InfoInstrument", nullptr, nullptr, {}});
    for (const PageCase &page : others) {
        if (classes.count(page.className))
            continue;
        classes.insert(page.className);
        ::testing::internal::CaptureStdout();
        configManager.deleteInstrumentGroups();
        InstrumentGroup *group = nullptr;
        if (page.domain) {
            group = addAudioGroup(page.domain, page.mode, page.standard, {});
        } else {
            group = new NonAudioGroup;
            configManager.addInstrumentGroup(group);
        }
        std::unique_ptr<Instrument> made(page.make ? page.make(group) : group->createInstrument(page.className));
        ::testing::internal::GetCapturedStdout();
        ASSERT_NE(made, nullptr) << page.className;
        Instrument *instrument = made.get();
        checkKeyBar(page.className, places.actions, instrument->getCurrentControlbarActions(), false);
        walkFrom(page.className, [instrument] { return instrument->createMenu(); });
        menuFrame->discardMenuScreens();
    }
    std::string named;
    for (const std::string &name : classes)
        named += name + " ";
    EXPECT_EQ(classes.size(), 22u) << named;
    EXPECT_TRUE(everyTextFits());
}

// One suite a look, so that ctest runs the four looks as four tests, side by
// side and each well within its time limit on a busy machine.
namespace {

std::string textsFitLookName(const ::testing::TestParamInfo<Look> &info)
{
    return std::string(info.param.name);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(EnglishLandscape, TextsFit, ::testing::Values(looks[0]), textsFitLookName);
INSTANTIATE_TEST_SUITE_P(EnglishPortrait, TextsFit, ::testing::Values(looks[1]), textsFitLookName);
INSTANTIATE_TEST_SUITE_P(GermanLandscape, TextsFit, ::testing::Values(looks[2]), textsFitLookName);
INSTANTIATE_TEST_SUITE_P(GermanPortrait, TextsFit, ::testing::Values(looks[3]), textsFitLookName);
