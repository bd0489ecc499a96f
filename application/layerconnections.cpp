#include "application/layerconnections.h"

#include "application/coreinstrumentviewhost.h"
#include "application/corestatuspagesources.h"

#include "config/configmanager.h"
#include "config/instrumentgroup/groupinstrumentmodel.h"
#include "config/instrumentgroup/instrumentgroupanswers.h"
#include "datamodel/colorpalettes.h"
#include "hardware/boarddisplay.h"
#include "instrument/instrumentsplballistik.h"
#include "instrument/tracklayout.h"
#include "instrumentview/barinstrumentdimension.h"
#include "instrumentview/instrumentviews.h"
#include "view/screengeometry.h"

void connectLayers()
{
    BoardDisplay::install(&screenGeometry);
    ColorPalettes::install(&ConfigManager::palettes());
    // The groups and their instruments, both ways, and what the channel
    // modes and loudness types ask of the instrument model.
    GroupInstruments::install(&groupInstrumentModel);
    GroupInstrumentFactory::install(&groupInstrumentModel);
    InstrumentGroupQueries::install(&instrumentGroupAnswers);
    TrackLayoutLookup::install(&builtInTrackLayouts);
    InstrumentBallistik::install(&instrumentSplBallistik);
    // The bar instruments' block geometry, which the views compute.
    BarBlockGeometryFactory::install(&barInstrumentDimensions);
    InstrumentViewHost::install(&coreInstrumentViewHost);
    InstrumentViewFactory::install(&instrumentViews);
    StatusPageSources::install(&coreStatusPageSources);
}
