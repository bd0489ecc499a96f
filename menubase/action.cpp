/*
 * Registers the names of the remote-pin and key-function choices and implements Action, a key with
 * settings, event lists and an optional on-screen button. The constructor creates the key's
 * settings and registers the action with the ActionHost for its owner. press and release fire the
 * matching event lists, flip the toggle state where it applies, and then repaint the button and
 * notify the host. click is a press followed by a release.
 */
#include "menubase/action.h"

#include "datamodel/enumitems.h"
#include "datamodel/latin1text.h"
#include "menubase/actionhost.h"

namespace {

const EnumItemRecord<RemotePin> remotePinItems[] = {
    {RemotePinOff, "RemotePinOff", QT_TRANSLATE_NOOP("SettingsRemotePin", "Off")},
    {RemotePin2, "RemotePin2", QT_TRANSLATE_NOOP("SettingsRemotePin", "Pin 2")},
    {RemotePin3, "RemotePin3", QT_TRANSLATE_NOOP("SettingsRemotePin", "Pin 3")},
    {RemotePin4, "RemotePin4", QT_TRANSLATE_NOOP("SettingsRemotePin", "Pin 4")},
    {RemotePin5, "RemotePin5", QT_TRANSLATE_NOOP("SettingsRemotePin", "Pin 5")},
    {RemotePin6, "RemotePin6", QT_TRANSLATE_NOOP("SettingsRemotePin", "Pin 6")},
};

const EnumItemRecord<KeyFunction> keyFunctionItems[] = {
    {KeyFunctionOff, "KeyFunctionOff", QT_TRANSLATE_NOOP("SettingsKeyFunction", "Off")},
    {KeyFunctionInstrument, "KeyFunctionInstrument", QT_TRANSLATE_NOOP("SettingsKeyFunction", "Instrument")},
    {KeyFunctionPreset, "KeyFunctionPreset", QT_TRANSLATE_NOOP("SettingsKeyFunction", "Preset")},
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
    // The labels of the settings that place the key are its text on one
    // line, in the device's language: a key text on two lines has no
    // one-line entry of its own among the translations.
    const QString simplified = Latin1Text::translate(QStringLiteral("Settings"), label).simplified();
    m_buttonEnabled.init(this, "ButtonEnabled", simplified, false);
    m_globalButtonVisible.init(this, "GlobalButtonVisible", QT_TRANSLATE_NOOP("Settings", "Visible in view"), true);
    m_controlbarEnabled.init(this, "ControlbarEnabled", simplified, true);
    // The name setting starts from the name passed in; the user can change it later, and
    // getButtonText and getKeyText fall back to it.
    m_name.init(this, "Name", QT_TRANSLATE_NOOP("Settings", "Name"), name);
    // Fixed by the code: not registered, so never saved nor loaded.
    m_label.init(nullptr, "Label", QT_TRANSLATE_NOOP("Settings", "Label"), label);
    m_globalActionName.init(this, "GlobalActionName", simplified, "");
    m_preset.init(this, "Preset", QT_TRANSLATE_NOOP("Settings", "Preset"), "");
    m_remotePin.init(this, "RemotePin", QT_TRANSLATE_NOOP("Settings", "Remote Pin"), enumItems<RemotePin>(),
                     RemotePinOff);
    m_keyFunction.init(this, "KeyFunction", QT_TRANSLATE_NOOP("Settings", "Key Function"), enumItems<KeyFunction>(),
                       KeyFunctionOff);
    ActionHost *host = ActionHost::instance();
    // An action without an owner, or one built while no host exists, is not added to any host.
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
        // The state flips before the toggled events fire, so their handlers see the new value.
        m_toggleState = !m_toggleState;
        m_toggled.signal(nullptr);
    }
    // The button is repainted and the host notified only after every handler has run.
    updateButton();
}

void Action::release()
{
    m_released.signal(nullptr);
    updateButton();
}

void Action::click()
{
    // A toggling action therefore flips once per click.
    press();
    release();
}

void Action::updateButton()
{
    // The button is held weakly; an action without a shown button only notifies the host.
    if (Widget *button = m_button.get())
        button->repaint();
    if (ActionHost *host = ActionHost::instance())
        host->actionChanged();
}

QString Action::getButtonText() const
{
    const QString label = m_label.getValue();
    // Returns the untranslated label, or the name when the label is empty; getKeyText translates
    // the label instead.
    return label.isEmpty() ? m_name.getValue() : label;
}

QString Action::getKeyText() const
{
    const QString label = m_label.getValue();
    // A key without a label shows its name, which the user gave it.
    return label.isEmpty() ? m_name.getValue() : Latin1Text::translate(QStringLiteral("Settings"), label);
}

bool Action::offersButton() const
{
    // A key function other than Off makes the action offer a button even while ButtonEnabled is
    // false.
    return m_buttonEnabled.value || m_keyFunction.getValue() != KeyFunctionOff;
}

void Action::addPressedEvent(const EventPtr &event)
{
    m_pressed.addEvent(event);
}

void Action::removeAllCallbacks()
{
    // Only the three event lists are emptied; the button and the settings stay as they are.
    m_pressed.clear();
    m_released.clear();
    m_toggled.clear();
}
