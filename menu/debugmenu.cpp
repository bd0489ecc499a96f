#include "menu/debugmenu.h"

#include "config/globalconfig.h"
#include "config/globalconfighost.h"
#include "hardware/board/board.h"
#include "hardware/board/boardcontroller.h"
#include "menu/adccorrectionmenu.h"
#include "menu/debuggpiomenu.h"
#include "menubase/group.h"
#include "menubase/keyboardfield.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/menuwindow.h"
#include "menubase/spacer.h"

#include <QCoreApplication>

// Builds the debug and production page as compact fields bound to globalConfig, plus buttons that
// open the ADC correction of each analogue board, the GPIO page and the factory reset. Each button
// joins the current row and the page's radio group. The board controller defaults to
// boardControllerInstance.
DebugMenu::DebugMenu(BoardControllerBase *controller)
    : m_controller(controller ? controller : &boardControllerInstance)
{
}

void DebugMenu::addOnOff(BoolAttribute *attribute)
{
    addCompactFieldRow(attribute, QCoreApplication::translate("Menu", "on"),
                       QCoreApplication::translate("Menu", "off"));
}

MenuButton *DebugMenu::addButton(const QString &text)
{
    auto *button = new MenuButton(m_currentRow, text);
    m_radioGroup->addButton(button);
    return button;
}

void DebugMenu::show()
{
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    GlobalConfig &config = globalConfig;
    newRow();
    addOnOff(&config.AppDebug);
    addOnOff(&config.PaintDebug);
    addOnOff(&config.HelpDebug);
    newRow();
    addOnOff(&config.AudioLoopbackTest);
    addCompactFieldRow(&config.BurstAmplitude, false);
    addOnOff(&config.DemoOutput);
    newRow();
    addCompactFieldRow(&config.TouchSensitivity, false);
    newRow();
    addCompactFieldRow(&config.AppSerialNumber, 0);
    addCompactFieldRow(&config.AppModelNumber, 0);
    newRow();
    bool anyAnalogue = false;
    // The loop runs until getBoard returns null. Only the index goes into the event, so the
    // handler looks the board up again.
    for (int i = 0; Board *board = m_controller->getBoard(i); ++i) {
        if (board->getAnalogInputCount() < 1)
            continue;
        // Slots are shown 1-based: slot 0 reads "ADC cor. Slot 1".
        addButton(tr("ADC cor. Slot") + QLatin1Char(' ') + QString::number(board->getSlot() + 1))
            ->m_pressedEvents.addEvent(DebugMenuIntEvent::createIntEvent(this, &DebugMenu::onAdcCorrection, i));
        anyAnalogue = true;
    }
    // A fresh row starts only if ADC buttons were added. Otherwise the empty cell and the
    // reference sample rate continue the row begun before the loop.
    if (anyAnalogue)
        newRow();
    addEmptyCompactFieldRow();
    addCompactFieldRow(&config.ReferenceSamplerate);
    newRow();
    addOnOff(&config.InfoInstrumentEnabled);
    addButton(tr("GPIO"))->m_pressedEvents.addEvent(DebugMenuEvent::createEvent(this, &DebugMenu::onGpio));
    addButton(tr("Reset Factory\nDefault"))
        ->m_pressedEvents.addEvent(DebugMenuEvent::createEvent(this, &DebugMenu::onResetFactoryDefault));
    newRow();
    addOnOff(&config.AppBrindlexDisplay);
    addOnOff(&config.AppSeikoDisplay);
    addOnOff(&config.Aes2SdiTest);
    finishContent();
}

QString DebugMenu::getTitle()
{
    return tr("Debug Menu");
}

QString DebugMenu::getHelpName()
{
    return QStringLiteral("DebugMenu");
}

void DebugMenu::onAdcCorrection(int boardIndex)
{
    // If no board is at that index any more, no page opens.
    if (Board *board = m_controller->getBoard(boardIndex))
        menuFrame->showMenuScreenAndAddToHistory(new AdcCorrectionMenu(board));
}

void DebugMenu::onGpio()
{
    menuFrame->showMenuScreenAndAddToHistory(new DebugGpioMenu);
}

void DebugMenu::onResetFactoryDefault()
{
    // A separate GlobalConfig is filled with defaults, so the live globalConfig is not changed
    // before the reboot. Boot environment values are copied in so that the save keeps them.
    GlobalConfig defaults;
    defaults.init(false);
    defaults.copyBootEnvironmentAttributes();
    defaults.Demo.setValue(false);
    defaults.AppDebug.setValue(false);
    defaults.save(false);
    // Without a config host the defaults are saved but no reboot follows.
    if (GlobalConfigHost *host = GlobalConfigHost::instance())
        host->rebootSystem();
}
