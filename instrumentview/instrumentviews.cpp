/*
 * Builds the view that draws a given instrument. createView tries the creators in viewCreators in
 * order; each one casts the instrument to its own class and, on success, constructs the matching
 * view. The first view made is returned. Because a cast also succeeds for a derived class, the
 * order and the exact-name check on the programme meter decide which view such an instrument gets.
 * The global instrumentViews is the factory object the instrument model calls.
 */
#include "instrumentview/instrumentviews.h"

#include "instrument/aesebustatusinstrument.h"
#include "instrument/clockinstrument.h"
#include "instrument/dialnorminstrument.h"
#include "instrument/gainreductioninstrument.h"
#include "instrument/globalkeyboardinstrument.h"
#include "instrument/hardwarestatusinstrument.h"
#include "instrument/infoinstrument.h"
#include "instrument/ituchartrecorderinstrument.h"
#include "instrument/loudnessnumericinstrument.h"
#include "instrument/radarinstrument.h"
#include "instrument/rtainstrument.h"
#include "instrument/loudnesssuminstrument.h"
#include "instrument/lrainstrument.h"
#include "instrument/messageboxinstrument.h"
#include "instrument/monitoringinstrument.h"
#include "instrument/multicorrelatorinstrument.h"
#include "instrument/programmeterinstrument.h"
#include "instrument/sdiinterfaceinstrument.h"
#include "instrument/ssainstrument.h"
#include "instrument/splsuminstrument.h"
#include "instrument/timecodereaderinstrument.h"
#include "instrument/vectorscopeinstrument.h"
#include "instrumentview/aesebustatusview.h"
#include "instrumentview/buttonsview.h"
#include "instrumentview/clockview.h"
#include "instrumentview/dialnormview.h"
#include "instrumentview/gainreductionview.h"
#include "instrumentview/globalkeyboardview.h"
#include "instrumentview/hardwarestatusview.h"
#include "instrumentview/infoview.h"
#include "instrumentview/ituchartrecorderview.h"
#include "instrumentview/loudnessnumericview.h"
#include "instrumentview/radarview.h"
#include "instrumentview/rtaview.h"
#include "instrumentview/loudnesssumview.h"
#include "instrumentview/lraview.h"
#include "instrumentview/messageboxview.h"
#include "instrumentview/monitoringview.h"
#include "instrumentview/multicorrelatorview.h"
#include "instrumentview/programmeterview.h"
#include "instrumentview/sdiinterfaceview.h"
#include "instrumentview/ssaview.h"
#include "instrumentview/splsumview.h"
#include "instrumentview/timecodereaderview.h"
#include "instrumentview/vectorscopeview.h"

// The one factory object that start-up installs.
InstrumentViews instrumentViews;

namespace {

using CreateView = Widget *(*)(Instrument *instrument, int x, int y, int width, int height);

// The view of an instrument of class I, or null for another class.
template <class V, class I>
Widget *createViewOf(Instrument *instrument, int x, int y, int width, int height)
{
    // dynamic_cast returns null for an instrument of another class, so this creator declines and
    // the next one is tried.
    auto *typed = dynamic_cast<I *>(instrument);
    return typed ? new V(x, y, width, height, typed) : nullptr;
}

// The bar view of a programme meter; the moving-coil meter, derived from
// it, draws needles instead and is not drawn with bars.
Widget *createProgramMeterView(Instrument *instrument, int x, int y, int width, int height)
{
    // The exact class name is checked first because the cast below would also accept the derived
    // moving-coil meter.
    if (instrument->getClassName() != QLatin1String("ProgramMeterInstrument"))
        return nullptr;
    return createViewOf<ProgramMeterView, ProgramMeterInstrument>(instrument, x, y, width, height);
}

// The views by the instrument classes they draw.
const CreateView viewCreators[] = {
    createViewOf<AesEbuStatusView, AesEbuStatusInstrument>,
    createViewOf<SdiInterfaceView, SdiInterfaceInstrument>,
    createViewOf<InfoView, InfoInstrument>,
    createViewOf<HardwareStatusView, HardwareStatusInstrument>,
    createViewOf<MessageBoxView, MessageBoxInstrument>,
    createViewOf<GlobalKeyboardView, GlobalKeyboardInstrument>,
    createViewOf<TimecodeReaderView, TimecodeReaderInstrument>,
    createViewOf<ClockView, ClockInstrument>,
    createViewOf<ItuChartrecorderView, ItuChartrecorderInstrument>,
    createViewOf<GainReductionView, GainReductionInstrument>,
    createViewOf<LoudnessSumView, LoudnessSumInstrument>,
    createViewOf<LoudnessNumericView, LoudnessNumericInstrument>,
    createViewOf<LraView, LraInstrument>,
    createViewOf<RadarView, RadarInstrument>,
    createViewOf<MonitoringView, MonitoringInstrument>,
    createViewOf<SplSumView, SplSumInstrument>,
    createViewOf<DialnormView, DialnormInstrument>,
    createViewOf<MulticorrelatorView, MulticorrelatorInstrument>,
    createViewOf<VectorscopeView, VectorscopeInstrument>,
    createViewOf<RtaView, RtaInstrument>,
    createViewOf<SsaView, SsaInstrument>,
    createProgramMeterView,
};

} // namespace

Widget *InstrumentViews::createView(Instrument *instrument, int x, int y, int width, int height)
{
    // An instrument that is of none of the listed classes and derives from none of them makes all
    // 22 creators return null, so createView returns null.
    for (CreateView create : viewCreators) {
        if (Widget *view = create(instrument, x, y, width, height))
            return view;
    }
    return nullptr;
}

Widget *InstrumentViews::createButtonsView(Instrument *instrument, ButtonsConfig *config, int x,
                                           int y, int width, int height)
{
    // There is no class check: every instrument and button configuration gets a ButtonsView.
    return new ButtonsView(x, y, width, height, instrument, config);
}
