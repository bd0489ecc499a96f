#ifndef CONFIG_PRESETINSTRUMENT_H
#define CONFIG_PRESETINSTRUMENT_H

#include <QList>
#include <QString>

#include <memory>

class ConfigXmlNode;
class PresetAction;

// What the preset manager needs of one instrument of a group: its class
// name, which of the few classes the group-list searches look for it is,
// its visibility and its actions. The instruments live in a layer above;
// their base class answers this.
class PresetInstrument
{
public:
    // The classes the searches over all instruments tell apart.
    enum Kind { OtherInstrument, GlobalKeyboardInstrument, MonitoringInstrument, TimecodeReaderInstrument,
                VectorscopeInstrument };

    virtual ~PresetInstrument() = default;

    // The class name, which is also the instrument's element name in a preset.
    virtual QString className() const = 0;
    virtual Kind kind() const = 0;
    virtual void setVisible(bool visible) = 0;
    // Every action in the order of the instrument's action list; the actions
    // stay owned by the instrument.
    virtual QList<std::shared_ptr<PresetAction>> allActions() const = 0;
    // Appends the instrument's current readings below `node` (for the web
    // server's readings request); instruments without readings append
    // nothing.
    virtual void saveReadings(ConfigXmlNode *node) { (void)node; }
};

#endif
