#ifndef MENU_INSTRUMENTGROUPMENU_H
#define MENU_INSTRUMENTGROUPMENU_H

#include "menubase/event.h"
#include "menubase/instrumenticonlist.h"
#include "menubase/menuscreen.h"

#include <QCoreApplication>
#include <QStringList>

#include <vector>

class Instrument;
class InstrumentGroup;

// The common part of the two group pages: the group's name and identifier
// colour, the "Instruments" icon list, and the local toolbar with the add,
// edit and delete lists of the group's instruments. It edits the live group;
// Save and Cancel of the frame store or drop the whole preset.
class InstrumentGroupMenu : public MenuScreen
{
    Q_DECLARE_TR_FUNCTIONS(InstrumentGroupMenu)

public:
    using InstrumentGroupMenuEvent = MemberEvent<InstrumentGroupMenu>;
    using InstrumentGroupMenuIntEvent = MemberIntEvent<InstrumentGroupMenu>;

    enum ListMode { ListNone, ListAdd, ListEdit, ListDelete };
    // The detail column shows at most this many entries, in two columns.
    static constexpr int maxListedInstruments = 16;
    static constexpr int instrumentsPerColumn = 8;

    explicit InstrumentGroupMenu(InstrumentGroup *group);

    void show() override;
    // A new instrument of the class for the group, owned by the caller; null
    // for a class the group's factory does not make.
    virtual Instrument *createByType(const QString &className) = 0;

    void showActiveInstruments();
    void addInstrumentsButtons();
    void onAddInstrument();
    void onEditInstrument();
    void onDeleteInstrument();
    void showInstrumentList(void (InstrumentGroupMenu::*handler)(int), const QString &subtitle);
    void onAddSelectedInstrument(int index);
    void onEditSelectedInstrument(int index);
    void onDeleteSelectedInstrument(int index);

    InstrumentGroup *m_group;
    int m_listMode;
    std::vector<Instrument *> m_listedInstruments;
    QStringList m_offeredClassNames;

private:
    MenuButton *addToolbarButton(const QString &text, void (InstrumentGroupMenu::*handler)());
    static void showOnFreeCells(Instrument *instrument);
};

// A touch on any icon of the "Instruments" list: the page switches to its
// edit list.
class EditInstrumentEvent : public IconClickEvent
{
public:
    explicit EditInstrumentEvent(InstrumentGroupMenu *menu) : m_menu(menu) {}
    void process() override;
    bool refersTo(const void *object) const override;

    InstrumentGroupMenu *m_menu;
};

#endif
