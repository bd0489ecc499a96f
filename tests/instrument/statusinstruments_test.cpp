/*
 * Checks the status-type instruments (AES/EBU status, info, timecode reader, SDI interface, global
 * keyboard, clock, ITU chart recorder, hardware status, message box): which ones the factory
 * builds by class name, when they are offered, their labels and minimum sizes, their key pages and
 * key callbacks, and preset save and load. Each test gets a fresh InstrumentWorld and a
 * RecordingScreen, which installs itself as the screen services so the counts and preset names
 * that key callbacks ask for can be asserted. Keys are driven through press(), and only after
 * initActionCallbacks has wired their events. TearDown puts back the global board type and debug
 * flag that some tests change.
 */
#include "instrumentworld.h"

#include "support/filetext.h"
#include "support/tempfolder.h"

#include "config/globalconfig.h"
#include "config/loudnesstype/loudnesstype.h"
#include "datamodel/configxmlnode.h"
#include "hardware/mainboard.h"
#include "instrument/aesebustatusinstrument.h"
#include "instrument/clockinstrument.h"
#include "instrument/globalkeyboardinstrument.h"
#include "instrument/hardwarestatusinstrument.h"
#include "instrument/infoinstrument.h"
#include "instrument/instrumentscreenservices.h"
#include "instrument/ituchartrecorderinstrument.h"
#include "instrument/messageboxinstrument.h"
#include "instrument/sdiinterfaceinstrument.h"
#include "instrument/timecodereaderinstrument.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Collects each action's m_name in order, so a whole key list can be compared with one
// QStringList; an empty vector gives an empty list.
QStringList actionNames(const std::vector<ActionPtr> &actions)
{
    QStringList names;
    for (const ActionPtr &action : actions)
        names << action->m_name.getValue();
    return names;
}

// Records what the key callbacks ask of the screen.
class RecordingScreen : public InstrumentScreenServices
{
public:
    // Installing in the constructor and clearing in the destructor ties the recorder's
    // installation to the fixture's lifetime, so a later test never reaches a destroyed recorder.
    RecordingScreen() { install(this); }
    ~RecordingScreen() { install(nullptr); }
    void updateControlbar() override { ++controlbarUpdates; }
    void recallPreset(const QString &name) override { recalled << name; }
    void resetActionIndex() override {}
    void repaintAll() override {}
    // Counts updateControlbar calls; recalled keeps the preset names in call order, duplicates
    // included.
    int controlbarUpdates = 0;
    QStringList recalled;
};

// Runs every event of an action's pressed list, as the frame loop would.
void press(const ActionPtr &action)
{
    // Only the pressed list runs; released events are left alone, so a test sees only what
    // pressing a key does.
    for (const EventPtr &event : action->m_pressed.m_events)
        event->process();
}

class StatusInstrumentsTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Some tests set mainboardType to 7 and turn AppDebug on, and both are globals, so both
        // are put back to 0 and false after every test.
        mainboardType = 0;
        globalConfig.AppDebug.setValue(false);
    }

    InstrumentWorld world;
    RecordingScreen screen;
};

} // namespace

// Five classes are built by name and report that same class name; the AES status instrument goes
// through the audio-group overload and the rest through a null NonAudioGroup.
TEST_F(StatusInstrumentsTest, FactoriesMakeTheStatusClassesTheTablesName)
{
    GroupRecord *record = world.addGroup();
    struct Row
    {
        const char *name;
        bool audio;
    };
    // audio picks the createByType overload for each class, since the overload is chosen by the
    // static type of the group argument.
    const Row rows[] = {{"AesEbuStatusInstrument", true},
                        {"InfoInstrument", false},
                        {"TimecodeReaderInstrument", false},
                        {"SdiInterfaceInstrument", false},
                        {"GlobalKeyboardInstrument", false}};
    for (const Row &row : rows) {
        std::unique_ptr<Instrument> made(
            row.audio ? Instrument::createByType(row.name, InstrumentWorld::audioGroup(record))
                      : Instrument::createByType(row.name, static_cast<NonAudioGroup *>(nullptr)));
        ASSERT_TRUE(made) << row.name;
        EXPECT_EQ(made->getClassName(), row.name);
    }
    for (const char *name : {"ClockInstrument", "ItuChartrecorderInstrument",
                             "HardwareStatusInstrument", "MessageBoxInstrument"}) {
        // These four classes are never built by name, whichever overload is used; both calls must
        // return nullptr.
        EXPECT_EQ(Instrument::createByType(name, InstrumentWorld::audioGroup(record)), nullptr);
        EXPECT_EQ(Instrument::createByType(name, static_cast<NonAudioGroup *>(nullptr)), nullptr);
    }
}

TEST_F(StatusInstrumentsTest, OfferTestsFollowBoardDebugAndDomain)
{
    // Groups from addGroup are used here as digital without any change, so only the second record
    // is switched to analog.
    GroupRecord *digital = world.addGroup();
    GroupRecord *analog = world.addGroup();
    analog->digital = false;
    // The AES status page is offered only for a digital audio group; an analog group and a null
    // group are both refused.
    EXPECT_TRUE(AesEbuStatusInstrument::isAllowed(InstrumentWorld::audioGroup(digital), nullptr));
    EXPECT_FALSE(AesEbuStatusInstrument::isAllowed(InstrumentWorld::audioGroup(analog), nullptr));
    EXPECT_FALSE(AesEbuStatusInstrument::isAllowed(nullptr, nullptr));
    EXPECT_FALSE(InfoInstrument::isAllowed(nullptr));
    EXPECT_TRUE(GlobalKeyboardInstrument::isAllowed(nullptr));
    EXPECT_FALSE(SdiInterfaceInstrument::isAllowed(nullptr));
    EXPECT_FALSE(TimecodeReaderInstrument::isAllowed(nullptr));
    EXPECT_FALSE(MessageBoxInstrument::isAllowed(nullptr));
    // Board type and debug flag are set together, so these checks do not show which of the two
    // each class depends on; the ITU chart recorder stays refused even then.
    mainboardType = 7;
    globalConfig.AppDebug.setValue(true);
    EXPECT_TRUE(SdiInterfaceInstrument::isAllowed(nullptr));
    EXPECT_TRUE(TimecodeReaderInstrument::isAllowed(nullptr));
    EXPECT_TRUE(MessageBoxInstrument::isAllowed(nullptr));
    EXPECT_FALSE(ItuChartrecorderInstrument::isAllowed(nullptr, nullptr));
}

TEST_F(StatusInstrumentsTest, NamesAndSizesOfEveryClass)
{
    struct Row
    {
        std::unique_ptr<Instrument> instrument;
        const char *label;
        int width;
        int height;
    };
    // Every instrument is built with a null group, so its label and minimum size must not depend
    // on having one.
    Row rows[] = {
        {std::make_unique<AesEbuStatusInstrument>(nullptr), "AES Status", 370, 132},
        {std::make_unique<SdiInterfaceInstrument>(nullptr), "SDI Interface", 201, 162},
        {std::make_unique<InfoInstrument>(nullptr), "Info", 100, 50},
        {std::make_unique<HardwareStatusInstrument>(nullptr), "Hardware Status", 256, 170},
        {std::make_unique<MessageBoxInstrument>(nullptr), "Message Box", 300, 100},
        {std::make_unique<GlobalKeyboardInstrument>(nullptr), "Global Keyboard", 30, 30},
        {std::make_unique<TimecodeReaderInstrument>(nullptr), "Timecode Reader", 100, 50},
        {std::make_unique<ClockInstrument>(nullptr), "Clock", 100, 50},
        {std::make_unique<ItuChartrecorderInstrument>(nullptr), "ITU Chartrecorder", 200, 100},
    };
    for (Row &row : rows) {
        EXPECT_EQ(row.instrument->getLabel(), row.label);
        EXPECT_EQ(row.instrument->getMinPixelWidth(), row.width) << row.label;
        EXPECT_EQ(row.instrument->getMinPixelHeight(), row.height) << row.label;
    }
    // Indices follow the table: 8 is the ITU chart recorder, which has no menu; 2 is Info and 0 is
    // AES Status.
    EXPECT_EQ(rows[8].instrument->createMenu(), nullptr);
    EXPECT_TRUE(rows[2].instrument->isInfoInstrument());
    EXPECT_FALSE(rows[0].instrument->isInfoInstrument());
}

TEST_F(StatusInstrumentsTest, AesStatusPagesKeysAndChannelStepping)
{
    GroupRecord *record = world.addGroup();
    // Three labels give three channels, so stepping back from channel 0 wraps to channel 2.
    record->labels = QStringList{"L", "R", "C"};
    AesEbuStatusInstrument aes(InstrumentWorld::audioGroup(record));
    EXPECT_EQ(aes.getMode(), AesEbuStatusModeCommon);
    EXPECT_EQ(aes.getCurrentChannel(), 0);
    EXPECT_EQ(aes.getActiveBits(), 0);
    // Eight actions in all, but the Common page shows only the first four as page keys.
    EXPECT_EQ(actionNames(aes.getAllActions()),
              QStringList({"ChannelStatus", "ChannelBinary", "Common", "Audio", "Active", "Data",
                           "NextChannel", "PrevChannel"}));
    EXPECT_EQ(actionNames(aes.getCurrentControlbarActions()),
              QStringList({"ChannelStatus", "ChannelBinary", "Common", "Audio"}));
    EXPECT_EQ(aes.getAllActions()[0]->m_label.getValue(), "Channel\nStatus");
    // Callbacks are wired before the key list is copied, so each press reaches the instrument.
    aes.initActionCallbacks();
    const std::vector<ActionPtr> keys = aes.getAllActions();
    // keys[3] is Audio: the page becomes Audio and the bar gains Active and Data; keys[4] then
    // sets the active bits from 0 to 1.
    press(keys[3]);
    EXPECT_EQ(aes.getMode(), AesEbuStatusModeAudio);
    EXPECT_EQ(actionNames(aes.getCurrentControlbarActions()),
              QStringList({"ChannelStatus", "ChannelBinary", "Common", "Audio", "Active", "Data"}));
    press(keys[4]);
    EXPECT_EQ(aes.getActiveBits(), 1);
    // On the Channel Status page the two keys after the four page keys are the channel steppers.
    press(keys[0]);
    EXPECT_EQ(actionNames(aes.getCurrentControlbarActions()).mid(4),
              QStringList({"NextChannel", "PrevChannel"}));
    press(keys[7]); // from channel 0 to the last
    EXPECT_EQ(aes.getCurrentChannel(), 2);
    press(keys[6]); // from the last to channel 0
    EXPECT_EQ(aes.getCurrentChannel(), 0);
    press(keys[6]);
    EXPECT_EQ(aes.getCurrentChannel(), 1);
    // Six presses asked for six control bar updates, one for each press.
    EXPECT_EQ(screen.controlbarUpdates, 6);
    // An unknown page from a preset offers no keys.
    aes.m_mode.setValue(AesEbuStatusMode(9));
    EXPECT_TRUE(aes.getCurrentControlbarActions().empty());
}

TEST_F(StatusInstrumentsTest, AesStatusWithOneOrNoChannelAndWithoutProcessor)
{
    GroupRecord *record = world.addGroup();
    record->labels = QStringList{"M"};
    AesEbuStatusInstrument mono(InstrumentWorld::audioGroup(record));
    // With one channel, next and previous both stay at channel 0.
    mono.onNextChannel();
    EXPECT_EQ(mono.getCurrentChannel(), 0);
    mono.onPrevChannel();
    EXPECT_EQ(mono.getCurrentChannel(), 0);
    // A null group has no channels; stepping back must stay at 0 rather than reach -1.
    AesEbuStatusInstrument none(nullptr);
    none.onPrevChannel(); // never a channel -1
    EXPECT_EQ(none.getCurrentChannel(), 0);
    // No processor attached: no words, no crash.
    EXPECT_FALSE(none.hasPpmDsp());
    // Without a processor the moving bits read 0 for any index, a negative one included.
    EXPECT_EQ(none.getPpmMovingBits(3), 0);
    EXPECT_EQ(none.getPpmMovingBits(-1), 0);
}

TEST_F(StatusInstrumentsTest, AesStatusPageIsSavedAndRestored)
{
    GroupRecord *record = world.addGroup();
    AesEbuStatusInstrument first(InstrumentWorld::audioGroup(record));
    first.onAudio();
    // The root is named after the class, as a preset stores it; the second instrument shares the
    // record, so only the saved mode can change its page.
    std::unique_ptr<ConfigXmlNode> root(ConfigXmlNode::createRoot("AesEbuStatusInstrument"));
    first.save(root.get());
    AesEbuStatusInstrument second(InstrumentWorld::audioGroup(record));
    second.load(root.get());
    EXPECT_EQ(second.getMode(), AesEbuStatusModeAudio);
}

TEST_F(StatusInstrumentsTest, HardwareStatusKeysDependOnTheMainboard)
{
    // Each instrument is built under the board type in force at that moment: 0 gives only the
    // Digital key, 7 gives four SDI group keys as well.
    HardwareStatusInstrument standard(nullptr);
    EXPECT_EQ(actionNames(standard.getAllActions()), QStringList({"Digital"}));
    mainboardType = 7;
    HardwareStatusInstrument sdi(nullptr);
    EXPECT_EQ(actionNames(sdi.getCurrentControlbarActions()),
              QStringList({"Digital", "Grp12", "Grp34", "Grp56", "Grp78"}));
    sdi.initActionCallbacks();
    const std::vector<ActionPtr> keys = sdi.getAllActions();
    EXPECT_EQ(keys[4]->m_label.getValue(), "SDI GRP\nVII/VIII");
    // Offsets per key: Digital 0, Grp12 0, Grp34 8, Grp56 16, Grp78 24.
    const int offsets[] = {0, 0, 8, 16, 24};
    // Pressing from key 4 down to 0 changes the state on every press; the last step, Grp12 to
    // Digital, keeps offset 0 and differs only in isSdiSelected.
    for (int i = 4; i >= 0; --i) {
        press(keys[size_t(i)]);
        EXPECT_EQ(sdi.isSdiSelected(), i > 0);
        EXPECT_EQ(sdi.getSdiChannelOffset(), offsets[i]);
    }
    // None of these keys asks for a control bar update.
    EXPECT_EQ(screen.controlbarUpdates, 0);
}

TEST_F(StatusInstrumentsTest, MessageBoxAndTimecodeSettings)
{
    MessageBoxInstrument box(nullptr);
    EXPECT_EQ(box.m_sm502Last.maximum, 100);
    EXPECT_EQ(box.m_atmelLast.unit, "ms");
    TimecodeReaderInstrument reader(nullptr);
    EXPECT_EQ(reader.TimecodeType.getValue(), TimecodeTypeLtc);
    EXPECT_EQ(reader.Color.value, 31);
    EXPECT_EQ(reader.DomainIndex.maximum, 32);
    // A domain name that matches no domain gives a null domain rather than some fallback.
    reader.DomainName.setValue("NoSuchDomain");
    EXPECT_EQ(reader.getDomain(), nullptr);
}

// The OEM name comes from the model-number mapping the settings load reads;
// only the "qy" OEM has icons of its own.
TEST_F(StatusInstrumentsTest, InfoIconFollowsTheOemName)
{
    TempFolder folder;
    // Each line maps a model number to an OEM name; both globals are saved first because the test
    // changes them.
    writeFile(folder.path("mapping.txt"), "52736=qy\n12345=Other Brand\n");
    const QHash<QString, QString> unmapped = globalConfig.oemNames;
    const QString model = globalConfig.AppModelNumber.getValue();
    globalConfig.oemNames = GlobalConfig::readOemNames(QString::fromStdString(folder.path("mapping.txt")));
    // 52736 maps to qy and gets the qy-prefixed icon; 12345 maps to another name and 99999 to
    // nothing, and both get the plain icon.
    const struct
    {
        const char *model;
        const char *icon;
    } cases[] = {
        {"52736", "../icons/qy-InfoInstrument.png"},
        {"12345", "../icons/InfoInstrument.png"},
        {"99999", "../icons/InfoInstrument.png"},
    };
    InfoInstrument info(nullptr);
    for (const auto &c : cases) {
        globalConfig.AppModelNumber.setValue(QString::fromLatin1(c.model));
        EXPECT_EQ(info.getIconFilename().toStdString(), c.icon) << c.model;
    }
    // The checks above are EXPECTs, which do not abort, so this restore is always reached.
    globalConfig.AppModelNumber.setValue(model);
    globalConfig.oemNames = unmapped;
}

TEST_F(StatusInstrumentsTest, GlobalKeyboardKeysLinksAndOrientation)
{
    GlobalKeyboardInstrument keyboard(nullptr);
    const std::vector<ActionPtr> keys = keyboard.getAllActions();
    // Ten keys, of which only the first three, START, STOP and RESET, are on the control bar.
    ASSERT_EQ(keys.size(), 10u);
    EXPECT_EQ(actionNames(keyboard.getCurrentControlbarActions()),
              QStringList({"START", "STOP", "RESET"}));
    EXPECT_EQ(keys[9]->m_name.getValue(), "KEY 10");
    // keys[1] is wired to remote pin 3, while keys[5] has no pin.
    EXPECT_EQ(keys[1]->m_remotePin.getValue(), RemotePin3);
    EXPECT_EQ(keys[5]->m_remotePin.getValue(), RemotePinOff);
    // Orientation 2 is vertical, and the icon follows it; setting 1 and then 2 shows the value
    // round-trips to ButtonsOrientationVertical.
    EXPECT_EQ(keyboard.getOrientation(), 2);
    EXPECT_EQ(keyboard.getIconFilename(), "../icons/GlobalKeyboardInstrumentButton_ver.png");
    keyboard.setOrientation(1);
    EXPECT_EQ(keyboard.getOrientation(), 1);
    keyboard.setOrientation(2);
    EXPECT_EQ(keyboard.Orientation.getValue(), ButtonsOrientationVertical);

    // A measuring instrument's action linked to START, another's to nothing.
    GroupRecord *record = world.addGroup();
    AesEbuStatusInstrument linked(InstrumentWorld::audioGroup(record));
    // Action 2 of the AES status instrument is Common; naming it START links it to the keyboard's
    // first key.
    linked.getAllActions()[2]->m_globalActionName.setValue("START");
    // The link is made and both instruments are in the preset list before either wires its
    // callbacks, and the keyboard is wired last.
    world.presetInstruments = {&keyboard, &linked};
    linked.initActionCallbacks();
    keyboard.initActionCallbacks();
    // START gains exactly one member and STOP none; its pressed list then holds two events and its
    // released list one.
    EXPECT_EQ(keyboard.key(0)->m_members.size(), 1u);
    EXPECT_TRUE(keyboard.key(1)->m_members.empty());
    EXPECT_EQ(keys[0]->m_pressed.m_events.size(), 2u);
    EXPECT_EQ(keys[0]->m_released.m_events.size(), 1u);
    // A preset key hands its preset to the screen; an instrument key does not.
    keys[4]->m_keyFunction.setValue(KeyFunctionPreset);
    keys[4]->m_preset.setValue("News");
    // Only key 4 is a preset key. Key 0 is not, and 42 is beyond the ten keys, so neither that
    // call nor the instrument-key call with 42 recalls anything, and exactly "News" is recorded.
    keyboard.onPresetKeyPressed(4);
    keyboard.onPresetKeyPressed(0);
    keyboard.onPresetKeyPressed(42);
    keyboard.onInstrumentKeyPressed(42);
    EXPECT_EQ(screen.recalled, QStringList({"News"}));
}
