#include "menu/presetsmenu.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/globalconfighost.h"
#include "config/presetproblem.h"
#include "config/presetstore.h"
#include "hardware/systemutils.h"
#include "menu/directoryselectionmenu.h"
#include "menu/presetmenu.h"
#include "menubase/buttonwidthfortext.h"
#include "menubase/eventsink.h"
#include "menubase/group.h"
#include "menubase/labeledbutton.h"
#include "menubase/layout.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/menumetrics.h"
#include "menubase/menuwindow.h"
#include "menubase/messagemenu.h"
#include "menubase/questionevent.h"
#include "menubase/questionmenu.h"
#include "menubase/radiobuttonlist.h"
#include "menubase/spacer.h"
#include "menubase/subtitle.h"
#include "utility/directory.h"
#include "utility/nametext.h"
#include "view/linuxfbdev.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>

#include <algorithm>
#include <cstdio>

namespace {

const int columnGap = 10;
// The left part of a preset's cell that holds its number.
const int presetLabelPercent = 12;
const char *const defaultPreset = "DEFAULT";

void pushPage(MenuScreen *page)
{
    menuFrame->showMenuScreenAndAddToHistory(page);
}

// Says what the loaded preset left out; its OK leaves the menu as the load
// does, without saving.
class LeftOutMessage : public MessageMenu
{
public:
    explicit LeftOutMessage(const QString &text) : MessageMenu(text) { setButtonType(2); }
    bool onBack() override
    {
        menuFrame->closeMenu();
        return false;
    }
};

// Loads the chosen preset in the pass after the touch and leaves the menu;
// a preset of a unit that has more first says what it is loaded without.
class PresetSelectEvent : public Event
{
public:
    explicit PresetSelectEvent(const QString &name) : m_name(name) {}
    void process() override
    {
        configManager.load(m_name);
        const QStringList leftOut = configManager.leftOutOfLoad();
        if (leftOut.isEmpty()) {
            menuFrame->closeMenu();
            return;
        }
        pushPage(new LeftOutMessage(PresetsMenu::tr("%1 is loaded without what this unit does not have:\n%2")
                                        .arg(configManager.getPresetName(), leftOut.join(QStringLiteral(", ")))));
    }

    QString m_name;
};

// The common part of the page's questions: the question goes, the list is
// shown again, and only a yes acts.
class PresetQuestionEvent : public QuestionEvent
{
public:
    void onAnswer(bool yes) override
    {
        menuFrame->deleteLastMenu();
        if (MenuScreen *page = menuFrame->getActiveMenuScreen())
            menuFrame->showMenuScreen(page);
        if (yes)
            act();
    }
    virtual void act() = 0;
};

class DeleteQuestionEvent : public PresetQuestionEvent
{
public:
    explicit DeleteQuestionEvent(const QString &name) : m_name(name) {}
    void act() override { configManager.deletePreset(m_name); }

    QString m_name;
};

// Import and export: one preset file copied from source to destination.
using PresetCopy = void (*)(const QString &source, const QString &destination);

class CopyQuestionEvent : public PresetQuestionEvent
{
public:
    CopyQuestionEvent(PresetCopy copy, const QString &source, const QString &destination)
        : m_copy(copy), m_source(source), m_destination(destination)
    {
    }
    void act() override { m_copy(m_source, m_destination); }

    PresetCopy m_copy;
    QString m_source;
    QString m_destination;
};

void ask(const QString &question, const std::shared_ptr<QuestionEvent> &event)
{
    pushPage(new QuestionMenu(event, question));
}

// Copies one preset file whole (the destination is replaced only by a
// complete copy) and reports the outcome. The copy is a preset of the
// destination's folder that no name sent: its store takes it.
bool copyPreset(const char *direction, const QString &external, const QString &internal, const QString &source,
                const QString &destination)
{
    std::printf("%s: extern: %s, intern: %s\n", direction, external.toLocal8Bit().constData(),
                internal.toLocal8Bit().constData());
    std::fflush(stdout);
    const QFileInfo target(destination);
    const PresetStore store(target.path() + QLatin1Char('/'), ConfigManager::currentUnit());
    const bool copied = store.copyIn(mappedPath(source), PresetStore::presetName(target.fileName()));
    if (GlobalConfigHost *host = GlobalConfig::host())
        host->syncFileSystems();
    return copied;
}

// Copies onto a free destination at once; an existing one is replaced only
// after a yes.
void copyAskingToOverwrite(PresetCopy copy, const QString &source, const QString &destination)
{
    if (QFileInfo::exists(mappedPath(destination)))
        ask(PresetsMenu::tr("Overwrite preset?"), std::make_shared<CopyQuestionEvent>(copy, source, destination));
    else
        copy(source, destination);
}

} // namespace

PresetsMenu::PresetsMenu(int mode) : m_editAction(EditPreset), m_mode(mode) {}

PresetsMenu::~PresetsMenu() = default;

QString PresetsMenu::getTitle()
{
    switch (m_mode) {
    case Import:
        return tr("Import Preset");
    case Export:
        return tr("Export Preset");
    default:
        return globalConfig.isInternalPreset() ? tr("Internal Presets") : tr("External Presets");
    }
}

QString PresetsMenu::getHelpName()
{
    return QStringLiteral("PresetsMenu");
}

void PresetsMenu::updateMainButtons()
{
    MenuScreen::updateMainButtons();
    menuFrame->m_backButton->setVisible(m_mode != Load);
    menuFrame->m_saveButton->setVisible(m_mode == Manage && configManager.isChanged());
}

void PresetsMenu::fillNames()
{
    switch (m_mode) {
    case Import:
        m_presetNames = ConfigManager::getExternalPresetNames();
        break;
    case Export:
        m_presetNames = configManager.getInternalPresetNames(-1);
        break;
    default:
        m_presetNames = configManager.getPresetNames(true, -1);
        break;
    }
}

int PresetsMenu::rowsPerColumn()
{
    return isPortraitRotation(screenRotation) ? 16 : 8;
}

std::vector<LabeledButton *> PresetsMenu::createGrid(const QString &subtitle, const QStringList &names,
                                                     int labelPercent)
{
    Group *content = menuFrame->m_menuWindow->m_content;
    const int count = std::min<int>(names.size(), maxButtons);
    const int rows = rowsPerColumn();
    // As many columns as the window holds rows for, at the least.
    const int fewest = std::max((count + rows - 1) / rows, 1);
    std::vector<LabeledButton *> buttons;
    // The most columns first; fewer while a name would be cut. The window's
    // width is known before the page is shown, so the grid is laid out here
    // to see the room each button gets.
    for (int columnCount = maxButtons / rows; columnCount >= fewest; --columnCount) {
        content->removeAllChildren();
        content->setLayout(new VerticalLayout(menuBorder, menuBorder, menuBorder, menuBorder));
        new Subtitle(content, subtitle);
        auto *row = new Group(content);
        row->setLayout(new HorizontalLayout(menuBorder, menuBorder, menuBorder, menuBorder));
        std::vector<Group *> columns;
        for (int i = 0; i < columnCount; ++i) {
            auto *column = new Group(row);
            column->setLayout(
                new VerticalLayout(i == 0 ? 0 : columnGap, 0, i == columnCount - 1 ? 0 : columnGap, 0));
            columns.push_back(column);
        }
        buttons.clear();
        for (int k = 0; k < count; ++k)
            buttons.push_back(new LabeledButton(QString::number(k + 1), names.at(k), columns[size_t(k / rows)],
                                                labelPercent));
        for (Group *column : columns)
            new ExpandingSpacer(column);
        content->doLayout();
        if (std::none_of(buttons.begin(), buttons.end(), [](LabeledButton *button) { return isCut(button); }))
            return buttons;
    }
    // The window holds too many names of that width side by side: a name
    // that would be cut stands in two lines.
    for (LabeledButton *button : buttons) {
        if (isCut(button))
            button->m_button->setText(twoLines(button->m_button));
    }
    return buttons;
}

bool PresetsMenu::isCut(LabeledButton *button)
{
    MenuButton *shown = button->m_button;
    return buttonWidthForText(shown->m_text, QFontMetrics(shown->textFont())) > shown->getWidth();
}

QString PresetsMenu::twoLines(MenuButton *button)
{
    const QString text = button->m_text;
    const QFontMetrics metrics(button->textFont());
    const auto longer = [&text, &metrics](int at) {
        return std::max(buttonWidthForText(text.left(at), metrics), buttonWidthForText(text.mid(at), metrics));
    };
    // After a separator where both lines fit, otherwise where the longer
    // line is shortest.
    int best = 1;
    bool bestAfterSeparator = false;
    for (int at = 1; at < text.size(); ++at) {
        const bool afterSeparator =
            QStringLiteral("_- ").contains(text.at(at - 1)) && longer(at) <= button->getWidth();
        const bool shorter = longer(at) < longer(best);
        if ((afterSeparator && !bestAfterSeparator) || (afterSeparator == bestAfterSeparator && shorter)) {
            best = at;
            bestAfterSeparator = afterSeparator;
        }
    }
    return text.left(best) + QLatin1Char('\n') + text.mid(best);
}

MenuButton *PresetsMenu::addToolbarButton(const QString &text, bool selected, void (PresetsMenu::*handler)())
{
    MenuButton *button = menuFrame->createLocalToolbarButton();
    button->setText(text);
    button->setSelected(selected);
    m_radioGroup->addButton(button);
    button->m_pressedEvents.addEvent(PresetsMenuEvent::createEvent(this, handler));
    return button;
}

void PresetsMenu::show()
{
    forgetWidgets();
    fillNames();
    if (m_presetNames.size() >= maxButtons && m_editAction == DuplicatePreset)
        m_editAction = EditPreset;

    startLocalToolbarAdd();
    const bool full = m_presetNames.size() >= maxButtons;
    if (m_mode == Manage) {
        if (!full)
            addToolbarButton(tr("New"), false, &PresetsMenu::onNew);
        addToolbarButton(tr("Edit"), m_editAction == EditPreset, &PresetsMenu::onEdit);
        if (!full)
            addToolbarButton(tr("Duplicate"), m_editAction == DuplicatePreset, &PresetsMenu::onDuplicate);
        addToolbarButton(tr("Delete"), m_editAction == DeletePreset, &PresetsMenu::onDelete);
    }
    if ((m_mode == Manage || m_mode == Load) && isUsbStickPresent())
        addToolbarButton(globalConfig.isInternalPreset() ? tr("External") : tr("Internal"), false,
                         &PresetsMenu::onIntern);
    if (globalConfig.AppDebug.value)
        addToolbarButton(tr("Directory"), false, &PresetsMenu::onDirectorySelection);

    const std::vector<LabeledButton *> buttons = createGrid(tr("Select Preset"), m_presetNames, presetLabelPercent);
    const QString current = configManager.getPresetName();
    for (size_t k = 0; k < buttons.size(); ++k) {
        if (m_presetNames.at(int(k)) == current)
            buttons[k]->m_labelColor = Qt::green;
        buttons[k]->addEvent(PresetsMenuIntEvent::createIntEvent(this, &PresetsMenu::onPreset, int(k)));
    }
}

void PresetsMenu::onNew()
{
    configManager.deleteInstrumentGroups();
    configManager.createNewPresetName();
    m_editAction = EditPreset;
    pushPage(new PresetMenu());
}

void PresetsMenu::onEdit()
{
    m_editAction = EditPreset;
    showThis();
}

void PresetsMenu::onDuplicate()
{
    m_editAction = DuplicatePreset;
    showThis();
}

void PresetsMenu::onDelete()
{
    m_editAction = DeletePreset;
    showThis();
}

void PresetsMenu::onIntern()
{
    globalConfig.InternalPreset.setValue(!globalConfig.isInternalPreset());
    showThis();
}

void PresetsMenu::onDirectorySelection()
{
    pushPage(new DirectorySelectionMenu());
}

void PresetsMenu::onPreset(int index)
{
    if (index < 0 || index >= m_presetNames.size())
        return;
    const QString name = m_presetNames.at(index);
    switch (m_mode) {
    case Import:
        onImport(name);
        break;
    case Export:
        onExport(name);
        break;
    case Load:
        onLoad(name);
        return;
    default:
        onManage(name);
        return;
    }
    globalConfig.save();
}

bool PresetsMenu::exchangePaths(const QString &name, QString *external, QString *internal)
{
    // The name may come from a file on the stick: it becomes a file name of
    // the device's folder only when it stays inside it.
    if (!ConfigManager::isValidPresetName(name)) {
        showIncompatibleMessage(tr("Invalid preset name"));
        return false;
    }
    // Each side's file of the name in whatever case it is written there: the
    // stick's file that the list showed, and the unit's file the name loads
    // (the one an import replaces; a factory preset's own file, which only
    // an export takes).
    *external = PresetStore::fileIn(ConfigManager::getExternalPresetPath(), name);
    *internal = ConfigManager::presetFileIn(configManager.getInternalPresetPath(-1), name);
    return true;
}

void PresetsMenu::onImport(const QString &name)
{
    // A name the unit cannot keep is refused before anything is copied, and
    // the stick's file is left as it is. It stays listed, so that the user
    // learns why it is not taken.
    const PresetStore store(QString(), ConfigManager::currentUnit());
    if (PresetStore::isUndecodableName(ConfigManager::getExternalPresetPath(), name)) {
        showIncompatibleMessage(tr("The name of the file %1 on the USB stick is not UTF-8 text (it is shown read as "
                                   "Latin-1), so the unit cannot open the file; give the file on the USB stick "
                                   "another name")
                                    .arg(name));
        return;
    }
    // A listed name that can be no file name of the unit (a control
    // character) is judged as it is listed: no path is made of it.
    if (!ConfigManager::isValidPresetName(name)) {
        showIncompatibleMessage(stickNameProblemText(store.nameProblem(name), name));
        return;
    }
    QString external;
    QString internal;
    if (!exchangePaths(name, &external, &internal))
        return;
    // The stick's file name is judged as a sent one is, composed and whole
    // (a stick's file keeps its length).
    const QString kept = PresetStore::keptName(QFileInfo(external).fileName());
    const PresetProblem problem = store.nameProblem(kept);
    if (!problem.isNone()) {
        showIncompatibleMessage(stickNameProblemText(problem, kept));
        return;
    }
    internal = ConfigManager::presetFileIn(configManager.getInternalPresetPath(-1), kept);
    // Imported, the stick's file takes the name NAME.XML, as a preset file
    // does where it is used; a stick that refuses the rename gives it under
    // the name it has.
    external = PresetStore::usedFileIn(ConfigManager::getExternalPresetPath(), name);
    QDir().mkpath(mappedPath(configManager.getInternalPresetPath(-1)));
    const QString reason = ConfigManager::isCompatible(external);
    if (!reason.isEmpty()) {
        showIncompatibleMessage(reason);
        return;
    }
    copyAskingToOverwrite(importPresetFile, external, internal);
}

void PresetsMenu::onExport(const QString &name)
{
    QString external;
    QString internal;
    if (!exchangePaths(name, &external, &internal))
        return;
    QDir().mkpath(mappedPath(ConfigManager::getExternalPresetPath()));
    copyAskingToOverwrite(exportPresetFile, internal, external);
}

void PresetsMenu::onLoad(const QString &name)
{
    if (!isPresetLoadable(name))
        return;
    if (EventSink *sink = EventSink::instance())
        sink->postEvent(std::make_shared<PresetSelectEvent>(name));
    if (globalConfig.UsePowerOffPreset.value)
        globalConfig.StartupPreset.setValue(name);
    showLoading();
    globalConfig.save();
}

void PresetsMenu::onManage(const QString &name)
{
    switch (m_editAction) {
    case DuplicatePreset:
        if (m_presetNames.size() >= maxButtons)
            return;
        configManager.load(name);
        configManager.createNewPresetName();
        if (!configManager.save())
            MessageMenu::push(tr("Duplicate failed\nThe copy could not be written"));
        m_editAction = EditPreset;
        showThis();
        break;
    case DeletePreset:
        if (name == QLatin1String(defaultPreset))
            return;
        m_editAction = EditPreset;
        ask(tr("Delete preset?"), std::make_shared<DeleteQuestionEvent>(name));
        break;
    default:
        if (name == QLatin1String(defaultPreset) || !isPresetLoadable(name))
            return;
        configManager.load(name);
        pushPage(new PresetMenu());
        break;
    }
    globalConfig.save();
}

void PresetsMenu::showLoading()
{
    Group *content = menuFrame->m_menuWindow->m_content;
    forgetWidgets();
    content->removeAllChildren();
    content->setLayout(new VerticalLayout(menuBorder, menuBorder, menuBorder, menuBorder));
    new ExpandingSpacer(content);
    auto *row = new Group(content);
    row->setLayout(new HorizontalLayout(0, 0, 0, 0));
    new ExpandingSpacer(row);
    new Subtitle(row, tr("Loading Preset..."));
    new ExpandingSpacer(row);
    new ExpandingSpacer(content);
    menuFrame->m_menuWindow->doLayout();
    menuFrame->m_menuWindow->repaint();
}

bool PresetsMenu::isPresetLoadable(const QString &name)
{
    if (name == QLatin1String(defaultPreset))
        return true;
    if (PresetStore::isUndecodableName(configManager.getPresetPath(-1), name)) {
        showIncompatibleMessage(tr("The name of the file %1 is not UTF-8 text (it is shown read as Latin-1), so the "
                                   "unit cannot open the file; give the file another name")
                                    .arg(name));
        return false;
    }
    // A stick's preset loaded where it lies names the start preset in the
    // settings, which hold Latin-1 only: a name they cannot hold would come
    // back as another, and the unit would start a preset it was not given.
    // A control character, which makes the name no file name, is named too.
    if (const uint character = PresetStore::refusedCharacter(name)) {
        showIncompatibleMessage(tr("The name %1 holds %2, which a preset name cannot hold")
                                    .arg(name, characterCode(character)));
        return false;
    }
    if (!ConfigManager::isValidPresetName(name)) {
        showIncompatibleMessage(tr("Invalid preset name"));
        return false;
    }
    // A factory preset is tested where loading it reads it.
    const QString reason = ConfigManager::isCompatible(configManager.getPresetFile(name));
    if (reason.isEmpty())
        return true;
    showIncompatibleMessage(reason);
    return false;
}

void PresetsMenu::showIncompatibleMessage(const QString &reason)
{
    MessageMenu::push(tr("Incompatible or invalid preset") + QLatin1Char('\n') + reason);
}

// Why a stick's file cannot be imported under its name, said for the stick.
QString PresetsMenu::stickNameProblemText(const PresetProblem &problem, const QString &name)
{
    const uint character = PresetStore::refusedCharacter(name);
    switch (problem.kind()) {
    case PresetProblem::FactoryPresetName:
        return tr("%1 is a factory preset of this unit; give the file on the USB stick another name").arg(name);
    case PresetProblem::NameCharacter:
        return tr("%1 holds %2, which a preset name cannot hold (Latin-1 characters only); give the file on the USB "
                  "stick another name")
            .arg(name, characterCode(character));
    case PresetProblem::NameUnseenCharacter:
        return tr("%1 holds %2, a character that cannot be seen, which a preset name cannot hold; give the file on "
                  "the USB stick another name")
            .arg(name, characterCode(character));
    default:
        return tr("Invalid preset name");
    }
}

void PresetsMenu::importPresetFile(const QString &source, const QString &destination)
{
    if (copyPreset("import", source, destination, source, destination))
        MessageMenu::push(tr("Import successful"));
    else
        MessageMenu::push(tr("Import failed\nThe file could not be copied"));
}

void PresetsMenu::exportPresetFile(const QString &source, const QString &destination)
{
    if (copyPreset("export", destination, source, source, destination))
        MessageMenu::push(tr("Export successful"));
    else
        MessageMenu::push(tr("Export failed\nThe file could not be copied"));
}
