#include "support/anonymousboardhost.h"
#include "support/freshglobalconfig.h"
#include "support/hardwarefixture.h"

#include "application/initalldefines.h"
#include "application/layerconnections.h"
#include "config/channelmode/channelmode.h"
#include "config/channelmode/channelmoderegistry.h"
#include "config/configmanager.h"
#include "config/meterscalemanager.h"
#include "config/globalconfig.h"
#include "hardware/bootenvironment.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "datamodel/configxmlnode.h"
#include "dsp/dsp.h"
#include "dsp/dspcontroller.h"
#include "hardware/board/boardcontroller.h"
#include "instrument/instrument.h"
#include "utility/dspvalueformat.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The board's host of the device settings, which saving and loading a preset
// write and reload, over the boot environment of this test's board; the unit
// has no identity, and the preset manager lists its presets.
class UnitHost : public AnonymousBoardHost
{
public:
    BootEnvironment &bootEnvironment() override { return *m_environment; }
    QStringList presetNames() const override { return configManager.getPresetNames(true, -1); }

    std::unique_ptr<BootEnvironment> m_environment;
};

// What a group of the preset is, by names, so that the groups before the
// save and after the load can be compared.
struct GroupSummary
{
    QString type;
    QString mode;
    QString domain;
    QString standard;
    QStringList classes;

    bool operator==(const GroupSummary &other) const
    {
        return type == other.type && mode == other.mode && domain == other.domain && standard == other.standard
            && classes == other.classes;
    }
};

void PrintTo(const GroupSummary &group, std::ostream *out)
{
    *out << group.type.toStdString() << " " << group.mode.toStdString() << " " << group.domain.toStdString() << " "
         << group.standard.toStdString() << " [" << group.classes.join(QLatin1Char(' ')).toStdString() << "]";
}

GroupSummary summary(PresetGroup *presetGroup)
{
    auto *group = dynamic_cast<InstrumentGroup *>(presetGroup);
    if (!group)
        return {};
    GroupSummary result{group->getTypeName(), {}, {}, {}, {}};
    if (auto *audio = dynamic_cast<AudioGroup *>(group)) {
        result.mode = audio->getChannelMode() ? audio->getChannelMode()->name.getValue() : QString();
        result.domain = audio->getDomain() ? audio->getDomain()->name.getValue() : QString();
        result.standard = audio->getLoudnessType() ? audio->getLoudnessType()->name.getValue() : QString();
    }
    for (Instrument *instrument : group->getInstruments())
        result.classes << instrument->getClassName();
    return result;
}

std::string names(const QStringList &list)
{
    return list.join(QLatin1Char(' ')).toStdString();
}

// Where two texts part, with a little of each from there.
std::string firstDifference(const QByteArray &first, const QByteArray &second)
{
    int at = 0;
    while (at < first.size() && at < second.size() && first[at] == second[at])
        ++at;
    const int from = std::max(0, first.lastIndexOf('\n', at - 1) - 200);
    return "at byte " + std::to_string(at) + ":\n" + first.mid(from, at - from + 200).toStdString()
        + "\n---- instead of ----\n" + second.mid(from, at - from + 200).toStdString();
}

std::vector<GroupSummary> presetSummary()
{
    std::vector<GroupSummary> groups;
    for (PresetGroup *group : configManager.instrumentGroups())
        groups.push_back(summary(group));
    return groups;
}

// Classes of the factories' tables that no group of the simulated board can
// hold, because its processors cannot serve one; each with the reason. Empty
// while every class built so far finds a place: a class added to a factory
// that fails here belongs in this list only when its processor test really
// refuses it on every group, with a comment saying which.
const QStringList unplaceableClasses;

// A mainboard of the simulated board: the modes that none of its domains
// has the inputs for, and whether it has analogue inputs.
struct Mainboard
{
    int type;
    const char *name;
    QStringList modesWithoutDomain;
    bool analogInputs;
};

// The standard mainboard's largest domain is the six-channel AES board: it
// has no group of eight channels. The SDI mainboard's SDI input has them;
// its analogue board is an output, so all its groups measure digital audio.
const Mainboard mainboards[] = {
    {0, "Standard", {QStringLiteral("7.1"), QStringLiteral("7.1dd")}, true},
    {7, "Sdi", {}, false},
};

void PrintTo(const Mainboard &mainboard, std::ostream *out)
{
    *out << mainboard.name;
}

// A unit as start-up leaves it, with every layer connected as in the program:
// the mainboard of the parameter with its domains, the shipped meter scales,
// the real groups, instruments and processor programs, the device settings
// saved.
class PresetRoundTripTest : public HardwareFixture, public ::testing::WithParamInterface<Mainboard>
{
protected:
    void SetUp() override
    {
        HardwareFixture::SetUp();
        if (HasFatalFailure())
            return;
        openBoard(GetParam().type);
        std::filesystem::copy(std::string(TEST_SOURCE_DIR) + "/device/app/scale", appPath("scale"),
                              std::filesystem::copy_options::recursive);
        writeFile(root() + "/board/dev/environment", std::string(0x40000, '\0'));
        std::filesystem::create_directories(root() + "/configfs");
        Dsp::setLatestFrame(0);
        if (!dspValueFormat.isInitialized())
            dspValueFormat.init();
        boardControllerInstance.clear();
        captureStdout([] { boardControllerInstance.init(); });
        m_host.m_environment = std::make_unique<BootEnvironment>();
        GlobalConfigHost::install(&m_host);
        connectLayers();
        captureStdout([] {
            // The device settings as start-up makes them (registered once),
            // stored and read back as on a unit that has its settings file.
            initAllDefines();
            registerGlobalConfig();
            globalConfig.load();
            globalConfig.save(false);
            globalConfig.load();
            configManager.init();
            configManager.load(QStringLiteral("DEFAULT"));
            configManager.deleteInstrumentGroups();
        });
    }
    void TearDown() override
    {
        captureStdout([] {
            dspControllerInstance().startConfig();
            configManager.deleteInstrumentGroups();
        });
        GlobalConfigHost::install(nullptr);
        boardControllerInstance.clear();
        Dsp::setLatestFrame(0);
        // The scales and settings this unit read and stored stay with it.
        meterScaleManagerInstance.clear();
        freshGlobalConfig();
        HardwareFixture::TearDown();
    }

    std::vector<AudioGroup *> audioGroups() const
    {
        std::vector<AudioGroup *> groups;
        for (PresetGroup *group : configManager.instrumentGroups()) {
            if (auto *audio = dynamic_cast<AudioGroup *>(group))
                groups.push_back(audio);
        }
        return groups;
    }

    // The group of mode number `index`: the first domain, starting at a
    // different one for each mode so that analog and digital domains both
    // get groups, whose new group offers the mode as the editor would with
    // the preset as it stands. The standards take turns over the groups.
    AudioGroup *addModeGroup(ChannelMode *mode, int index)
    {
        const int domains = boardControllerInstance.getDomainCount();
        const QStringList standards = loudnessTypeNames();
        for (int step = 0; step < domains; ++step) {
            auto group = std::make_unique<AudioGroup>();
            group->setDomain(boardControllerInstance.getDomain((index + step) % domains));
            captureStdout([] { dspControllerInstance().createInstrumentsForResourceTest(); });
            const std::vector<ChannelMode *> modes = group->getPossibleChannelModes();
            if (std::find(modes.begin(), modes.end(), mode) == modes.end())
                continue;
            group->setChannelMode(mode);
            group->setLoudnessType(createLoudnessType(standards.at(index % standards.size()), group.get()));
            AudioGroup *added = group.release();
            configManager.addInstrumentGroup(added);
            return added;
        }
        return nullptr;
    }

    // One audio group for every mode of the registry, all made before any
    // instrument: an empty group occupies no processor, so each mode's group
    // is judged by the domain's inputs as the editor judges a new group.
    // Gives the modes that found no domain.
    QStringList addModeGroups()
    {
        const std::vector<ChannelMode *> modes = channelModeRegistry().getChannelModes();
        QStringList withoutDomain;
        for (size_t index = 0; index < modes.size(); ++index) {
            if (!addModeGroup(modes[index], int(index)))
                withoutDomain << modes[index]->name.getValue();
        }
        return withoutDomain;
    }

    struct Placement
    {
        QStringList built;    // the classes the factories make
        QStringList unplaced; // those that found no group
    };

    // Every class of the factories' tables that this program builds: first
    // each class once, in the first group that offers it, so that classes
    // that exclude each other (a moving-coil meter is the group's programme
    // meter) both find a group; then each class in every further group that
    // offers it, so that the classes' settings are saved for many modes and
    // standards; last the classes no group offers, as stored elements (an
    // instrument added after them would sort them out).
    Placement placeEveryClass(NonAudioGroup *nonAudio)
    {
        const std::vector<AudioGroup *> audio = audioGroups();
        const std::vector<InstrumentGroup *> audioTargets(audio.begin(), audio.end());
        const std::vector<InstrumentGroup *> nonAudioTargets{nonAudio};
        struct Factory
        {
            QStringList classNames;
            const std::vector<InstrumentGroup *> &groups;
        };
        const Factory factories[] = {
            {Instrument::audioInstrumentClassNames(), audioTargets},
            {Instrument::nonAudioInstrumentClassNames(), nonAudioTargets},
        };
        Placement placement;
        for (const Factory &factory : factories) {
            for (const QString &className : factory.classNames) {
                // A class known by name but not built into this program yet
                // makes no instrument.
                if (std::unique_ptr<Instrument>(factory.groups.front()->createInstrument(className)))
                    placement.built << className;
            }
        }
        QStringList offered;
        for (bool firstOnly : {true, false}) {
            for (const Factory &factory : factories) {
                for (const QString &className : factory.classNames) {
                    if (placement.built.contains(className) && placeOffered(className, factory.groups, firstOnly))
                        offered << className;
                }
            }
        }
        for (const Factory &factory : factories) {
            for (const QString &className : factory.classNames) {
                if (placement.built.contains(className) && !offered.contains(className)
                    && !placeAsStored(className, factory.groups))
                    placement.unplaced << className;
            }
        }
        return placement;
    }

    // The class in the first group (firstOnly) or in every group whose own
    // answer (the classes it offers and its processors can still serve)
    // names it; false when none does.
    bool placeOffered(const QString &className, const std::vector<InstrumentGroup *> &groups, bool firstOnly)
    {
        bool placed = false;
        for (InstrumentGroup *group : groups) {
            QStringList possible;
            captureStdout([&] { possible = group->getPossibleInstrumentClassNames(); });
            if (!possible.contains(className))
                continue;
            group->addInstrument(group->createInstrument(className));
            placed = true;
            if (firstOnly)
                break;
        }
        return placed;
    }

    // A class that no group offers (the menus never offer a stored info
    // display, nor the radar and vectorscope instruments) reaches a group
    // only from a stored preset. It goes, as a preset's element, into the
    // first group whose factory makes it and whose processors can serve it,
    // preferring a group whose class test allows it.
    bool placeAsStored(const QString &className, const std::vector<InstrumentGroup *> &groups)
    {
        InstrumentGroup *chosen = nullptr;
        for (InstrumentGroup *group : groups) {
            if (!isMadeAndServed(className, group))
                continue;
            if (!chosen)
                chosen = group;
            if (isAllowedIn(className, group)) {
                chosen = group;
                break;
            }
        }
        if (!chosen)
            return false;
        std::unique_ptr<ConfigXmlNode> element(ConfigXmlNode::createRoot(chosen->getTypeName()));
        chosen->save(element.get());
        ConfigXmlNode *list = element->findChild(QStringLiteral("Instruments"));
        if (!list)
            list = element->addChild(QStringLiteral("Instruments"));
        list->addChild(className);
        chosen->load(element.get());
        return chosen->getInstrumentByClassName(className) != nullptr;
    }

    bool isMadeAndServed(const QString &className, InstrumentGroup *group)
    {
        std::unique_ptr<Instrument> probe(group->createInstrument(className));
        if (!probe)
            return false;
        auto *audio = dynamic_cast<AudioGroup *>(group);
        bool served = true;
        if (audio) {
            captureStdout([&] {
                dspControllerInstance().createInstrumentsForResourceTest();
                served = AudioGroup::isInstrumentPossible(className, audio);
            });
        }
        return served;
    }

    static bool isAllowedIn(const QString &className, InstrumentGroup *group)
    {
        if (auto *audio = dynamic_cast<AudioGroup *>(group))
            return Instrument::isAllowed(className, audio, audio->getLoudnessType());
        if (auto *other = dynamic_cast<NonAudioGroup *>(group))
            return Instrument::isAllowed(className, other);
        return false;
    }

    static QByteArray readPreset(const QString &name)
    {
        QFile file(configManager.getPresetPath(-1) + ConfigManager::getPresetFilename(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    UnitHost m_host;
};

TEST_P(PresetRoundTripTest, APresetWithEveryModeAndInstrumentClassSavesLoadsAndSavesTheSameBytes)
{
    const QStringList modesWithoutDomain = addModeGroups();
    EXPECT_EQ(names(modesWithoutDomain), names(GetParam().modesWithoutDomain));
    const std::vector<AudioGroup *> audio = audioGroups();
    ASSERT_EQ(int(audio.size()), int(channelModeRegistry().getChannelModes().size()) - modesWithoutDomain.size());
    const auto isDigital = [](AudioGroup *group) { return group->isDigital(); };
    EXPECT_TRUE(std::any_of(audio.begin(), audio.end(), isDigital));
    EXPECT_EQ(!std::all_of(audio.begin(), audio.end(), isDigital), GetParam().analogInputs);
    auto *nonAudio = new NonAudioGroup;
    configManager.addInstrumentGroup(nonAudio);

    const Placement placement = placeEveryClass(nonAudio);
    ASSERT_FALSE(placement.built.isEmpty());
    EXPECT_EQ(names(placement.unplaced), names(unplaceableClasses));
    QStringList held;
    for (const GroupSummary &group : presetSummary())
        held << group.classes;
    for (const QString &className : placement.built) {
        if (!unplaceableClasses.contains(className)) {
            EXPECT_TRUE(held.contains(className)) << className.toStdString();
        }
    }

    // Saved, loaded, saved again (under a second name, so that the manager
    // writes although nothing changed): the same bytes, the same groups.
    const std::vector<GroupSummary> before = presetSummary();
    captureStdout([] { configManager.save(QStringLiteral("ROUNDTRIP")); });
    const QByteArray saved = readPreset(QStringLiteral("ROUNDTRIP"));
    ASSERT_FALSE(saved.isEmpty());
    captureStdout([] { configManager.load(QStringLiteral("ROUNDTRIP")); });
    ASSERT_EQ(configManager.loadedPresetName(), QStringLiteral("ROUNDTRIP"));
    EXPECT_EQ(presetSummary(), before);
    for (AudioGroup *group : audioGroups()) {
        const ChannelMode *mode = group->getChannelMode();
        EXPECT_EQ(group->getChannelCount(), mode->hasVariableChannelCount()
                                                ? group->getDomain()->getInputChannelCount()
                                                : mode->getChannelCount());
    }
    EXPECT_FALSE(configManager.isChanged());

    captureStdout([] { configManager.save(QStringLiteral("ROUNDTRIP2")); });
    const QByteArray again = readPreset(QStringLiteral("ROUNDTRIP2"));
    EXPECT_TRUE(again == saved) << firstDifference(saved, again);
}

INSTANTIATE_TEST_SUITE_P(Mainboards, PresetRoundTripTest, ::testing::ValuesIn(mainboards),
                         [](const ::testing::TestParamInfo<Mainboard> &info) { return std::string(info.param.name); });

} // namespace
