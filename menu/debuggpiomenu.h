#ifndef MENU_DEBUGGPIOMENU_H
#define MENU_DEBUGGPIOMENU_H

#include "datamodel/boolattribute.h"
#include "menubase/menuscreen.h"
#include "menubase/timer.h"

#include <QCoreApplication>

#include <memory>

class Cyclone;
class DebugGpioMenu;

// Refreshes the remote pins of the GPIO page twice a second.
class GpioUpdateTimer : public Timer
{
public:
    explicit GpioUpdateTimer(DebugGpioMenu *menu) : Timer(500), m_menu(menu) {}
    void onTimer() override;

    DebugGpioMenu *m_menu;
};

// The service page of the five remote pins: their functions, the output
// levels to drive, the input levels read, and a running light over the
// outputs. The pins it drove are given back when the page ends: every mode
// as it was when the page opened, every output low.
class DebugGpioMenu : public MenuScreen
{
    Q_DECLARE_TR_FUNCTIONS(DebugGpioMenu)

public:
    static const int PinCount = 5;

    // The device's FPGA object unless another is given.
    explicit DebugGpioMenu(Cyclone *cyclone = nullptr);
    ~DebugGpioMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    void onTimer();
    // The input levels read last, kept from one opening of the page to the
    // next, as at program start (none): only between tests.
    static void forgetLastInputs();

    Cyclone *m_cyclone;
    std::unique_ptr<GpioUpdateTimer> m_timer;
    BoolAttribute m_outputs[PinCount];
    BoolAttribute m_inputs[PinCount];
    BoolAttribute m_ledTest;
    int m_ledPosition;

private:
    void runLight();
    void exchangeLevels();
    void restorePins();

    int m_savedModes[PinCount];
    bool m_drove;
};

#endif
