#ifndef CONFIG_PRESETACTION_H
#define CONFIG_PRESETACTION_H

#include <QString>

// What the preset manager's global-key links need of one soft-key action: of
// a global key of the global keyboard and of an action of any other
// instrument. The key actions themselves live in a layer above; their class
// answers this.
class PresetAction
{
public:
    // Item values of the KeyFunction setting.
    static constexpr int KeyFunctionOffValue = 0;
    static constexpr int KeyFunctionInstrumentValue = 1;
    static constexpr int KeyFunctionPresetValue = 2;
    // Item value of RemotePinOff; RemotePin2 to RemotePin6 are 1 to 5.
    static constexpr int RemotePinOffValue = 0;

    virtual ~PresetAction() = default;

    virtual QString name() const = 0;
    // The Name of the global key this action is linked to, empty when none.
    virtual QString globalActionName() const = 0;
    virtual void setGlobalActionName(const QString &name) = 0;
    // The item value of RemotePin (0 off, 1 to 5 remote inputs 0 to 4).
    virtual int remotePin() const = 0;
    // The item value of KeyFunction.
    virtual int keyFunction() const = 0;
    virtual void setKeyFunction(int value) = 0;
    // The Label, or the Name when the Label is empty.
    virtual QString buttonText() const = 0;
    virtual void press() = 0;
    virtual void release() = 0;
};

#endif
