/*
 * Maps an instrument to its settings page by comparing its class name with a fixed table. Each
 * name in the table is paired with a function that checks the instrument's real type and
 * constructs the matching page. createMenu scans the table in order and returns the first match's
 * page. It returns null for a null instrument, an unknown name or a failed type check.
 * installInstrumentMenus registers a single function-local static instance with
 * InstrumentMenuFactory.
 */
#include "menu/instrumentmenus.h"

#include "instrument/aesebustatusinstrument.h"
#include "instrument/clockinstrument.h"
#include "instrument/dialnorminstrument.h"
#include "instrument/gainreductioninstrument.h"
#include "instrument/globalkeyboardinstrument.h"
#include "instrument/hardwarestatusinstrument.h"
#include "instrument/infoinstrument.h"
#include "instrument/loudnessnumericinstrument.h"
#include "instrument/loudnesssuminstrument.h"
#include "instrument/lrainstrument.h"
#include "instrument/messageboxinstrument.h"
#include "instrument/movingcoilinstrument.h"
#include "instrument/multicorrelatorinstrument.h"
#include "instrument/programmeterinstrument.h"
#include "instrument/radarinstrument.h"
#include "instrument/sdiinterfaceinstrument.h"
#include "instrument/splsuminstrument.h"
#include "instrument/rtainstrument.h"
#include "instrument/ssainstrument.h"
#include "instrument/timecodereaderinstrument.h"
#include "instrument/vectorscopeinstrument.h"
#include "menu/aesebustatusmenu.h"
#include "menu/clockmenu.h"
#include "menu/dialnormmenu.h"
#include "menu/gainreductionmenu.h"
#include "menu/globalkeyboardmenu.h"
#include "menu/hardwarestatusmenu.h"
#include "menu/infoinstrumentmenu.h"
#include "menu/loudnessnumericmenu.h"
#include "menu/loudnesssummenu.h"
#include "menu/lramenu.h"
#include "menu/messageboxmenu.h"
#include "menu/monitoringmenu.h"
#include "menu/movingcoilmenu.h"
#include "menu/multicorrelatormenu.h"
#include "menu/programmetermenu.h"
#include "menu/radarmenu.h"
#include "menu/rtamenu.h"
#include "menu/sdiinterfacemenu.h"
#include "menu/splsummenu.h"
#include "menu/ssamenu.h"
#include "menu/timecodereadermenu.h"
#include "menu/vectorscopemenu.h"

namespace {

// A page of class Menu for an instrument of class Typed; null when the
// instrument is not one (a class name that lies about its class).
template <class Menu, class Typed>
MenuScreen *make(Instrument *instrument)
{
    // dynamic_cast checks the real type, so an object that reports a table name but is of another
    // class yields null instead of a page built on a wrong cast.
    auto *typed = dynamic_cast<Typed *>(instrument);
    return typed ? new Menu(typed) : nullptr;
}

struct MenuEntry
{
    const char *className;
    // A plain function pointer to one make instantiation.
    MenuScreen *(*create)(Instrument *instrument);
};

// Example: an instrument reporting "RtaInstrument" runs make<RtaMenu, RtaInstrument>, which casts
// it and builds an RtaMenu. The monitoring entry casts only to Instrument, so any non-null
// instrument reporting that name gets a MonitoringMenu.
const MenuEntry menuTable[] = {
    {"ProgramMeterInstrument", &make<ProgramMeterMenu, ProgramMeterInstrument>},
    {"MovingCoilInstrument", &make<MovingCoilMenu, MovingCoilInstrument>},
    {"MulticorrelatorInstrument", &make<MulticorrelatorMenu, MulticorrelatorInstrument>},
    {"LoudnessSumInstrument", &make<LoudnessSumMenu, LoudnessSumInstrument>},
    {"LraInstrument", &make<LraMenu, LraInstrument>},
    {"LoudnessNumericInstrument", &make<LoudnessNumericMenu, LoudnessNumericInstrument>},
    {"SplSumInstrument", &make<SplSumMenu, SplSumInstrument>},
    {"DialnormInstrument", &make<DialnormMenu, DialnormInstrument>},
    {"AesEbuStatusInstrument", &make<AesEbuStatusMenu, AesEbuStatusInstrument>},
    {"MonitoringInstrument", &make<MonitoringMenu, Instrument>},
    {"GainReductionInstrument", &make<GainReductionMenu, GainReductionInstrument>},
    {"RadarInstrument", &make<RadarMenu, RadarInstrument>},
    {"SsaInstrument", &make<SsaMenu, SsaInstrument>},
    {"VectorscopeInstrument", &make<VectorscopeMenu, VectorscopeInstrument>},
    {"RtaInstrument", &make<RtaMenu, RtaInstrument>},
    {"GlobalKeyboardInstrument", &make<GlobalKeyboardMenu, GlobalKeyboardInstrument>},
    {"TimecodeReaderInstrument", &make<TimecodeReaderMenu, TimecodeReaderInstrument>},
    {"ClockInstrument", &make<ClockMenu, ClockInstrument>},
    {"HardwareStatusInstrument", &make<HardwareStatusMenu, HardwareStatusInstrument>},
    {"SdiInterfaceInstrument", &make<SdiInterfaceMenu, SdiInterfaceInstrument>},
    {"InfoInstrument", &make<InfoInstrumentMenu, InfoInstrument>},
    {"MessageBoxInstrument", &make<MessageBoxMenu, MessageBoxInstrument>},
};

} // namespace

MenuScreen *InstrumentMenus::createMenu(Instrument *instrument)
{
    // A null instrument gets no page.
    if (!instrument)
        return nullptr;
    const QString className = instrument->getClassName();
    for (const MenuEntry &entry : menuTable) {
        // Names are compared as Latin-1 text and the first match wins; a name not in the table
        // falls through to null.
        if (className == QLatin1String(entry.className))
            return entry.create(instrument);
    }
    return nullptr;
}

void installInstrumentMenus()
{
    // A function-local static is built on the first call and kept for the program's lifetime, so
    // the pointer handed to the factory stays valid; a second call installs the same object again.
    static InstrumentMenus menus;
    InstrumentMenuFactory::install(&menus);
}
