#include "menubase/action.h"

#include "datamodel/enumitems.h"
#include "menubase/actionhost.h"

namespace {

const EnumItemRecord<RemotePin> remotePinItems[] = {
    {RemotePinOff, "RemotePinOff", "Off"}, {RemotePin2, "RemotePin2", "Pin 2"},
    {RemotePin3, "RemotePin3", "Pin 3"},   {RemotePin4, "RemotePin4", "Pin 4"},
    {RemotePin5, "RemotePin5", "Pin 5"},   {RemotePin6, "RemotePin6", "Pin 6"},
};

const EnumItemRecord<KeyFunction> keyFunctionItems[] = {
    {KeyFunctionOff, "KeyFunctionOff", "Off"},
    {KeyFunctionInstrument, "KeyFunctionInstrument", "Instrument"},
    {KeyFunctionPreset, "KeyFunctionPreset", "Preset"},
};

} // namespace

void initActionDefines()
{
    // Once per program: a second call would append every item again.
    static bool built = false;
    if (built)
        return;
    built = true;
    addEnumItems(remotePinItems, "RemotePin");
    addEnumItems(keyFunctionItems, "KeyFunction");
}

Action::Action(Instrument *owner, const QString &name, const QString &label)
    : m_toggles(false),
      m_toggleState(false),
      m_active(false),
      m_messageButton(false),
      m_userAssignable(true)
{
    const QString simplified = label.simplified();
    m_buttonEnabled.init(this, "ButtonEnabled", simplified, false);
    m_globalButtonVisible.init(this, "GlobalButtonVisible", "Visible in view", true);
    m_controlbarEnabled.init(this, "ControlbarEnabled", simplified, true);
    m_name.init(this, "Name", "Name", name);
    // Fixed by the code: not registered, so never saved nor loaded.
    m_label.init(nullptr, "Label", "Label", label);
    m_globalActionName.init(this, "GlobalActionName", simplified, "");
    m_preset.init(this, "Preset", "Preset", "");
    m_remotePin.init(this, "RemotePin", "Remote Pin", enumItems<RemotePin>(), RemotePinOff);
    m_keyFunction.init(this, "KeyFunction", "Key Function", enumItems<KeyFunction>(), KeyFunctionOff);
    ActionHost *host = ActionHost::instance();
    if (owner && host)
        host->addInstrumentAction(owner, this);
}

Action::~Action() = default;

bool Action::isActive()
{
    return m_active;
}

void Action::press()
{
    m_pressed.signal(nullptr);
    if (m_toggles) {
        m_toggleState = !m_toggleState;
        m_toggled.signal(nullptr);
    }
    updateButton();
}

void Action::release()
{
    m_released.signal(nullptr);
    updateButton();
}

void Action::click()
{
    press();
    release();
}

void Action::updateButton()
{
    if (Widget *button = m_button.get())
        button->repaint();
    if (ActionHost *host = ActionHost::instance())
        host->actionChanged();
}

QString Action::getButtonText() const
{
    const QString label = m_label.getValue();
    return label.isEmpty() ? m_name.getValue() : label;
}

bool Action::offersButton() const
{
    return m_buttonEnabled.value || m_keyFunction.getValue() != KeyFunctionOff;
}

void Action::addPressedEvent(const EventPtr &event)
{
    m_pressed.addEvent(event);
}

void Action::removeAllCallbacks()
{
    m_pressed.clear();
    m_released.clear();
    m_toggled.clear();
}
