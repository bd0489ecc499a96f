#ifndef MENU_DEBUGMENU_H
#define MENU_DEBUGMENU_H

#include "menubase/event.h"
#include "menubase/menuscreen.h"

#include <QCoreApplication>

class BoardControllerBase;

// The service page for development and production: debug switches, test
// signals, touch sensitivity, serial and model number, the reference sample
// rate, display options, and the ways to the ADC correction of each
// analogue board, the GPIO test and the factory reset.
class DebugMenu : public MenuScreen
{
    Q_DECLARE_TR_FUNCTIONS(DebugMenu)

public:
    using DebugMenuEvent = MemberEvent<DebugMenu>;
    using DebugMenuIntEvent = MemberIntEvent<DebugMenu>;

    // The device's board controller unless another is given.
    explicit DebugMenu(BoardControllerBase *controller = nullptr);

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;

    void onAdcCorrection(int boardIndex);
    void onGpio();
    // Writes the defaults of every setting but those of the boot
    // environment, with debug and demo mode off, and reboots.
    void onResetFactoryDefault();

    BoardControllerBase *m_controller;

private:
    void addOnOff(BoolAttribute *attribute);
    MenuButton *addButton(const QString &text);
};

#endif
