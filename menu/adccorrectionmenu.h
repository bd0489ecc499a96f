#ifndef MENU_ADCCORRECTIONMENU_H
#define MENU_ADCCORRECTIONMENU_H

#include "datamodel/numericattribute.h"
#include "menu/adccalibration.h"
#include "menubase/event.h"
#include "menubase/menuscreen.h"
#include "menubase/timer.h"

#include <QCoreApplication>

#include <memory>
#include <vector>

class AdcCorrectionMenu;
class Board;
class Cyclone;

// Drives the automatic calibration once a frame.
class AdcCalibrationTimer : public Timer
{
public:
    explicit AdcCalibrationTimer(AdcCorrectionMenu *menu) : Timer(1), m_menu(menu) {}
    void onTimer() override;

    AdcCorrectionMenu *m_menu;
};

// The gain correction of the converters of one I/O board, set by hand or
// measured from a reference of +23 dBu on the first two inputs. Every edit
// reaches the FPGA at once. The measurement runs a frame at a time: it
// waits for the converters to settle, empties the receive ring, then takes
// the words as they arrive, so the frame loop keeps running meanwhile.
class AdcCorrectionMenu : public MenuScreen
{
    Q_DECLARE_TR_FUNCTIONS(AdcCorrectionMenu)

public:
    using AdcCorrectionMenuEvent = MemberEvent<AdcCorrectionMenu>;
    using AdcCorrectionMenuIntEvent = MemberIntEvent<AdcCorrectionMenu>;

    static const int ShownChannels = 2;
    static const int SettleMs = 100;

    // The device's FPGA object unless another is given.
    explicit AdcCorrectionMenu(Board *board, Cyclone *cyclone = nullptr);
    ~AdcCorrectionMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    void updateMainButtons() override;
    bool onSave() override;
    bool onBack() override;
    bool onCancel() override;

    void onCalibrate();
    // One step of a running calibration; called once a frame.
    void onCalibrationStep();
    bool isCalibrating() const { return m_phase != Idle; }

    Board *m_board;
    Cyclone *m_cyclone;
    NumericAttribute<float> m_corrections[8];
    AdcCalibration m_calibration;

private:
    enum Phase { Idle, Settling, Collecting };

    void applyCorrections();
    void collectWords();
    void finishCalibration();

    Phase m_phase;
    qint64 m_settleUntilMs;
    std::unique_ptr<AdcCalibrationTimer> m_timer;
    std::vector<uint32_t> m_words;
};

#endif
