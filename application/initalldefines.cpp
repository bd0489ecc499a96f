#include "application/initalldefines.h"

#include "config/globalconfigdefines.h"
#include "config/instrumentgroup/audiogroupdefines.h"
#include "config/integrationtime.h"
#include "config/loudnesstype/loudnesstype.h"
#include "config/loudnesstype/splloudnesstype.h"
#include "config/meterscalemanager.h"
#include "instrument/barinstrument.h"
#include "instrument/buttonsconfig.h"
#include "instrument/dialnorminstrument.h"
#include "instrument/lrainstrument.h"
#include "instrument/movingcoildefines.h"
#include "instrument/multicorrelatordefines.h"
#include "instrument/programmeterdefines.h"
#include "instrument/statusinstrumentdefines.h"
#include "instrument/radarinstrumentdefines.h"
#include "instrument/rtadefines.h"
#include "instrument/vectorscopedefines.h"
#include "instrument/tracklayout.h"
#include "menu/loudnesstimemenu.h"
#include "menubase/action.h"
#include "utility/dspvalueformat.h"

#include <initializer_list>

namespace {

using DefinesBuilder = void (*)();

// The builders in the order start-up runs them. Each subsystem that owns
// enumeration types adds its builder here, in this order:
// DspValueFormat::init, initGlobalConfigDefines, initTrackLayouts,
// initActionDefines, initIntegrationTimeDefines, initLoudnessTypeDefines,
// initSplLoudnessTypeDefines, initRadarInstrumentDefines,
// initBarInstrumentDefines, initProgramMeterDefines, initMovingCoilDefines,
// initRtaDefines, initMulticorrelatorDefines, initVectorscopeDefines,
// initDialnormDefines, initAesEbuStatusDefines, initButtonsConfigDefines,
// initLraDefines, initLoudnessTimeMenuDefines, initTimecodeReaderDefines,
// initAudioGroupDefines; then the loading of all meter scales.
const std::initializer_list<DefinesBuilder> builders = {
    [] { dspValueFormat.init(); },
    initGlobalConfigDefines,
    TrackLayout::initTrackLayouts,
    initActionDefines,
    initIntegrationTimeDefines,
    initLoudnessTypeDefines,
    initSplLoudnessTypeDefines,
    initRadarInstrumentDefines,
    initBarInstrumentDefines,
    initProgramMeterDefines,
    initAesEbuStatusDefines,
    initMovingCoilDefines,
    initRtaDefines,
    initMulticorrelatorDefines,
    initVectorscopeDefines,
    initDialnormDefines,
    initButtonsConfigDefines,
    initLraDefines,
    initLoudnessTimeMenuDefines,
    initTimecodeReaderDefines,
    initAudioGroupDefines,
};

} // namespace

void initAllDefines()
{
    static bool built = false;
    if (!built) {
        built = true;
        for (DefinesBuilder build : builders)
            build();
    }
    // Last: the scales read the IntegrationTime items; read again only once
    // the registry has been emptied.
    if (meterScaleManagerInstance.getScales().empty())
        meterScaleManagerInstance.loadScales();
}
