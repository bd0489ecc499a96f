/*
 * Base settings page for one instrument, offering three ways to open the instrument's key page: a
 * plain button, a toolbar button, or a keys section in the main list. Each of them routes its
 * press to onButtons, which pushes a ButtonsMenu onto the frame's history, built with the
 * instrument and this page.
 */
#include "menu/instrumentmenu.h"

#include "instrument/instrument.h"
#include "menu/buttonsmenu.h"
#include "menubase/group.h"
#include "menubase/labeledbutton.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/spacer.h"
#include "menubase/subtitle.h"

#include <QCoreApplication>

InstrumentMenu::InstrumentMenu(Instrument *instrument) : m_instrument(instrument) {}

InstrumentMenu::~InstrumentMenu() = default;

void InstrumentMenu::onButtons()
{
    // Back from the key page shows this page with no field open, so Help
    // falls back to the page's own help.
    m_activeField = nullptr;
    menuFrame->showMenuScreenAndAddToHistory(new ButtonsMenu(m_instrument, this));
}

bool InstrumentMenu::addButtonsButton(Group *parent, bool twoLines)
{
    auto *button = new MenuButton(parent, twoLines ? tr("Configure\nKeys") : tr("Configure"));
    button->m_pressedEvents.addEvent(InstrumentMenuEvent::createEvent(this, &InstrumentMenu::onButtons));
    // Always reports true; the button is parented to the given group.
    return true;
}

void InstrumentMenu::addButtonsToolbarButton()
{
    MenuButton *button = menuFrame->createLocalToolbarButton();
    button->setText(tr("Configure Keys"));
    button->m_pressedEvents.addEvent(InstrumentMenuEvent::createEvent(this, &InstrumentMenu::onButtons));
}

void InstrumentMenu::addButtonsRow(bool labelled)
{
    if (labelled) {
        new SubtitleWithoutText(m_mainList);
        // The label row carries its own button, which is wired directly here rather than through
        // addButtonsButton.
        auto *row = new LabeledButton(tr("Keys"), tr("Configure"), m_mainList);
        row->m_button->m_pressedEvents.addEvent(InstrumentMenuEvent::createEvent(this, &InstrumentMenu::onButtons));
        return;
    }
    new Subtitle(m_mainList, tr("Keys"));
    // newRow starts m_currentRow; the button takes its first cell and two expanding spacers fill
    // the rest of the row.
    newRow();
    addButtonsButton(m_currentRow, false);
    new ExpandingSpacer(m_currentRow);
    new ExpandingSpacer(m_currentRow);
}

QString InstrumentMenu::getInitialInstrumentSettingsText()
{
    return tr("Initial Instrument Settings");
}
