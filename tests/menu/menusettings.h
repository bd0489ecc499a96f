#ifndef TESTS_MENU_MENUSETTINGS_H
#define TESTS_MENU_MENUSETTINGS_H

#include "support/freshglobalconfig.h"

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
#include "instrument/radarinstrumentdefines.h"
#include "instrument/rtadefines.h"
#include "instrument/statusinstrumentdefines.h"
#include "instrument/tracklayout.h"
#include "instrument/vectorscopedefines.h"
#include "menu/loudnesstimemenu.h"
#include "menubase/action.h"
#include "utility/dspvalueformat.h"

// The item lists of every layer the menus show, each built by its own
// layer's builder, bottom up, once (a second build would append every item
// again); then the meter scales, read again only once the registry has been
// emptied (they read the integration times).
inline void buildMenuItemListsOnce()
{
    static const bool built = [] {
        dspValueFormat.init();
        initGlobalConfigDefines();
        initIntegrationTimeDefines();
        initActionDefines();
        initLoudnessTypeDefines();
        initSplLoudnessTypeDefines();
        TrackLayout::initTrackLayouts();
        initRadarInstrumentDefines();
        initBarInstrumentDefines();
        initProgramMeterDefines();
        initAesEbuStatusDefines();
        initMovingCoilDefines();
        initRtaDefines();
        initMulticorrelatorDefines();
        initVectorscopeDefines();
        initDialnormDefines();
        initButtonsConfigDefines();
        initLraDefines();
        initTimecodeReaderDefines();
        initAudioGroupDefines();
        initLoudnessTimeMenuDefines();
        return true;
    }();
    (void)built;
    if (meterScaleManagerInstance.getScales().empty())
        meterScaleManagerInstance.loadScales();
}

// The item lists and the device settings registered as start-up does it,
// once each (a second registration would append every item again).
inline void initMenuSettingsOnce()
{
    buildMenuItemListsOnce();
    registerGlobalConfig();
}

#endif
