#ifndef MENU_PRESETSMENU_H
#define MENU_PRESETSMENU_H

#include "menubase/event.h"
#include "menubase/menuscreen.h"

#include <QCoreApplication>
#include <QStringList>

class LabeledButton;
class PresetProblem;
class MenuButton;

// The stored presets as a grid of numbered buttons, and what a touch on one
// does: manage (edit, duplicate, delete, make a new one), load, import from
// the USB stick or export to it, chosen by the mode. The preset files and
// their rules belong to the preset manager; this page picks its operations
// and copies files between the device and the stick.
class PresetsMenu : public MenuScreen
{
    Q_DECLARE_TR_FUNCTIONS(PresetsMenu)

public:
    using PresetsMenuEvent = MemberEvent<PresetsMenu>;
    using PresetsMenuIntEvent = MemberIntEvent<PresetsMenu>;

    enum Mode { Manage, Load, Import, Export };
    enum EditAction { EditPreset, DuplicatePreset, DeletePreset };
    // The grid's places: 4 columns of 8 rows, or 2 of 16 upright.
    static constexpr int maxButtons = 32;

    explicit PresetsMenu(int mode);
    ~PresetsMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    void updateMainButtons() override;

    void onNew();
    void onEdit();
    void onDuplicate();
    void onDelete();
    void onIntern();
    void onDirectorySelection();
    void onPreset(int index);

    // Loadable: "DEFAULT", or a file of the current folder that the preset
    // manager accepts; otherwise the reason is shown and false returned.
    static bool isPresetLoadable(const QString &name);
    static void showIncompatibleMessage(const QString &reason);
    // Replace the destination by a copy of the source (device <-> stick)
    // and show the outcome.
    static void importPresetFile(const QString &source, const QString &destination);
    static void exportPresetFile(const QString &source, const QString &destination);

    // The names (the first maxButtons of them) as numbered buttons in the
    // menu window below a subtitle, column by column, 8 to a column (16
    // upright): as many columns as show every name whole, up to 4 lying
    // and 2 upright, and at least as many as the names fill; where even
    // those cut a name, it stands in two lines. The buttons in the order
    // of the names, each number in the left `labelPercent` % of its cell;
    // shared with the folder chooser.
    static std::vector<LabeledButton *> createGrid(const QString &subtitle, const QStringList &names,
                                                   int labelPercent);
    static int rowsPerColumn();

    QStringList m_presetNames;
    int m_editAction;
    int m_mode;

private:
    // Why a stick's file cannot be imported under the name, for the screen.
    static QString stickNameProblemText(const PresetProblem &problem, const QString &name);
    // Whether the button's text is wider than the button shows whole.
    static bool isCut(LabeledButton *button);
    // The button's name broken into two lines: after a "_", "-" or space
    // where both lines fit, otherwise where the longer line is shortest.
    static QString twoLines(MenuButton *button);
    MenuButton *addToolbarButton(const QString &text, bool selected, void (PresetsMenu::*handler)());
    void fillNames();
    // The preset's file on the stick and the device's file the name loads
    // (ConfigManager::presetFileIn); false (with a message) for a name that
    // is no valid preset name.
    static bool exchangePaths(const QString &name, QString *external, QString *internal);
    void onImport(const QString &name);
    void onExport(const QString &name);
    void onLoad(const QString &name);
    void onManage(const QString &name);
    void showLoading();
};

#endif
