#ifndef MENU_PRESETMENU_H
#define MENU_PRESETMENU_H

#include "menubase/event.h"
#include "menubase/menuscreen.h"

#include <QCoreApplication>

class MenuButton;
class PresetGroup;

// The editor of the preset the preset manager holds: its name and its
// instrument groups. Groups are added, duplicated and deleted in the preset
// manager at once; Save and Cancel of the frame store or discard the whole
// preset, and Back asks whether to save a changed preset.
class PresetMenu : public MenuScreen
{
    Q_DECLARE_TR_FUNCTIONS(PresetMenu)

public:
    using PresetMenuEvent = MemberEvent<PresetMenu>;
    using PresetMenuIntEvent = MemberIntEvent<PresetMenu>;

    enum GroupAction { EditGroup = 1, DuplicateGroup, DeleteGroup };
    static constexpr int maxGroupButtons = 10;
    static constexpr int maxAudioGroups = 8;

    PresetMenu();

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    bool isPageValid() override;
    bool onBack() override;

    void onNewAudio();
    void onNewNonAudio();
    void onEdit();
    void onDuplicate();
    void onDelete();
    void onView();
    void onGroup(int index);

    // The name test: not empty, a safe file name that is not "DEFAULT",
    // and either the name the preset was loaded under or one no other
    // stored preset has.
    static bool isPageValidImpl();
    static int getAudioGroupCount();
    static bool isNewAudioGroupAllowed();
    static bool isNewNonAudioGroupAllowed();
    static bool isDuplicateAudioGroupPossible(PresetGroup *group);

    int m_groupAction;
    bool m_pageValid;

private:
    void addToolbar(bool hasGroups);
    MenuButton *addToolbarButton(const QString &text, bool selected, void (PresetMenu::*handler)());
    void addGroups();
    void addNewGroup(const char *typeName);
    void pushGroupMenu(PresetGroup *group);
    void duplicateGroup(PresetGroup *group);
};

#endif
