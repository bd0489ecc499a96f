/*
 * Implements behaviour shared by all instruments: saving and loading attributes and actions in a
 * preset node, no-op defaults for the hooks subclasses override, and audio-group questions
 * answered through the installed group queries. Views come from the installed view factory and are
 * remembered so removeViews can delete those still alive. Menus come from the menu factory and are
 * not remembered. Actions registered by the action host are kept once each, so their callbacks can
 * be removed together.
 */
#include "instrument/instrument.h"

#include "datamodel/configxmlnode.h"
#include "instrument/instrumentgroupqueries.h"
#include "instrument/instrumentmenufactory.h"
#include "instrument/instrumentviewfactory.h"
#include "view/widget.h"

#include <algorithm>
#include <cstdio>

namespace {

// The answer for "no audio group" after the warning line.
bool warnNoGroup(const char *operation)
{
    // isStereo and isDigital return this value, so without an audio group both report true after
    // the warning line.
    std::printf("warning: Instrument::%s: no group\n", operation);
    std::fflush(stdout);
    return true;
}

Action *actionNamed(const std::vector<ActionPtr> &actions, const QString &name)
{
    for (const ActionPtr &action : actions) {
        if (action->m_name.getValue() == name)
            return action.get();
    }
    return nullptr;
}

} // namespace

Instrument::Instrument(InstrumentGroup *group)
    : InstrumentBase(group)
{
    // The attribute is initialised before it receives its object; the header declares it as
    // owning, so the config made here is owned by the attribute.
    ButtonsConfig.init(this, "ButtonsConfig", QT_TRANSLATE_NOOP("Settings", "Buttons"));
    ButtonsConfig.setObject(new ::ButtonsConfig(this));
}

Instrument::~Instrument()
{
    removeViews();
}

void Instrument::removeViews()
{
    // m_views is emptied before any delete, so the member list is already empty while the views
    // are being deleted, and a later call has nothing left to delete.
    std::vector<WidgetPointer> views;
    views.swap(m_views);
    for (const WidgetPointer &view : views)
        delete view.get();
}

void Instrument::save(ConfigXmlNode *element)
{
    Data::save(element);
    ConfigXmlNode *actions = element->addChild("Actions");
    for (const ActionPtr &action : getAllActions())
        action->save(actions->addChild("Action"));
}

void Instrument::load(ConfigXmlNode *element)
{
    Data::load(element);
    const std::vector<ActionPtr> actions = getAllActions();
    // Names are matched as substrings of the older text: a Buttons text of "START STOP" enables
    // the keys of START and STOP and disables every other action's key.
    const QString buttons = element->getString("Buttons", QString());
    for (const ActionPtr &action : actions)
        action->m_buttonEnabled.setValue(buttons.contains(action->m_name.getValue()));
    // Controlbar only ever disables: actions whose names appear in the text lose their control bar
    // entry, and the rest keep their current value.
    const QString controlbar = element->getString("Controlbar", QString());
    for (const ActionPtr &action : actions) {
        if (controlbar.contains(action->m_name.getValue()))
            action->m_controlbarEnabled.setValue(false);
    }
    ConfigXmlNode *stored = element->findChild("Actions");
    if (!stored)
        return;
    // index counts element children only, because text nodes are skipped without advancing it. For
    // example, the third Action element goes to actions[2] when that action has no label;
    // otherwise it goes to the action named by its Name. An unmatched name loads nothing but still
    // advances the index.
    size_t index = 0;
    for (ConfigXmlNode *child : stored->children) {
        if (child->isText)
            continue;
        Action *action = nullptr;
        if (index < actions.size() && actions[index]->m_label.getValue().isEmpty())
            action = actions[index].get();
        else
            action = actionNamed(actions, child->getString("Name", QString()));
        if (action)
            action->load(child);
        ++index;
    }
}

QString Instrument::getIconFilename() const
{
    return QStringLiteral("../icons/") + getClassName() + getOrientationSuffix()
           + QStringLiteral(".png");
}

void Instrument::setupDsp()
{
}

void Instrument::updateInThread()
{
}

void Instrument::update()
{
}

QString Instrument::getHelpName() const
{
    return getClassName();
}

PresetInstrument::Kind Instrument::kind() const
{
    struct KindByClass
    {
        const char *className;
        Kind kind;
    };
    // Only these four class names map to their kinds; every other class name gives
    // OtherInstrument.
    static const KindByClass kinds[] = {
        {"GlobalKeyboardInstrument", GlobalKeyboardInstrument},
        {"MonitoringInstrument", MonitoringInstrument},
        {"TimecodeReaderInstrument", TimecodeReaderInstrument},
        {"VectorscopeInstrument", VectorscopeInstrument},
    };
    const QString name = getClassName();
    for (const KindByClass &entry : kinds) {
        if (name == QLatin1String(entry.className))
            return entry.kind;
    }
    return OtherInstrument;
}

QList<std::shared_ptr<PresetAction>> Instrument::allActions() const
{
    QList<std::shared_ptr<PresetAction>> actions;
    // getAllActions is not const, hence the cast; the list keeps its order.
    for (const ActionPtr &action : const_cast<Instrument *>(this)->getAllActions())
        actions.append(action);
    return actions;
}

void Instrument::saveReadings(ConfigXmlNode *)
{
}

void Instrument::startDspConfig()
{
}

std::vector<ActionPtr> Instrument::getCurrentControlbarActions()
{
    return getAllActions();
}

std::vector<ActionPtr> Instrument::getAllActions()
{
    return {};
}

void Instrument::initActionCallbacks()
{
}

void Instrument::setupBallistik(int, int *)
{
}

void Instrument::calculateSplBallistik(int &)
{
}

void Instrument::adjustSplBallistik(int *)
{
}

bool Instrument::isMeasuring()
{
    return false;
}

void Instrument::updateButtons()
{
}

bool Instrument::isIntegratedNeeded()
{
    return false;
}

bool Instrument::isLraNeeded()
{
    return false;
}

bool Instrument::isMaxNeeded()
{
    return false;
}

AudioGroup *Instrument::getAudioGroup() const
{
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    if (!queries || !m_instrumentGroup)
        return nullptr;
    return queries->asAudioGroup(m_instrumentGroup);
}

DspAudioGroup *Instrument::getDspAudioGroup() const
{
    AudioGroup *group = getAudioGroup();
    // getAudioGroup is non-null only when the queries exist, so instance() needs no second check
    // here.
    return group ? InstrumentGroupQueries::instance()->getDspAudioGroup(group) : nullptr;
}

bool Instrument::isStereo() const
{
    AudioGroup *group = getAudioGroup();
    if (!group)
        return warnNoGroup("isStereo");
    return InstrumentGroupQueries::instance()->isStereo(group);
}

bool Instrument::isDigital() const
{
    AudioGroup *group = getAudioGroup();
    if (!group)
        return warnNoGroup("isDigital");
    // The digital test is asked of the instrument group itself; the audio group only decides
    // whether the warning path is taken.
    return InstrumentGroupQueries::instance()->isDigital(m_instrumentGroup);
}

QString Instrument::getUserChannelLabel(int channel) const
{
    AudioGroup *group = getAudioGroup();
    if (!group)
        return QString();
    return InstrumentGroupQueries::instance()->getUserChannelLabel(group, channel);
}

bool Instrument::isButtonEnabled()
{
    const std::vector<ActionPtr> actions = getAllActions();
    // Reads the attribute's value field directly; an instrument without actions gives false.
    return std::any_of(actions.begin(), actions.end(),
                       [](const ActionPtr &action) { return action->m_buttonEnabled.value; });
}

void Instrument::enableAllButtons()
{
    for (const ActionPtr &action : getAllActions())
        action->m_buttonEnabled.setValue(true);
}

void Instrument::removeActionCallbacks()
{
    for (Action *action : m_actions)
        action->removeAllCallbacks();
}

Widget *Instrument::createButtonsView(int x, int y, int width, int height)
{
    InstrumentViewFactory *factory = InstrumentViewFactory::instance();
    if (!factory)
        return nullptr;
    return remember(factory->createButtonsView(this, getButtonsConfig(), x, y, width, height));
}

void Instrument::addAction(Action *action)
{
    // A null action and one already listed are ignored, so each action appears once.
    if (action && std::find(m_actions.begin(), m_actions.end(), action) == m_actions.end())
        m_actions.push_back(action);
}

Widget *Instrument::makeView(int x, int y, int width, int height)
{
    InstrumentViewFactory *factory = InstrumentViewFactory::instance();
    if (!factory)
        return nullptr;
    return remember(factory->createView(this, x, y, width, height));
}

MenuScreen *Instrument::makeMenu()
{
    InstrumentMenuFactory *factory = InstrumentMenuFactory::instance();
    // The menu is not remembered; the caller owns it.
    return factory ? factory->createMenu(this) : nullptr;
}

Widget *Instrument::remember(Widget *view)
{
    // When the factory made no view, m_views is left untouched.
    if (!view)
        return nullptr;
    // Views of earlier builds that are gone need no entry.
    m_views.erase(std::remove_if(m_views.begin(), m_views.end(),
                                 [](const WidgetPointer &old) { return !old; }),
                  m_views.end());
    m_views.emplace_back(view);
    return view;
}
