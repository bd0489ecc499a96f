/*
 * Builds the preset page: the name field, up to maxGroupButtons group buttons in two columns, and
 * a local toolbar. The toolbar's buttons either create a group or choose what a group button press
 * does (edit, duplicate or delete). m_groupAction keeps that choice between builds, and onGroup
 * applies it to the pressed group. While the name is invalid, a red notice replaces the toolbar,
 * and isPageValid rebuilds the page when validity flips. Creating and duplicating groups consult
 * the DSP controller's resource test. Leaving with unsaved changes asks whether to save.
 */
#include "menu/presetmenu.h"

#include "config/configmanager.h"
#include "config/presetstore.h"
#include "config/instrumentgroup/audiogroup.h"
#include "dsp/dspcontroller.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "config/presetgroup.h"
#include "config/presetgroupfactory.h"
#include "config/presetinstrument.h"
#include "instrument/instrument.h"
#include "menu/groupimagebutton.h"
#include "menu/viewmenu.h"
#include "menubase/eventsink.h"
#include "menubase/group.h"
#include "menubase/keyboard.h"
#include "menubase/label.h"
#include "menubase/layout.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/messagemenu.h"
#include "menubase/questionevent.h"
#include "menubase/questionmenu.h"
#include "menubase/radiobuttonlist.h"
#include "menubase/spacer.h"
#include "menubase/subtitle.h"

#include <QCoreApplication>

#include <memory>

namespace {

const char *const audioGroupType = "AudioGroup";
const char *const nonAudioGroupType = "NonAudioGroup";
// Groups per button column: index i goes to column i / 5, so the sixth group, index 5, starts the
// second column.
const int groupsPerColumn = 5;
// A duplicate is made only while the preset holds at most this many groups.
const int maxGroupsForDuplicate = 8;

// The instrument classes whose processor resources a duplicate is tested for.
const char *const testedInstrumentClasses[] = {
    "ProgramMeterInstrument", "MulticorrelatorInstrument", "LoudnessSumInstrument", "LraInstrument",
    "LoudnessNumericInstrument", "SplSumInstrument", "DialnormInstrument", "AesEbuStatusInstrument",
    "MonitoringInstrument", "MovingCoilInstrument"};

bool isTestedClass(const QString &className)
{
    for (const char *name : testedInstrumentClasses) {
        if (className == QLatin1String(name))
            return true;
    }
    return false;
}

// The closing step after "Save preset?": the question and the editor go,
// and the page below is shown again.
class BackQuestionAnswerEvent : public Event
{
public:
    void process() override
    {
        // Two pages are deleted: first the question page, then the preset editor below it.
        menuFrame->deleteLastMenu();
        menuFrame->deleteLastMenu();
        if (MenuScreen *page = menuFrame->getActiveMenuScreen())
            menuFrame->showMenuScreen(page);
    }
};

class BackQuestionEvent : public QuestionEvent
{
public:
    void onAnswer(bool yes) override
    {
        // Declining clears the name attribute instead of saving. Only a failed save leads to the
        // message.
        bool saved = true;
        if (yes)
            saved = configManager.save();
        else
            configManager.presetNameAttribute()->setValue(QString());
        EventSink *sink = EventSink::instance();
        // Without an event sink nothing is posted, and the question page stays.
        if (!sink)
            return;
        // Both steps are posted rather than run here. The close is posted first, so the message
        // appears on the page below the editor.
        sink->postEvent(std::make_shared<BackQuestionAnswerEvent>());
        if (!saved)
            sink->postEvent(std::make_shared<ShowMessageEvent>());
    }

private:
    // A failed save is reported on the page below the editor.
    class ShowMessageEvent : public Event
    {
    public:
        void process() override
        {
            MessageMenu::push(PresetMenu::tr("Save failed\nThe preset could not be written"));
        }
    };
};

QString groupName(PresetGroup *group)
{
    // Instrument groups show their own name; any other group shows its type name.
    if (auto *named = dynamic_cast<InstrumentGroup *>(group))
        return named->name.getValue();
    return group->typeName();
}

} // namespace

PresetMenu::PresetMenu() : m_groupAction(EditGroup), m_pageValid(true) {}

QString PresetMenu::getTitle()
{
    return tr("Preset");
}

QString PresetMenu::getHelpName()
{
    return QStringLiteral("PresetMenu");
}

void PresetMenu::show()
{
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    setMainSubtitle(tr("Preset attributes"));
    addField(configManager.presetNameAttribute(), Keyboard::NoPunctuationLayout);
    addGroups();
    // The edit, duplicate, delete and view buttons appear only when the preset has groups.
    addToolbar(!configManager.instrumentGroups().isEmpty());
    finishContent();
}

void PresetMenu::addGroups()
{
    const QList<PresetGroup *> &groups = configManager.instrumentGroups();
    if (groups.isEmpty()) {
        new Label(m_mainList, tr("no group defined, click the 'New' buttons below"), Qt::AlignLeft | Qt::AlignVCenter);
        new ExpandingSpacer(m_mainList);
        return;
    }
    new Subtitle(m_mainList, tr("Select Group"));
    auto *row = new Group(m_mainList);
    row->setLayout(new HorizontalLayout(0, 0, 0, 0));
    Group *columns[2];
    for (Group *&column : columns) {
        column = new Group(row);
        column->setLayout(new VerticalLayout(0, 0, 0, 0));
    }
    // Groups beyond maxGroupButtons get no button.
    const int count = std::min<int>(groups.size(), maxGroupButtons);
    for (int i = 0; i < count; ++i) {
        PresetGroup *group = groups.at(i);
        auto *button = new GroupImageButton(ConfigManager::getQtIdentifierColor(group->identifierColorIndex()),
                                            i + 1, groupName(group), columns[i / groupsPerColumn]);
        // Each button passes its list index to onGroup.
        button->addEvent(PresetMenuIntEvent::createIntEvent(this, &PresetMenu::onGroup, i));
    }
    for (Group *column : columns)
        new ExpandingSpacer(column);
}

MenuButton *PresetMenu::addToolbarButton(const QString &text, bool selected, void (PresetMenu::*handler)())
{
    MenuButton *button = menuFrame->createLocalToolbarButton();
    button->setText(text);
    button->setSelected(selected);
    // Every toolbar button joins the page's radio group, the notice included.
    m_radioGroup->addButton(button);
    // A null handler gives a button without press events, as for the invalid name notice.
    if (handler)
        button->m_pressedEvents.addEvent(PresetMenuEvent::createEvent(this, handler));
    return button;
}

void PresetMenu::addToolbar(bool hasGroups)
{
    // An invalid name replaces the whole toolbar with a disabled red notice. No group can then be
    // created, edited, duplicated, deleted or viewed until the name is fixed.
    if (!isPageValidImpl()) {
        MenuButton *notice = addToolbarButton(tr("Invalid or existing preset name!"), false, nullptr);
        notice->setBackgroundColor(Qt::red);
        notice->m_enabled = false;
        return;
    }
    const bool newAudio = isNewAudioGroupAllowed();
    const bool newNonAudio = isNewNonAudioGroupAllowed();
    if (newAudio)
        addToolbarButton(tr("New\nAudio"), false, &PresetMenu::onNewAudio);
    if (newNonAudio)
        addToolbarButton(tr("New\nNon Audio"), false, &PresetMenu::onNewNonAudio);
    if (!hasGroups)
        return;
    addToolbarButton(tr("Edit\nGroup"), m_groupAction == EditGroup, &PresetMenu::onEdit);
    // Duplicate is offered when either kind of new group is allowed; duplicateGroup checks again
    // for the kind of the group pressed.
    if (newAudio || newNonAudio)
        addToolbarButton(tr("Duplicate\nGroup"), m_groupAction == DuplicateGroup, &PresetMenu::onDuplicate);
    addToolbarButton(tr("Delete\nGroup"), m_groupAction == DeleteGroup, &PresetMenu::onDelete);
    addToolbarButton(tr("View"), false, &PresetMenu::onView);
}

bool PresetMenu::isPageValidImpl()
{
    const QString name = configManager.getPresetName();
    // Checked before anything can be written under it: the name becomes a
    // file name in the preset folder, and the start preset's name in the
    // settings, which cannot hold a character a keyboard on the unit's USB
    // port may type (a control character, the soft hyphen).
    if (!ConfigManager::isValidPresetName(name) || PresetStore::refusedCharacter(name) != 0)
        return false;
    // Keeping the loaded preset's own name is accepted; any other stored name is refused.
    if (name == configManager.loadedPresetName())
        return true;
    return !configManager.getPresetNames(true, -1).contains(name);
}

bool PresetMenu::isPageValid()
{
    const bool valid = isPageValidImpl();
    // The page is rebuilt only when validity changes, which swaps the toolbar between the notice
    // and the buttons.
    if (valid != m_pageValid) {
        m_pageValid = valid;
        showThis();
    }
    return valid;
}

bool PresetMenu::onBack()
{
    if (!configManager.isChanged())
        return true;
    // Returning false keeps this page. The answer to the question closes it through
    // BackQuestionAnswerEvent.
    menuFrame->showMenuScreenAndAddToHistory(
        new QuestionMenu(std::make_shared<BackQuestionEvent>(), tr("Save preset?")));
    return false;
}

int PresetMenu::getAudioGroupCount()
{
    int count = 0;
    for (PresetGroup *group : configManager.instrumentGroups()) {
        if (group->typeName() == QLatin1String(audioGroupType))
            ++count;
    }
    return count;
}

bool PresetMenu::isNewAudioGroupAllowed()
{
    // The group count is checked first, and the resource test runs only while it is below
    // maxAudioGroups.
    if (getAudioGroupCount() >= maxAudioGroups)
        return false;
    DspController &processors = dspControllerInstance();
    // The test instruments are created before asking whether one more one-channel group fits.
    processors.createInstrumentsForResourceTest();
    return processors.isAudioGroupPossible(1);
}

bool PresetMenu::isNewNonAudioGroupAllowed()
{
    for (PresetGroup *group : configManager.instrumentGroups()) {
        // A preset holds at most one non-audio group.
        if (group->typeName() == QLatin1String(nonAudioGroupType))
            return false;
    }
    return true;
}

bool PresetMenu::isDuplicateAudioGroupPossible(PresetGroup *group)
{
    DspController &processors = dspControllerInstance();
    processors.createInstrumentsForResourceTest();
    auto *audio = dynamic_cast<AudioGroup *>(group);
    // A group that is not an AudioGroup is tested as one channel.
    const int channels = audio ? audio->getChannelCount() : 1;
    // The second test equals count >= maxAudioGroups: with a limit of 4 and 4 audio groups, for
    // example, no duplicate is made.
    if (!processors.isAudioGroupPossible(channels) || getAudioGroupCount() > maxAudioGroups - 1)
        return false;
    // The copy, emptied, stands for the new group in the instrument tests.
    std::unique_ptr<PresetGroup> copy(group->copy());
    // If no copy can be made, the duplicate is refused.
    if (!copy)
        return false;
    copy->removeAllInstruments();
    auto *copyAudio = dynamic_cast<AudioGroup *>(copy.get());
    // The new group's channels are taken once more, and each instrument that
    // passes takes its processor resources, so that every test below sees
    // what the copy would really leave free.
    if (audio)
        processors.setupAudioGroup(audio);
    auto *instrumentGroup = dynamic_cast<InstrumentGroup *>(group);
    // A group that is not an InstrumentGroup passes once its channels fit.
    if (!instrumentGroup)
        return true;
    for (Instrument *instrument : instrumentGroup->getInstruments()) {
        const QString className = instrument->getClassName();
        // Instruments of other classes are not tested and never block the duplicate.
        if (!isTestedClass(className))
            continue;
        // Each instrument is tested against the emptied copy, and the first that does not fit
        // refuses the whole duplicate.
        if (!AudioGroup::isInstrumentPossible(className, copyAudio))
            return false;
        // Its resources are taken so that the next instrument is tested against what remains.
        instrument->setupDsp();
    }
    return true;
}

void PresetMenu::addNewGroup(const char *typeName)
{
    PresetGroupFactory *factory = PresetGroupFactory::instance();
    PresetGroup *group = factory ? factory->createByType(QLatin1String(typeName)) : nullptr;
    // Without a factory, or without a group of that type, the page is only rebuilt.
    if (!group) {
        showThis();
        return;
    }
    // The group is added to the preset before its page opens.
    configManager.addInstrumentGroup(group);
    pushGroupMenu(group);
}

void PresetMenu::pushGroupMenu(PresetGroup *group)
{
    auto *instrumentGroup = dynamic_cast<InstrumentGroup *>(group);
    // A group that is not an InstrumentGroup, or that gives no page, only rebuilds this page.
    MenuScreen *page = instrumentGroup ? instrumentGroup->createMenu() : nullptr;
    if (page)
        menuFrame->showMenuScreenAndAddToHistory(page);
    else
        showThis();
}

void PresetMenu::onNewAudio()
{
    m_activeField = nullptr;
    // The check is repeated at press time; a refusal only rebuilds the page.
    if (isNewAudioGroupAllowed())
        addNewGroup(audioGroupType);
    else
        showThis();
}

void PresetMenu::onNewNonAudio()
{
    m_activeField = nullptr;
    if (isNewNonAudioGroupAllowed())
        addNewGroup(nonAudioGroupType);
    else
        showThis();
}

void PresetMenu::onEdit()
{
    // The action buttons only set the mode; the next group press carries it out.
    m_groupAction = EditGroup;
    showThis();
}

void PresetMenu::onDuplicate()
{
    m_groupAction = DuplicateGroup;
    showThis();
}

void PresetMenu::onDelete()
{
    m_groupAction = DeleteGroup;
    showThis();
}

void PresetMenu::onView()
{
    // View resets the mode to edit before opening the view page.
    m_groupAction = EditGroup;
    menuFrame->showMenuScreenAndAddToHistory(new ViewMenu());
}

void PresetMenu::onGroup(int index)
{
    m_activeField = nullptr;
    const QList<PresetGroup *> &groups = configManager.instrumentGroups();
    // An index outside the current group list is ignored.
    if (index < 0 || index >= groups.size())
        return;
    PresetGroup *group = groups.at(index);
    switch (m_groupAction) {
    case DuplicateGroup:
        duplicateGroup(group);
        break;
    case DeleteGroup:
        configManager.deleteInstrumentGroup(group);
        // After a deletion the mode returns to edit, so a second press opens a group instead of
        // deleting another.
        m_groupAction = EditGroup;
        showThis();
        break;
    default:
        pushGroupMenu(group);
        break;
    }
}

void PresetMenu::duplicateGroup(PresetGroup *group)
{
    const bool audio = group->typeName() == QLatin1String(audioGroupType);
    const bool allowed = audio ? isNewAudioGroupAllowed() : isNewNonAudioGroupAllowed();
    // More than maxGroupsForDuplicate groups (9, for example), or a refused new group of this
    // kind, only rebuilds the page without a message.
    if (configManager.instrumentGroups().size() > maxGroupsForDuplicate || !allowed) {
        showThis();
        return;
    }
    // Only audio groups get the resource test. On failure a message is shown and the mode stays at
    // duplicate.
    if (audio && !isDuplicateAudioGroupPossible(group)) {
        MessageMenu::push(tr("Resource limit reached - operation cannot be performed"));
        return;
    }
    configManager.duplicateInstrumentGroup(group);
    m_groupAction = EditGroup;
    showThis();
}
