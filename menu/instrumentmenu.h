#ifndef MENU_INSTRUMENTMENU_H
#define MENU_INSTRUMENTMENU_H

#include "menubase/event.h"
#include "menubase/menuscreen.h"

#include <QCoreApplication>

class Instrument;

// Base of the settings pages of single instruments: keeps the edited
// instrument (which its group owns and which outlives the page) and offers
// the keys section that opens the instrument's key page.
class InstrumentMenu : public MenuScreen
{
    Q_DECLARE_TR_FUNCTIONS(InstrumentMenu)

public:
    using InstrumentMenuEvent = MemberEvent<InstrumentMenu>;
    using InstrumentMenuIntEvent = MemberIntEvent<InstrumentMenu>;

    explicit InstrumentMenu(Instrument *instrument);
    ~InstrumentMenu() override;

    // Pushes the key page of the instrument above this page.
    void onButtons();
    // A "Configure" button (two lines: "Configure\nKeys") in the parent.
    bool addButtonsButton(Group *parent, bool twoLines);
    // The same button, "Configure Keys", in the frame's local toolbar.
    void addButtonsToolbarButton();
    // The keys section at the end of the main list: a labelled row, or a
    // heading and a compact row whose first cell is the button.
    void addButtonsRow(bool labelled);
    static QString getInitialInstrumentSettingsText();

    Instrument *m_instrument;
};

#endif
