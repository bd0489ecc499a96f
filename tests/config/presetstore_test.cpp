// How a preset from elsewhere joins the unit's presets and stays: a file
// taken into the preset folder and made current (the web upload), a test
// preset current under its own name (the serial console), a factory
// preset's changes kept under a new name; and the files the unit refuses,
// each before anything of the shown preset goes.
#include "presetbench.h"

#include "support/sentpreset.h"

#include "config/globalconfig.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <ostream>

namespace {

const QString Factory = QStringLiteral("0_ANALOG_TO_SPDIF");

// What the unit shows and keeps: the current and loaded names and the
// groups.
struct Shown
{
    QString name;
    QString loaded;
    QStringList labels;
    bool operator==(const Shown &other) const
    {
        return name == other.name && loaded == other.loaded && labels == other.labels;
    }
};

void PrintTo(const Shown &shown, std::ostream *out)
{
    *out << shown.name.toStdString() << " (loaded " << shown.loaded.toStdString() << ") ["
         << shown.labels.join(QLatin1Char(',')).toStdString() << "]";
}

} // namespace

class PresetStoreTest : public PresetBench
{
protected:
    void SetUp() override
    {
        PresetBench::SetUp();
        if (HasFatalFailure())
            return;
        QDir().mkpath(path(QStringLiteral("board/home")));
        QDir().mkpath(path(QStringLiteral("app/testpresets")));
    }

    // A preset of groups with these labels, as the manager writes it.
    QByteArray presetOf(const QStringList &labels)
    {
        ConfigManager writer;
        fillGroups(writer, labels);
        return writer.presetText();
    }

    // A preset of the folder, loaded: what the unit shows.
    void show(const QString &name, const QStringList &labels)
    {
        writePreset(name + QStringLiteral(".XML"), presetOf(labels));
        manager->load(name);
        ASSERT_EQ(groupLabels(*manager), labels);
    }

    // A file outside the preset folders, its full path.
    QString writeOutside(const QString &relative, const QByteArray &text)
    {
        QFile file(path(relative));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        return file.fileName();
    }

    Shown shown() { return {manager->getPresetName(), manager->loadedPresetName(), groupLabels(*manager)}; }

    // A preset sent to the unit's web server under `fileName`; "/home" is
    // the board's.
    PresetStore::Outcome send(const QString &fileName, const QByteArray &text)
    {
        return sentPreset(*manager, path(QStringLiteral("board/home")), fileName, text).outcome();
    }
};

// A file cut short, or not one whole element tree (text before or after it
// included), or with a group that lacks what it needs, is refused whole: the shown preset stays, the
// processors are not reset, and the preset list says why.
TEST_F(PresetStoreTest, PresetsThatAreNotWholeAreRefusedBeforeAnythingGoes)
{
    factory.neededElement = QStringLiteral("Label");
    show(QStringLiteral("GOOD"), {"good"});
    const QByteArray whole = presetOf({"one", "two"});
    QByteArray spliced = whole;
    spliced.replace("</Label>", "</Labels>");
    QByteArray unlabelled = whole;
    unlabelled.replace("<Label>two</Label>", "");
    const struct
    {
        const char *name;
        QByteArray text;
        const char *message;
    } cases[] = {
        {"HALF", whole.left(whole.size() / 2), "File corrupted"},
        {"CUT", whole.left(whole.lastIndexOf("</Config>")), "File corrupted"},
        {"SPLICED", spliced, "File corrupted"},
        {"TWICE", whole + whole, "File corrupted"},
        {"TRAILED", whole + "x", "File corrupted"},
        {"UNLABELLED", unlabelled, "Channel mode or domain of group 2 not found"},
        {"LED", "garbage text here " + whole, "File corrupted"},
    };
    const int starts = processors.starts;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QLatin1String(c.name);
        writePreset(name + QStringLiteral(".XML"), c.text);
        startCapture();
        manager->load(name);
        const std::string out = stopCapture();
        EXPECT_NE(out.find(std::string("not loaded: ") + c.message), std::string::npos) << out;
        EXPECT_EQ(shown(), (Shown{"GOOD", "GOOD", {"good"}}));
        EXPECT_EQ(processors.starts, starts);
        EXPECT_EQ(ConfigManager::isCompatible(manager->getPresetFile(name)), QLatin1String(c.message));
    }
    // The whole file loads, with white space after it.
    writePreset(QStringLiteral("WHOLE.XML"), whole + "\n\n");
    manager->load(QStringLiteral("WHOLE"));
    EXPECT_EQ(shown(), (Shown{"WHOLE", "WHOLE", {"one", "two"}}));
}

// A file taken into the preset folder (an upload) is stored, current and
// loaded: the menu's reload and its Cancel read it again, the preset list
// offers it, and a restart starts with it.
TEST_F(PresetStoreTest, AStoredFileIsTheCurrentPresetThroughMenusAndRestarts)
{
    globalConfig.UsePowerOffPreset.setValue(true);
    globalConfig.save(false);
    show(QStringLiteral("OLD"), {"old"});
    const QString stored = manager->getPresetFile(QStringLiteral("UPLOADED"));
    // The list tested the name before its file came, and remembers that.
    EXPECT_EQ(ConfigManager::isCompatible(stored), QLatin1String("File open error"));

    const QByteArray text = presetOf({"uploaded"});
    EXPECT_EQ(manager->storePresetFile(writeOutside(QStringLiteral("board/home/uploaded.xml"), text)).outcome(),
              PresetStore::Outcome::Taken);
    EXPECT_EQ(readPreset(QStringLiteral("UPLOADED.XML")), text);
    EXPECT_EQ(shown(), (Shown{"UPLOADED", "UPLOADED", {"uploaded"}}));
    EXPECT_FALSE(manager->isChanged());
    EXPECT_EQ(ConfigManager::isCompatible(stored), QString());
    EXPECT_TRUE(readFile(QStringLiteral("configfs/global.xml")).contains("<StartupPreset>UPLOADED</StartupPreset>"));

    // Opening the menu reloads the current preset; Cancel reloads the
    // stored state.
    manager->load();
    EXPECT_EQ(shown(), (Shown{"UPLOADED", "UPLOADED", {"uploaded"}}));
    group(*manager, 0)->m_label = QStringLiteral("edited");
    manager->onCancel();
    EXPECT_EQ(shown(), (Shown{"UPLOADED", "UPLOADED", {"uploaded"}}));

    // The program started again.
    globalConfig.load();
    ConfigManager restarted;
    restarted.load();
    EXPECT_EQ(restarted.getPresetName(), QLatin1String("UPLOADED"));
    EXPECT_EQ(groupLabels(restarted), QStringList{"uploaded"});
}

// What the unit does not take is refused with the reason, before anything
// changes: the shown preset, the preset folder and the start preset stay.
TEST_F(PresetStoreTest, RefusedFilesChangeNothingAndSayWhy)
{
    globalConfig.UsePowerOffPreset.setValue(true);
    globalConfig.StartupPreset.setValue(QStringLiteral("OLD"));
    globalConfig.save(false);
    show(QStringLiteral("OLD"), {"old"});
    globalConfig.AppSerialNumber.setValue(QStringLiteral("999"));
    globalConfig.save(false);
    const QByteArray whole = presetOf({"one", "two"});
    QByteArray portrait = whole;
    portrait.replace("<ScreenRotate>2<", "<ScreenRotate>1<");
    QByteArray binary(4096, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char((i * 73 + 41) & 0xFF);
    const struct
    {
        const char *file;
        QByteArray text;
        const char *reason;
    } cases[] = {
        {"nine.xml", presetText(9, 1), "Too many audio groups (at most 8)"},
        {"turned.xml", portrait, "Differing screen rotation"},
        {"large.xml", whole + QByteArray(2 << 20, ' '), "File too large"},
        {"binary.xml", binary, "File corrupted"},
        {"half.xml", whole.left(whole.size() / 2), "File corrupted"},
        {"empty.xml", QByteArray(), "File corrupted"},
        {"DEFAULT.xml", whole, "\"DEFAULT\" cannot be the name of a preset"},
        {"0_analog_to_spdif.xml", whole,
         "0_ANALOG_TO_SPDIF is a factory preset of this unit; send the file under another name"},
        // Longer than a preset name: its first 15 characters, without the
        // blank they end in, are the factory preset's name.
        {"0_auxin_to_aes x.xml", whole,
         "0_AUXIN_TO_AES is a factory preset of this unit; send the file under another name"},
        // The settings files that would name it are Latin-1.
        {"Messung \xe2\x82\xac.xml", whole,
         "the preset name MESSUNG \xe2\x82\xac holds \"\xe2\x82\xac\", which a preset name cannot hold (it holds "
         "Latin-1 characters only); send the file under another name"},
        // U+0100, the first character beyond Latin-1.
        {"\xc4\x80" "bc.xml", whole,
         "the preset name \xc4\x80" "BC holds \"\xc4\x80\", which a preset name cannot hold (it holds Latin-1 "
         "characters only); send the file under another name"},
        // Letters beyond Latin-1 whose capitals are Latin-1 letters ("ı"
        // and "ſ" give "I" and "S"): refused as sent, never upper-cased into
        // another name (INFO).
        {"\xc4\xb1nfo.xml", whole,
         "the preset name \xc4\xb1NFO holds \"\xc4\xb1\", which a preset name cannot hold (it holds Latin-1 "
         "characters only); send the file under another name"},
        {"\xc5\xbftop.xml", whole,
         "the preset name \xc5\xbfTOP holds \"\xc5\xbf\", which a preset name cannot hold (it holds Latin-1 "
         "characters only); send the file under another name"},
        // A character that cannot be seen is named by its code, beyond
        // Latin-1 (a zero-width space) or within it (a soft hyphen).
        {"ab\xe2\x80\x8b" "c.xml", whole,
         "the preset name AB\xe2\x80\x8b" "C holds U+200B, which a preset name cannot hold (it holds Latin-1 "
         "characters only); send the file under another name"},
        {"abc\xc2\xad.xml", whole,
         "the preset name ABC\xc2\xad holds U+00AD, a character that cannot be seen, which a preset name cannot "
         "hold; send the file under another name"},
        // A control character too, which makes the name no file name, even
        // beyond the first 15 characters.
        {"tab\tkey.xml", whole,
         "the preset name TAB\tKEY holds U+0009, a character that cannot be seen, which a preset name cannot hold; "
         "send the file under another name"},
        {"Loudness at the\nevening.xml", whole,
         "the preset name LOUDNESS AT THE\nEVENING holds U+000A, a character that cannot be seen, which a preset name "
         "cannot hold; send the file under another name"},
        // The name sent is sound, its first 15 characters end in a dot.
        {"ABCDEFGHIJKLMN.QRS.xml", whole,
         "a preset name has at most 15 characters, and this file's name cut to 15 gives \"ABCDEFGHIJKLMN.\", which "
         "cannot be the name of a preset; send the file under another name of at most 15 characters"},
    };
    const QStringList files = presetFiles();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const QString file = writeOutside(QStringLiteral("board/home/") + QString::fromUtf8(c.file), c.text);
        const PresetStore::Result result = manager->storePresetFile(file);
        EXPECT_EQ(result.outcome(), PresetStore::Outcome::Refused);
        EXPECT_EQ(result.problem().text().toStdString(), c.reason);
        EXPECT_EQ(shown(), (Shown{"OLD", "OLD", {"old"}}));
        EXPECT_EQ(presetFiles(), files);
        EXPECT_EQ(globalConfig.StartupPreset.getValue(), QLatin1String("OLD"));
    }
}

// A preset whose name only holds a factory preset's is a preset of its own
// on an unnumbered unit: it loads its own file, its changes are saved into
// it, and it is taken when sent (under its first 15 characters, here
// without the factory preset's name).
TEST_F(PresetStoreTest, ANameHoldingAFactoryPresetsIsAPresetOfItsOwn)
{
    globalConfig.AppSerialNumber.setValue(QStringLiteral("999"));
    globalConfig.save(false);
    writeOutside(QStringLiteral("app/bin/0_ANALOG_TO_SPDIF.XML"), presetOf({"analog"}));
    writeOutside(QStringLiteral("app/bin/0_AUXIN_TO_AES.XML"), presetOf({"aux"}));
    for (const char *name : {"X0_ANALOG_TO_SPDIF", "MY0_AUXIN_TO_AES", "0_ANALOG_TO_SPDIF_2"}) {
        SCOPED_TRACE(name);
        show(QLatin1String(name), {"own"});
        EXPECT_FALSE(manager->readsFactoryFile(QLatin1String(name)));
        group(*manager, 0)->m_label = QStringLiteral("changed");
        EXPECT_TRUE(manager->save());
        EXPECT_EQ(shown(), (Shown{name, name, {"changed"}}));
        EXPECT_TRUE(readPreset(QLatin1String(name) + QStringLiteral(".XML")).contains("<Label>changed</Label>"));
    }
    EXPECT_FALSE(presetFiles().contains(QStringLiteral("P-01.XML")));

    const struct
    {
        const char *file;
        const char *kept;
    } sent[] = {{"x0_auxin_to_aes.xml", "X0_AUXIN_TO_AES"}, {"0_analog_to_spdif_mine.xml", "0_ANALOG_TO_SPD"}};
    for (const auto &s : sent) {
        SCOPED_TRACE(s.file);
        const PresetStore::Result result =
            manager->storePresetFile(writeOutside(QStringLiteral("board/home/") + QLatin1String(s.file), presetOf({"sent"})));
        EXPECT_EQ(result.outcome(), PresetStore::Outcome::Taken) << result.problem().text().toStdString();
        EXPECT_EQ(shown(), (Shown{s.kept, s.kept, {"sent"}}));
    }
}

// A sent file the store cannot read back is the unit's failure, not the
// file's: Failed, and nothing is written or loaded.
TEST_F(PresetStoreTest, ASentFileTheStoreCannotReadIsItsOwnFailure)
{
    show(QStringLiteral("OLD"), {"old"});
    QDir().mkpath(path(QStringLiteral("board/home/.folder.xml.unfinished-abc123")));
    const char *const sources[] = {"board/home/.gone.xml.unfinished-abc123",
                                   "board/home/.folder.xml.unfinished-abc123"};
    const QStringList files = presetFiles();
    for (const char *source : sources) {
        SCOPED_TRACE(source);
        const PresetStore::Result result =
            manager->loadTaken(manager->currentStore().take(QStringLiteral("sent.xml"), path(QLatin1String(source))));
        EXPECT_EQ(result.outcome(), PresetStore::Outcome::Failed);
        EXPECT_EQ(result.problem().text(), QLatin1String("the file sent could not be read back"));
        EXPECT_EQ(presetFiles(), files);
        EXPECT_EQ(shown(), (Shown{"OLD", "OLD", {"old"}}));
    }
}

// A test preset from outside the folders is current under its file's name:
// the menu's reload and Cancel read that file again instead of swapping in
// the stored preset, nothing is written until Save, which keeps it in the
// folder. A refused test preset leaves the shown one.
TEST_F(PresetStoreTest, ATestPresetStaysCurrentUnderItsOwnName)
{
    show(QStringLiteral("STORED"), {"stored"});
    const QString test = writeOutside(QStringLiteral("app/testpresets/TEST_X.XML"), presetOf({"test"}));
    EXPECT_TRUE(manager->loadPresetFile(test));
    EXPECT_EQ(shown(), (Shown{"TEST_X", "TEST_X", {"test"}}));
    EXPECT_FALSE(manager->isChanged());
    manager->load();
    EXPECT_EQ(shown(), (Shown{"TEST_X", "TEST_X", {"test"}}));
    group(*manager, 0)->m_label = QStringLiteral("edited");
    EXPECT_TRUE(manager->isChanged());
    manager->onCancel();
    EXPECT_EQ(shown(), (Shown{"TEST_X", "TEST_X", {"test"}}));
    EXPECT_FALSE(presetFiles().contains(QStringLiteral("TEST_X.XML")));

    // Saved, it is a preset of the folder; the stored preset is untouched.
    group(*manager, 0)->m_label = QStringLiteral("edited");
    EXPECT_TRUE(manager->save());
    EXPECT_TRUE(presetFiles().contains(QStringLiteral("TEST_X.XML")));
    EXPECT_TRUE(presetFiles().contains(QStringLiteral("STORED.XML")));
    manager->load();
    EXPECT_EQ(shown(), (Shown{"TEST_X", "TEST_X", {"edited"}}));

    // Another preset, then a test preset cut short.
    manager->load(QStringLiteral("STORED"));
    const QByteArray whole = presetOf({"cut"});
    const QString cut = writeOutside(QStringLiteral("app/testpresets/CUT.XML"), whole.left(whole.size() - 10));
    startCapture();
    EXPECT_FALSE(manager->loadPresetFile(cut));
    EXPECT_NE(stopCapture().find("preset not loaded: File corrupted"), std::string::npos);
    EXPECT_EQ(shown(), (Shown{"STORED", "STORED", {"stored"}}));
    manager->load();
    EXPECT_EQ(shown(), (Shown{"STORED", "STORED", {"stored"}}));
}

// On an unnumbered unit the factory preset is read from its own file; a
// preset-folder file of its name would never be read. Unchanged, nothing is
// written; changed, the changes are saved under the next free name, which
// becomes the current preset, and the factory file stays as shipped.
TEST_F(PresetStoreTest, AFactoryPresetsChangesAreKeptUnderANewName)
{
    globalConfig.AppSerialNumber.setValue(QStringLiteral("999"));
    globalConfig.UsePowerOffPreset.setValue(true);
    globalConfig.save(false);
    const QByteArray shipped = presetOf({"analog"});
    writeOutside(QStringLiteral("app/bin/0_ANALOG_TO_SPDIF.XML"), shipped);
    manager->load(Factory);
    ASSERT_EQ(shown(), (Shown{Factory, Factory, {"analog"}}));
    EXPECT_TRUE(manager->readsFactoryFile(Factory));
    EXPECT_FALSE(manager->isChanged());
    EXPECT_FALSE(manager->save());
    EXPECT_EQ(presetFiles(), QStringList());

    manager->addInstrumentGroup(new RecordGroup(QStringLiteral("AudioGroup")));
    group(*manager, 1)->m_label = QStringLiteral("mine");
    EXPECT_TRUE(manager->isChanged());
    startCapture();
    EXPECT_TRUE(manager->save());
    EXPECT_NE(stopCapture().find("0_ANALOG_TO_SPDIF is a factory preset and stays as shipped: the changes are saved "
                                 "as P-01"),
              std::string::npos);
    EXPECT_EQ(presetFiles(), QStringList{"P-01.XML"});
    EXPECT_EQ(readFile(QStringLiteral("app/bin/0_ANALOG_TO_SPDIF.XML")), shipped);
    EXPECT_EQ(shown(), (Shown{"P-01", "P-01", {"analog", "mine"}}));
    EXPECT_FALSE(manager->isChanged());
    EXPECT_EQ(globalConfig.StartupPreset.getValue(), QLatin1String("P-01"));
    manager->load();
    EXPECT_EQ(shown(), (Shown{"P-01", "P-01", {"analog", "mine"}}));
    manager->load(Factory);
    EXPECT_EQ(groupLabels(*manager), QStringList{"analog"});

    // Renamed in the editor, it is saved under the name given.
    group(*manager, 0)->m_label = QStringLiteral("renamed");
    manager->save(QStringLiteral("MINE"));
    EXPECT_EQ(presetFiles(), (QStringList{"MINE.XML", "P-01.XML"}));
    EXPECT_EQ(shown(), (Shown{"MINE", "MINE", {"renamed"}}));
    EXPECT_EQ(readFile(QStringLiteral("app/bin/0_ANALOG_TO_SPDIF.XML")), shipped);
}

// A preset has one sent name: the long name whose upload stored it last,
// while nothing else has stored it since. Every other way the unit stores,
// replaces or removes the preset leaves it none, also where the preset then
// holds the very bytes that name sent: the name then replaces nothing (its
// other bytes are refused), and another long name sending the preset's
// bytes becomes the sent name, which replaces the preset from then on. The
// preset's own name sent (an upload of the short name itself) is its sent
// name as any other: another long name gains nothing.
TEST_F(PresetStoreTest, APresetStoredAnotherWayHasNoSentNameThoughItHoldsTheSentBytes)
{
    using Outcome = PresetStore::Outcome;
    const QString name = QStringLiteral("LOUDNESS FOR TH");
    const QString file = name + QStringLiteral(".XML");
    const QString day = QStringLiteral("Loudness for the day.xml");
    const QString night = QStringLiteral("Loudness for the night.xml");
    const QByteArray sent = presetOf({"day"});
    const QByteArray other = presetOf({"other"});
    const struct
    {
        const char *what;
        std::function<void()> act;
        Outcome nightSendingThePresets; // the night's name sending the preset's bytes
        Outcome nightSendingOthers;     // and then other bytes
    } ways[] = {
        {"deleted, and its file put back where the unit does not see it (a stick's folder on a PC)",
         [&] {
             manager->deletePreset(name);
             writePreset(file, sent);
         },
         Outcome::Taken, Outcome::Taken},
        {"renamed, and renamed back",
         [&] {
             manager->load(name);
             manager->save(QStringLiteral("OTHER"));
             manager->load(QStringLiteral("OTHER"));
             manager->save(name);
         },
         Outcome::Taken, Outcome::Taken},
        {"changed in the preset editor, and changed back",
         [&] {
             manager->load(name);
             group(*manager, 0)->m_label = QStringLiteral("changed");
             EXPECT_TRUE(manager->save());
             group(*manager, 0)->m_label = QStringLiteral("day");
             EXPECT_TRUE(manager->save());
         },
         Outcome::Taken, Outcome::Taken},
        {"imported from the USB stick",
         [&] { EXPECT_TRUE(manager->currentStore().copyIn(writeOutside(QStringLiteral("stick.xml"), sent), name)); },
         Outcome::Taken, Outcome::Taken},
        {"stored from a file from elsewhere than an upload",
         [&] {
             EXPECT_EQ(manager->storePresetFile(writeOutside(QStringLiteral("Loudness for the evening.xml"), sent))
                           .outcome(),
                       Outcome::Taken);
         },
         Outcome::Taken, Outcome::Taken},
        {"sent under its own name", [&] { EXPECT_EQ(send(name + QStringLiteral(".xml"), sent), Outcome::Taken); },
         Outcome::Unchanged, Outcome::Refused},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.what);
        QFile::remove(presetFolder() + file);
        QDir(path(QStringLiteral("board/home"))).removeRecursively();
        QDir().mkpath(path(QStringLiteral("board/home")));
        ASSERT_EQ(send(day, sent), Outcome::Taken);
        way.act();
        ASSERT_EQ(readPreset(file), sent) << "the preset holds the bytes the day's name sent";

        EXPECT_EQ(send(day, other), Outcome::Refused);
        EXPECT_EQ(send(night, sent), way.nightSendingThePresets);
        EXPECT_EQ(send(night, other), way.nightSendingOthers);
        EXPECT_EQ(readPreset(file), way.nightSendingOthers == Outcome::Taken ? other : sent);
        EXPECT_EQ(readFile(QStringLiteral("board/home/") + day), sent);
        EXPECT_EQ(presetFiles(), QStringList{file});
    }
}
