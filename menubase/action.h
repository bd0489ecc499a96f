#ifndef MENUBASE_ACTION_H
#define MENUBASE_ACTION_H

#include "config/presetaction.h"
#include "datamodel/boolattribute.h"
#include "datamodel/data.h"
#include "datamodel/enumattribute.h"
#include "datamodel/stringattribute.h"
#include "menubase/eventprocessor.h"
#include "view/widgetpointer.h"

#include <QString>

#include <memory>

class Instrument;

enum RemotePin { RemotePinOff, RemotePin2, RemotePin3, RemotePin4, RemotePin5, RemotePin6 };
enum KeyFunction { KeyFunctionOff, KeyFunctionInstrument, KeyFunctionPreset };

// Builds the item lists of RemotePin and KeyFunction on the first call
// (start-up); later calls leave them as they are.
void initActionDefines();

// One user-visible function of an instrument or of the control bar that a
// soft key, a remote pin or the web interface can trigger: a settings object
// that says where the function is offered, and the events that run when it
// is pressed, released or toggled.
class Action : public Data, public PresetAction
{
public:
    // With an owner, the action joins the owner's list of actions.
    Action(Instrument *owner, const QString &name, const QString &label);
    ~Action() override;

    virtual bool isActive();

    void press() override;
    void release() override;
    void click();

    // The action as the preset manager's global-key links see it.
    QString name() const override { return m_name.getValue(); }
    QString globalActionName() const override { return m_globalActionName.getValue(); }
    void setGlobalActionName(const QString &name) override { m_globalActionName.setValue(name); }
    int remotePin() const override { return int(m_remotePin.getValue()); }
    int keyFunction() const override { return int(m_keyFunction.getValue()); }
    void setKeyFunction(int value) override { m_keyFunction.setValue(KeyFunction(value)); }
    QString buttonText() const override { return getButtonText(); }
    void updateButton();
    QString getButtonText() const;
    // The button text as the key shows it: the label in the device's
    // language, or else the name as it was given. Labels are filed with the
    // settings' labels (context "Settings"): a key's label is also, on one
    // line, the label of the settings that place the key.
    QString getKeyText() const;
    // On its key panel (ButtonEnabled) or with a key function: a panel of
    // actions gives it a button.
    bool offersButton() const;
    void addPressedEvent(const EventPtr &event);
    void removeAllCallbacks();

    // The button bound to the action; reads null once that button is gone.
    void setButton(Widget *button) { m_button.reset(button); }
    Widget *getButton() const { return m_button.get(); }

    BoolAttribute m_buttonEnabled;
    BoolAttribute m_globalButtonVisible;
    BoolAttribute m_controlbarEnabled;
    StringAttribute m_name;
    StringAttribute m_label;
    StringAttribute m_globalActionName;
    StringAttribute m_preset;
    EnumAttribute<RemotePin> m_remotePin;
    EnumAttribute<KeyFunction> m_keyFunction;

    EventProcessor m_pressed;
    EventProcessor m_released;
    bool m_toggles;
    bool m_toggleState;
    EventProcessor m_toggled;
    bool m_active;
    bool m_messageButton;
    bool m_userAssignable;

private:
    WidgetPointer m_button;
};

using ActionPtr = std::shared_ptr<Action>;

#endif
