#ifndef CONFIG_CONFIGMANAGER_H
#define CONFIG_CONFIGMANAGER_H

#include "config/presetstore.h"
#include "datamodel/stringattribute.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class ColorPalettes;
class ConfigXmlNode;
class PresetAction;
class PresetGroup;
class PresetInstrument;
class QFile;
class QIODevice;
class QTextStream;

// What the last preset loads found; the programme-meter processor reads them.
// Every accepted load clears the first; the other two stay set once set.
extern bool calibrationPresetLoaded;
extern bool analogSpdifPresetLoaded;
extern bool auxInAesPresetLoaded;

// The preset manager: the instrument groups of the current preset, the
// preset files with their folders, lists and compatibility test, browsing
// through the presets with the orientation switch, the exchange with the USB
// disk, and the colours (the instrument palette of 32 entries and the
// identifier palette of 10 that colour settings select by index, and the 43
// colour roles of the dark and bright schemes).
//
// The groups, instruments, domains and signal processors live in layers
// above; the manager reaches them through PresetGroup, PresetInstrument,
// PresetAction and the installed PresetGroupFactory, PresetDomains and
// PresetProcessorReset. Every file it writes is written atomically, and a
// preset is read and checked whole before the current groups go.
//
// One global instance, `configManager`; everything runs on the GUI thread,
// list changes under the hardware mutex that the caller holds.
class ConfigManager
{
public:
    // m_loadState values.
    enum LoadState { NothingLoaded = 0, PresetLoaded = 1, NewPreset = 2 };

    ConfigManager();
    ~ConfigManager();
    ConfigManager(const ConfigManager &) = delete;
    ConfigManager &operator=(const ConfigManager &) = delete;

    // Start-up, after the board controller: empties the compatibility cache.
    // (The palettes are fixed tables, complete before anything asks.)
    void init();

    // -- Preset files
    void saveImpl(ConfigXmlNode *root);
    void save(QTextStream &stream);
    // The text save(stream) writes.
    QByteArray presetText();
    // Reads, checks and loads a preset; false, with the current groups kept,
    // when the device cannot be opened or read or the preset is refused.
    bool loadFile(QIODevice *device);
    bool loadImpl(ConfigXmlNode *root);
    // Loads a preset file that lies outside the preset folders (the test
    // console's test presets): read and checked whole first, it becomes the
    // current preset under its file's name, and loading that name again
    // (opening the menu, Cancel) reads this file until another preset is
    // loaded or the preset is saved into the preset folder. Nothing is
    // written. False, with the current preset kept, when it is refused.
    bool loadPresetFile(const QString &path);
    // What a preset must fit on the running unit: its screen's orientation
    // and resolution, and the factory presets it reads from their own files.
    static PresetStore::Unit currentUnit();
    // The store of the preset folder of the running screen, for that unit;
    // it takes files from elsewhere (an upload) into the folder.
    PresetStore currentStore() const;
    // Makes a preset the store took the current, loaded preset and, with the
    // device setting UsePowerOffPreset, the start preset (Failed when the
    // settings cannot be written). What was not taken is handed back.
    PresetStore::Result loadTaken(PresetStore::Result taken);
    // Both: a preset file lying anywhere taken into the current store under
    // its file's name, and loaded.
    PresetStore::Result storePresetFile(const QString &path);
    void load(const QString &name);
    void load();
    void loadDefaultPreset();
    // What the load of the current preset left out, in file order: the
    // element names of groups and instruments this unit does not make (a
    // preset may come from a unit that has more); the load says them on
    // standard output. Empty for the built-in preset.
    QStringList leftOutOfLoad() const { return m_leftOutOfLoad; }
    // Writes the current preset when it changed. A factory preset's own file
    // is never written over, nor shadowed by a preset-folder file that
    // loading would not read: its changes are saved under the next free name
    // (as createNewPresetName picks it), which becomes the current preset.
    bool save();
    // The name under which the last save() kept a factory preset's changes;
    // empty when it kept none.
    QString factoryChangesKeptAs() const { return m_factoryChangesKeptAs; }
    void save(const QString &name);
    bool isChanged();
    void onCancel();

    QString getPresetName() const { return m_presetName.getValue(); }
    // The PresetName setting itself, which the preset editor's name field
    // edits.
    StringAttribute *presetNameAttribute() { return &m_presetName; }
    QString loadedPresetName() const { return m_loadedPresetName; }
    QString cancelPresetName() const { return m_cancelPresetName; }
    int loadState() const { return m_loadState; }
    // Whether the current preset can be edited: a preset was loaded or is
    // being made, and it is not the built-in one, which is never edited.
    bool isCurrentPresetEditable() const;
    int previewRotation() const { return m_previewRotation; }
    const QList<PresetGroup *> &instrumentGroups() const { return m_instrumentGroups; }

    // True when the name's file name (getPresetFilename) is one safe path
    // component (isSafePathComponent) and the name is not the built-in
    // "DEFAULT".
    static bool isValidPresetName(const QString &name);

    // -- Folders and lists
    QString getInternalPresetPath(int rotation) const;
    static QString getExternalPresetPath();
    QString getPresetPath(int rotation) const;
    QString getPresetPathWithoutEnding() const;
    // The folder of the running screen's orientation, which the current
    // preset is read from and written to.
    QString currentPresetFolder() const;
    static QString getPresetFilename(const QString &name);
    static QString getPresetName(const QString &fileName);
    static QStringList getPresetNames(const QString &folder);
    static QStringList getExternalPresetNames();
    QStringList getInternalPresetNames(int rotation) const;
    QStringList getPresetNames(bool withDefault, int rotation) const;
    static void redirectFactoryPreset(QFile &file);
    // Whether loading the preset of that name reads a factory preset's own
    // file instead of the preset folder's (redirectFactoryPreset).
    bool readsFactoryFile(const QString &name) const;
    // The file that loading the preset of that name reads: its file in the
    // preset folder of the current rotation, or the factory preset's own.
    QString getPresetFile(const QString &name) const;
    // The same for the presets listed from `folder` (a system path ending
    // in "/"): the folder's file of the name, or the factory preset's own.
    static QString presetFileIn(const QString &folder, const QString &name);
    void createNewPresetName();
    void deletePreset(const QString &name);

    // -- Compatibility
    static QString isCompatible(const QString &path);
    static QString isCompatibleImpl(ConfigXmlNode *root);
    static bool getCompatibleMapPresetMessage(const QString &path, QString &message);
    static void setCompatibleMapPreset(const QString &path, const QString &message);
    static void ResetIsCompatibleMap();
    static bool isRotationCompatible(ConfigXmlNode *root);
    static bool testFileForRotationCompatibility(QIODevice *file);
    bool testPresetForRotationCompatibility(const QString &name);

    // -- Browsing and the rotation switch
    static void loadImage(const QString &file, bool upright, bool turnText, bool drawText, const QString &text,
                          const QRect &rectangle);
    static QString getImageFolder(int rotation);
    void loadPresetImage(const QString &name, int rotation);
    void loadPreviousHorizontalPreset();
    void loadNextHorizontalPreset();
    void loadPreviousVertikalPreset();
    void loadNextVertikalPreset();
    // Ends the program when it switches the orientation (on the device).
    void loadPresetOrSwitchRotation();

    // -- The exchange with the USB disk
    // Ends the program (on the device); true when every step succeeded.
    bool copyNewPresetsFromUSB();
    // Runs one external program; true when it started, ended in time with
    // status 0 and printed nothing (error output counting when asked).
    static bool runProcess(const QString &program, const QString &arguments, bool errorOutputFails);
    // Replaces the regular files of `destination` by those of `source`; the
    // destination keeps its files unless the whole copy succeeded. A missing
    // source folder changes nothing (with a message); false when a copy
    // fails.
    static bool replaceFolder(const QString &source, const QString &destination);
    // Puts a copy of `source` in place of `destination` atomically; when the
    // source is missing the destination stays and a message is written.
    static bool copyFileIfExists(const QString &source, const QString &destination, bool replace);

    // -- The group list and the global-key links
    void addInstrumentGroup(PresetGroup *group);
    void deleteInstrumentGroup(PresetGroup *group);
    void deleteInstrumentGroups();
    void duplicateInstrumentGroup(PresetGroup *group);
    PresetInstrument *findMonitoringInstrument() const;
    PresetInstrument *findTimecodeReaderInstrument() const;
    bool isDualVectorscope() const;
    void pressRemotePin(int input);
    void releaseRemotePin(int input);
    QStringList getInstrumentGlobalActionLabels() const;
    bool hasLinkedInstrumentAction(const QString &name) const;
    QList<std::shared_ptr<PresetAction>> getLinkedInstrumentActions(const QString &name) const;
    bool hasGlobalKeyboardAction(const QString &name) const;
    void linkGlobalKeyboardActions();
    void clearUnlinkedGlobalActionNames();

    // -- Colours
    // Where the scheme colour operations read the colour scheme, at every
    // call: the device settings' ColorScheme unless another source is set.
    using ColorSchemeSource = int (*)();

    static int getInstrumentColorCount();
    static int getIdentifierColorCount();
    // The palette entry as RGB565; an index outside the palette warns and
    // gives 0.
    static uint16_t getSM502InstrumentColor(int index);
    static uint16_t getSM502IdentifierColor(int index);
    // The instrument entry at RGB565 precision; opaque black out of range.
    static QColor getQtInstrumentColor(int index);
    // The full 24-bit identifier entry; opaque black out of range.
    static QColor getQtIdentifierColor(int index);
    // The colour of role 0 to 42 in the current scheme; 0 for any other role
    // or scheme.
    static uint16_t getSM502SchemeColor(int role);
    static QColor getQColorSchemeColor(int role);

    // Null gives the scheme back to the device settings.
    static void setColorSchemeSource(ColorSchemeSource source);

    // The palettes as the settings store sees them (their sizes), for
    // ColorPalettes::install.
    static const ColorPalettes &palettes();

private:
    enum ActionOwners { KeyboardActions, OtherActions };
    QList<std::shared_ptr<PresetAction>> actionsOf(ActionOwners owners) const;
    static QString externalPresetPath(int rotation);
    PresetInstrument *findInstrument(int kind) const;
    bool takeOverDisk();
    void triggerRemotePin(int input, void (PresetAction::*trigger)());
    void browse(int rotation, int step);
    void loadChecked(ConfigXmlNode *root);
    QString renameChangedFactoryPreset();
    bool hasFileToWrite(const QString &name) const;
    bool writePresetFile(const PresetStore &store);
    bool keepBackup(const PresetStore &store) const;
    bool isPresetChanged();
    QString nextFreePresetName() const;
    QString storedPresetFile(const QString &name) const;
    static QString usedPresetFile(const QString &folder, const QString &name);
    QString outsidePresetName() const;
    void applyFactoryFlags(ConfigXmlNode *info);
    void readGroups(ConfigXmlNode *root);
    bool refuseName(const char *operation, const QString &name) const;

    QList<PresetGroup *> m_instrumentGroups;
    StringAttribute m_presetName;
    QString m_loadedPresetName;
    QString m_cancelPresetName;
    int m_loadState = NothingLoaded;
    QString m_configDir;
    int m_previewRotation = 0;
    // The file outside the preset folders that the current preset was read
    // from (loadPresetFile); empty for a preset of the folders.
    QString m_outsideFile;
    QString m_factoryChangesKeptAs;
    // A factory preset as loaded, in the writer's form: its shipped file
    // need not be written that way.
    QByteArray m_loadedFactoryText;
    QStringList m_leftOutOfLoad;

    static QHash<QString, QString> compatibleMap;
};

extern ConfigManager configManager;

#endif // CONFIG_CONFIGMANAGER_H
