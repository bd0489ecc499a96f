#ifndef APPLICATION_MEASURINGSCREEN_H
#define APPLICATION_MEASURINGSCREEN_H

#include "application/measuringscreenservices.h"
#include "instrument/instrumentcontrolbar.h"
#include "instrument/instrument.h"
#include "instrument/instrumentscreenservices.h"
#include "menu/infoinstrumentsource.h"

#include <QString>

class Controlbar;
class InstrumentBase;
class InstrumentView;
class Widget;

// The measuring screen: one widget tree below a MainWidget, built from the
// current preset's groups (one view per visible instrument, the key panels,
// the information box and two control bars at the bottom edge), the
// instrument focus that survives a rebuild while the preset stays, and the
// control bars' pop-up, hiding and message line. Everything runs on the GUI
// thread; a rebuild holds the hardware mutex so that no worker runs its
// per-frame work against a half-built screen.
class MeasuringScreen : public MeasuringScreenServices,
                        public InstrumentControlbar,
                        public InstrumentScreenServices,
                        public InfoInstrumentSource
{
public:
    static const int controlbarHeight = 60;
    static const int gridMargin = 8;
    static const int groupTitleHeight = 15;

    MeasuringScreen();
    ~MeasuringScreen() override;

    // MeasuringScreenServices.
    void initInstrumentView(bool reloadConfig) override;
    void controlbarChecks() override;
    void showControlbar() override;
    void showControlbarImpl() override;
    void saveInstrumentFocus() override;
    void clearInstrumentScreen() override;

    // InstrumentControlbar and InstrumentScreenServices.
    void updateControlbar() override;
    void showControlbarMessage(const QString &text) override;
    void recallPreset(const QString &name) override;
    void resetActionIndex() override;
    void repaintAll() override;

    static bool isControlbarAllowed();
    static void calculateGridCells();
    void calculateInstrumentPositionAndSize(InstrumentBase *item, int &x, int &y, int &width, int &height);
    void createInstrumentView(Instrument *instrument);
    void updateActions(InstrumentView *view);
    InstrumentView *getFocusInstrumentView() const;
    InstrumentView *getSavedFocusInstrumentView() const;
    Instrument *getSavedFocusInstrument() const;
    // Gives the focus to `view` (none: no view has it) and refills the
    // action bar from it.
    void setFocusView(InstrumentView *view);

    Controlbar *mainControlbar() const { return m_mainControlbar; }
    Controlbar *actionControlbar() const { return m_actionControlbar; }
    // InfoInstrumentSource: the box of the last build while the device
    // setting still shows one.
    Instrument *infoInstrument() const override;

private:
    void buildScreen();
    void createControlbars(Widget *root);
    void setControlbarsVisible(bool visible);
    static bool isPermanentControlbar();

    Controlbar *m_mainControlbar = nullptr;
    Controlbar *m_actionControlbar = nullptr;
    Instrument *m_infoInstrument = nullptr;
};

// The application's one measuring screen.
MeasuringScreen &measuringScreen();

#endif
