/*
 * Builds the ten keys of the global keyboard and binds each key to three handlers, one per key
 * function; a press reaches all of them, and each handler acts only when the key's current
 * function matches. Instrument keys collect their member actions by name from the loaded preset's
 * other instruments when initActionCallbacks runs. Preset keys pass their stored preset to the
 * screen services for recall. Orientation converts between the attribute and the base class's
 * integers 1 and 2.
 */
#include "instrument/globalkeyboardinstrument.h"

#include "datamodel/enumitems.h"
#include "instrument/groupbase.h"
#include "instrument/instrumentgroupqueries.h"
#include "instrument/instrumentscreenservices.h"

#include <QCoreApplication>

namespace {

// The three keys set up for the measuring instruments' linked actions.
struct PresetKey
{
    const char *name;
    RemotePin pin;
};

// Keys 0 to 2 take these entries in order; every later key gets a default name instead.
const PresetKey linkedKeys[] = {
    {"START", RemotePin2},
    {"STOP", RemotePin3},
    {"RESET", RemotePin4},
};

} // namespace

GlobalKeyboardInstrument::GlobalKeyboardInstrument(NonAudioGroup *group)
    : Instrument(instrumentGroupOf(group))
{
    // Every key starts with its panel button disabled. Keys 0 to 2 get the Instrument function
    // with the name and remote pin from linkedKeys, so key 1 becomes "STOP" on RemotePin3. Keys 3
    // to 9 are named "KEY 4" to "KEY 10", are off and have no remote pin.
    for (int i = 0; i < KeyCount; ++i) {
        auto key = std::make_shared<GlobalAction>(this, QString(), QString());
        key->m_buttonEnabled.setValue(false);
        if (i < int(std::size(linkedKeys))) {
            key->m_name.setValue(QLatin1String(linkedKeys[i].name));
            key->m_keyFunction.setValue(KeyFunctionInstrument);
            key->m_remotePin.setValue(linkedKeys[i].pin);
        } else {
            key->m_name.setValue(getDefaultKeyName(i));
            key->m_keyFunction.setValue(KeyFunctionOff);
            key->m_remotePin.setValue(RemotePinOff);
        }
        m_keys.push_back(key);
    }
    Orientation.init(this, "Orientation", QT_TRANSLATE_NOOP("Settings", "Orientation"), enumItems<ButtonsOrientation>(),
                     ButtonsOrientationVertical);
}

GlobalKeyboardInstrument::~GlobalKeyboardInstrument()
{
    removeViews();
}

bool GlobalKeyboardInstrument::isAllowed(const NonAudioGroup *)
{
    return true;
}

// index is zero-based, so index 0 gives "KEY 1" and index 9 gives "KEY 10".
QString GlobalKeyboardInstrument::getDefaultKeyName(int index)
{
    return QStringLiteral("KEY ") + QString::number(index + 1);
}

QString GlobalKeyboardInstrument::getLabel() const
{
    return QCoreApplication::translate("GlobalKeyboardInstrument", "Global Keyboard");
}

int GlobalKeyboardInstrument::getMinPixelWidth()
{
    return 30;
}

int GlobalKeyboardInstrument::getMinPixelHeight()
{
    return 30;
}

QString GlobalKeyboardInstrument::getIconFilename() const
{
    return QStringLiteral("../icons/") + getClassName() + QStringLiteral("Button")
           + getOrientationSuffix() + QStringLiteral(".png");
}

int GlobalKeyboardInstrument::getOrientation() const
{
    // Any value other than horizontal gives 2, vertical included.
    return Orientation.getValue() == ButtonsOrientationHorizontal ? 1 : 2;
}

void GlobalKeyboardInstrument::setOrientation(int orientation)
{
    // Only 1 means horizontal; 0, 2 or any other value stores vertical, so setOrientation(0) reads
    // back as 2.
    Orientation.setValue(orientation == 1 ? ButtonsOrientationHorizontal
                                          : ButtonsOrientationVertical);
}

Widget *GlobalKeyboardInstrument::createView(int x, int y, int width, int height)
{
    return makeView(x, y, width, height);
}

MenuScreen *GlobalKeyboardInstrument::createMenu()
{
    return makeMenu();
}

QString GlobalKeyboardInstrument::getClassName() const
{
    return QStringLiteral("GlobalKeyboardInstrument");
}

std::shared_ptr<GlobalAction> GlobalKeyboardInstrument::key(int index) const
{
    // Out-of-range indices such as -1 or 10 give null rather than touching the vector.
    return index >= 0 && index < int(m_keys.size()) ? m_keys[size_t(index)] : nullptr;
}

std::vector<ActionPtr> GlobalKeyboardInstrument::getAllActions()
{
    return std::vector<ActionPtr>(m_keys.begin(), m_keys.end());
}

std::vector<ActionPtr> GlobalKeyboardInstrument::getCurrentControlbarActions()
{
    std::vector<ActionPtr> keys;
    // A key whose function is Off is left out whatever its button setting; keys with the
    // Instrument or Preset function stay, in index order.
    for (const auto &key : m_keys) {
        if (key->m_keyFunction.getValue() != KeyFunctionOff)
            keys.push_back(key);
    }
    return keys;
}

std::vector<ActionPtr> GlobalKeyboardInstrument::getLinkedInstrumentActions(const QString &name)
{
    std::vector<ActionPtr> linked;
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    if (!queries)
        return linked;
    // Keyboards are skipped, so no keyboard key becomes a member of another key; null actions are
    // passed over.
    for (Instrument *instrument : queries->getPresetInstruments()) {
        if (dynamic_cast<GlobalKeyboardInstrument *>(instrument))
            continue;
        for (const ActionPtr &action : instrument->getAllActions()) {
            if (action && action->m_globalActionName.getValue() == name)
                linked.push_back(action);
        }
    }
    return linked;
}

void GlobalKeyboardInstrument::initActionCallbacks()
{
    // The handlers test the function at press time, so a key's function can change without
    // rebinding. Members, however, are copied at this call: an Instrument key presses only the
    // actions whose name matched now, and a key switched to Instrument later has none until this
    // runs again.
    for (int i = 0; i < KeyCount; ++i) {
        GlobalAction *key = m_keys[size_t(i)].get();
        key->addPressedEvent(GlobalKeyboardInstrumentIntEvent::createIntEvent(
            this, &GlobalKeyboardInstrument::onPresetKeyPressed, i));
        key->m_pressed.addEvent(GlobalKeyboardInstrumentIntEvent::createIntEvent(
            this, &GlobalKeyboardInstrument::onInstrumentKeyPressed, i));
        key->m_released.addEvent(GlobalKeyboardInstrumentIntEvent::createIntEvent(
            this, &GlobalKeyboardInstrument::onInstrumentKeyReleased, i));
        if (key->m_keyFunction.getValue() == KeyFunctionInstrument)
            key->m_members = getLinkedInstrumentActions(key->m_name.getValue());
    }
}

std::shared_ptr<GlobalAction> GlobalKeyboardInstrument::keyWithFunction(int index,
                                                                        KeyFunction function) const
{
    std::shared_ptr<GlobalAction> found = key(index);
    // Gives null both for an index out of range and for an existing key with another function.
    return found && found->m_keyFunction.getValue() == function ? found : nullptr;
}

void GlobalKeyboardInstrument::onInstrumentKeyPressed(int index)
{
    // pressAll and releaseAll act on the members that initActionCallbacks gathered.
    if (std::shared_ptr<GlobalAction> found = keyWithFunction(index, KeyFunctionInstrument))
        found->pressAll();
}

void GlobalKeyboardInstrument::onInstrumentKeyReleased(int index)
{
    if (std::shared_ptr<GlobalAction> found = keyWithFunction(index, KeyFunctionInstrument))
        found->releaseAll();
}

void GlobalKeyboardInstrument::onPresetKeyPressed(int index)
{
    // The recall deletes this instrument and its keys: the key is held here
    // until the end, and nothing of this object is touched after the call.
    const std::shared_ptr<GlobalAction> found = keyWithFunction(index, KeyFunctionPreset);
    // Without the screen services a preset key does nothing.
    InstrumentScreenServices *screen = InstrumentScreenServices::instance();
    if (found && screen)
        screen->recallPreset(found->m_preset.getValue());
}
