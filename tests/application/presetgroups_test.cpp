#include "support/anonymousboardhost.h"
#include "support/hardwarefixture.h"

#include "application/initalldefines.h"
#include "application/layerconnections.h"
#include "config/channelmode/channelmoderegistry.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/groupinstrumentfactory.h"
#include "config/instrumentgroup/groupinstruments.h"
#include "config/loudnesstype/loudnesstype.h"
#include "dsp/dsp.h"
#include "dsp/dspcommand.h"
#include "dsp/dspcontroller.h"
#include "dsp/dspinputchannel.h"
#include "dsp/dspprograms.h"
#include "dsp/ppmdsp.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/board/domain.h"
#include "platform/simboard/simspidsp.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// The instruments a group holds in this test: opaque records of a class name,
// enough for a group to count them, save them by name and make them again.
// The instrument model answers these in the program.
struct RecordedInstrument
{
    QString className;
};

// One object answers both the instrument queries and the factory calls. Every Instrument pointer
// it hands out is really a heap RecordedInstrument, and every method casts back through record(),
// so an Instrument passed in must have come from make().
class RecordedInstruments : public GroupInstruments, public GroupInstrumentFactory
{
public:
    static RecordedInstrument *record(const Instrument *instrument)
    {
        return reinterpret_cast<RecordedInstrument *>(const_cast<Instrument *>(instrument));
    }
    Instrument *make(const QString &className) const
    {
        // Allocates a record and hands it out under the Instrument type; destroy() is the matching
        // release.
        return reinterpret_cast<Instrument *>(new RecordedInstrument{className});
    }

    QString getClassName(const Instrument *instrument) const override { return record(instrument)->className; }
    void save(Instrument *, ConfigXmlNode *) const override {}
    void load(Instrument *, ConfigXmlNode *) const override {}
    // Deletes through the RecordedInstrument type, which is the type make() allocated.
    void destroy(Instrument *instrument) const override { delete record(instrument); }
    void startDspConfig(Instrument *) const override {}
    bool isIntegratedNeeded(const Instrument *) const override { return false; }
    bool isLraNeeded(const Instrument *) const override { return false; }
    bool isMaxNeeded(const Instrument *) const override { return false; }
    bool isVisible(const Instrument *) const override { return true; }
    bool isRadarInstrument(const Instrument *) const override { return false; }
    bool isLoudnessInstrument(const Instrument *) const override { return false; }
    void startLoudness(Instrument *) const override {}
    void stopLoudness(Instrument *) const override {}
    void resetLoudness(Instrument *) const override {}
    PresetInstrument *presetInstrument(Instrument *) const override { return nullptr; }
    DspInstrument *dspInstrument(Instrument *) const override { return nullptr; }
    bool isLtcTimecodeReader(const Instrument *) const override { return false; }

    // Only audio groups get instruments here: every class is allowed and created in an audio
    // group, while a non-audio group gets null and a refusal for every class.
    Instrument *createByType(const QString &className, AudioGroup *) const override { return make(className); }
    Instrument *createByType(const QString &, NonAudioGroup *) const override { return nullptr; }
    bool isAllowed(const QString &, const AudioGroup *, const LoudnessType *) const override { return true; }
    bool isAllowed(const QString &, const NonAudioGroup *) const override { return false; }
};

// The loudness processor's program as far as the controller needs one: a
// core to occupy. Its own set-up of a group is recorded.
class RecordingProgram : public Dsp
{
public:
    // Takes whatever chip and core the controller assigns, with a one-row command table.
    RecordingProgram(int chip, int core) : Dsp("TEST.PBL", chip, core, rows(), 1) {}
    static DspCommand *rows()
    {
        // Static, so the table stays valid for every program that is given its address.
        static DspCommand table[1] = {{0, "Keepalive", 0, 4}};
        return table;
    }
    void initTasklist() override {}
    const char *getClassName() const override { return "RecordingProgram"; }
};

class RecordingPrograms : public DspPrograms
{
public:
    // Every program kind becomes the same recording program at the requested chip and core.
    Dsp *create(Program, int chip, int core) override { return new RecordingProgram(chip, core); }
    bool setupAudioGroup(Dsp *, DspAudioGroup *group) override
    {
        // Records groups in the order the controller sets them up; the test compares this list
        // with the loaded groups.
        groups.push_back(group);
        return true;
    }
    bool setup(Setup, Dsp *, DspInstrument *) override { return true; }
    bool isSsaMcPossible(Dsp *) override { return true; }

    // Holds pointers only, since the groups belong to the preset manager; nothing in the fixture
    // clears this list between loads.
    std::vector<DspAudioGroup *> groups;
};

// A unit as start-up leaves it: the standard mainboard's board controller
// (domains "analog" and the AES3 domain "digital"), the layers connected,
// the tables built; the instruments and the processor programs, which other
// subsystems provide, as records.
class PresetGroupsTest : public HardwareFixture
{
protected:
    void SetUp() override
    {
        HardwareFixture::SetUp();
        // After a fatal failure in the base set-up there is no board to open, so nothing else is
        // installed.
        if (HasFatalFailure())
            return;
        openBoard(0);
        // Drops domains left by an earlier test before init() builds board 0's domains; init()
        // prints to the console, so its output is captured.
        boardControllerInstance.clear();
        captureStdout([] { boardControllerInstance.init(); });
        GlobalConfigHost::install(&m_host);
        connectLayers();
        initAllDefines();
        GroupInstruments::install(&m_instruments);
        GroupInstrumentFactory::install(&m_instruments);
        DspPrograms::install(&m_programs);
    }
    void TearDown() override
    {
        captureStdout([] { configManager.deleteInstrumentGroups(); });
        GroupInstruments::install(nullptr);
        GroupInstrumentFactory::install(nullptr);
        DspPrograms::install(nullptr);
        GlobalConfigHost::install(nullptr);
        boardControllerInstance.clear();
        HardwareFixture::TearDown();
    }

    // Builds a group on the named domain, mode and loudness standard, gives it one programme-meter
    // record and hands it to the preset manager.
    AudioGroup *addGroup(const char *domain, const char *mode, const char *standard)
    {
        auto *group = new AudioGroup;
        group->setDomain(boardControllerInstance.getDomainByName(domain));
        group->setChannelMode(channelModeRegistry().getChannelModeByName(mode));
        // The loudness type is created for this group, and the test later expects getGroup() to
        // return the group.
        group->setLoudnessType(createLoudnessType(standard, group));
        group->addInstrument(m_instruments.make("ProgramMeterInstrument"));
        configManager.addInstrumentGroup(group);
        return group;
    }

    // Casts every preset group but keeps nulls, so the test can check that no loaded group is of
    // another kind.
    static std::vector<AudioGroup *> audioGroups()
    {
        std::vector<AudioGroup *> groups;
        for (PresetGroup *group : configManager.instrumentGroups())
            groups.push_back(dynamic_cast<AudioGroup *>(group));
        return groups;
    }

    // Loads preset text from memory through a QBuffer and returns the manager's success flag;
    // console output is captured.
    bool load(const QByteArray &text)
    {
        QBuffer buffer;
        buffer.setData(text);
        bool loaded = false;
        captureStdout([&] { loaded = configManager.loadFile(&buffer); });
        return loaded;
    }

    // The simulated SPI device of the fixture's board, through which the processor controller
    // sends its requests.
    SimSpiDsp &spi() { return *board().deviceAs<SimSpiDsp>("/dev/spi"); }

    AnonymousBoardHost m_host;
    RecordedInstruments m_instruments;
    RecordingPrograms m_programs;
};

TEST_F(PresetGroupsTest, APresetBecomesAudioGroupsThatTheProcessorsServe)
{
    AudioGroup *analog = addGroup("analog", "stereo", "EBU");
    analog->setName("ANALOG");
    // A level that the reloaded group must carry, checked after the reload.
    analog->DbFor0dbfs.value = 18.0f;
    AudioGroup *aes = addGroup("digital", "5.1", "ITU_BS_1771");
    aes->setName("AES");
    // The label on channel index 2, checked after the reload.
    aes->setUserChannelLabel(2, "Centre");
    // This text is both the input of the load below and the reference for the byte-for-byte
    // comparison.
    const QByteArray saved = configManager.presetText();
    // The board's domains with their channel counts, and each group's
    // domain, mode and standard by name.
    for (const char *part : {"<Domains>", "<analog>", "<OutputRouting>", "<Domain>analog</Domain>",
                             "<Domain>digital</Domain>", "<ChannelMode>5.1</ChannelMode>", "<Name>EBU</Name>",
                             "<Name>ITU_BS_1771</Name>"})
        EXPECT_TRUE(saved.contains(part)) << part;

    ASSERT_TRUE(load(saved));
    const std::vector<AudioGroup *> groups = audioGroups();
    ASSERT_EQ(groups.size(), 2u);
    // A null here means a group came back as something other than an audio group.
    ASSERT_TRUE(groups[0] && groups[1]) << "both groups are audio groups";
    // The old pointer is only compared, never dereferenced, because the loaded groups are separate
    // objects.
    EXPECT_NE(groups[0], analog) << "the loaded groups are new ones";

    // Domains, modes and loudness types are the real objects again.
    struct Expected
    {
        const char *name;
        const char *domain;
        const char *mode;
        const char *standard;
        int channels;
        bool digital;
    };
    // Rows follow the save order: stereo gives 2 channels and 5.1 gives 6, and only the group on
    // the digital domain is digital.
    const Expected expected[] = {
        {"ANALOG", "analog", "stereo", "EBU", 2, false},
        {"AES", "digital", "5.1", "ITU_BS_1771", 6, true},
    };
    for (size_t i = 0; i < groups.size(); ++i) {
        const AudioGroup *group = groups[i];
        const Expected &e = expected[i];
        EXPECT_EQ(group->name.getValue(), e.name);
        EXPECT_EQ(group->getDomain(), boardControllerInstance.getDomainByName(e.domain)) << e.name;
        EXPECT_EQ(group->getChannelMode(), channelModeRegistry().getChannelModeByName(e.mode)) << e.name;
        ASSERT_NE(group->getLoudnessType(), nullptr) << e.name;
        EXPECT_EQ(group->getLoudnessType()->name.getValue(), e.standard);
        EXPECT_EQ(group->getLoudnessType()->getGroup(), group) << "the type answers for its own group";
        // One weighting per channel, so 6 for the 5.1 group.
        EXPECT_EQ(group->getLoudnessType()->ChannelWeightings.size(), size_t(e.channels)) << e.name;
        EXPECT_EQ(group->getChannelCount(), e.channels);
        EXPECT_EQ(group->isDigital(), e.digital);
        EXPECT_EQ(group->getInstruments().size(), 1u);
    }
    EXPECT_FLOAT_EQ(groups[0]->DbFor0dbfs.value, 18.0f);
    EXPECT_EQ(groups[1]->getUserChannelLabel(2), "Centre");

    // Saved again, the preset is the same text, byte for byte.
    EXPECT_EQ(configManager.presetText(), saved);

    // The processor controller takes the groups from the preset manager:
    // after its reset of the cores over /dev/spi, both groups share the
    // programme-meter processor, each channel routed from its domain input.
    spi().clearRecords();
    // Builds the processor assignment for all current groups; the SPI record was cleared just
    // before, so the requests below come from this call alone.
    captureStdout([] { dspControllerInstance().createInstrumentsForResourceTest(); });
    const std::vector<unsigned long> requests = spi().requestNumbers();
    // Both requests are looked up by number anywhere in the recorded list; their order is not
    // checked.
    EXPECT_NE(std::find(requests.begin(), requests.end(), 1109ul), requests.end()) << "task lists stopped";
    EXPECT_NE(std::find(requests.begin(), requests.end(), 1101ul), requests.end()) << "cores reset";
    PpmDsp *ppm = dspControllerInstance().currentPpmDsp();
    ASSERT_NE(ppm, nullptr);
    // Input channels are numbered in one sequence across the groups: the stereo group takes 0 and
    // 1, and the 5.1 group takes 2 to 7.
    int nextInput = 0;
    for (AudioGroup *group : groups) {
        EXPECT_EQ(group->ppmDsp(), ppm);
        ASSERT_EQ(group->m_ppmInputChannels.size(), group->getChannelCount());
        ASSERT_EQ(group->m_ppmOutputData.size(), group->getChannelCount());
        for (int channel = 0; channel < group->getChannelCount(); ++channel) {
            const DspInputChannel *input = group->m_ppmInputChannels.at(channel);
            EXPECT_EQ(input->processor(), ppm);
            // Each channel's source is the domain's FPGA input with the same index.
            EXPECT_EQ(input->source(), group->getDomain()->getFpgaInput(channel));
            EXPECT_EQ(input->channel(), nextInput++);
        }
    }
    EXPECT_EQ(m_programs.groups, (std::vector<DspAudioGroup *>{groups[0], groups[1]}));

    // A new preset load resets the controller before the groups go.
    ASSERT_TRUE(load(saved));
    EXPECT_EQ(dspControllerInstance().currentPpmDsp(), nullptr);
    EXPECT_TRUE(dspControllerInstance().outputData().empty());
}

} // namespace
