#include "application/layerconnections.h"

#include "config/configmanager.h"
#include "config/instrumentgroup/groupinstrumentmodel.h"
#include "config/instrumentgroup/instrumentgroupanswers.h"
#include "datamodel/colorpalettes.h"
#include "dsp/standarddspprograms.h"
#include "hardware/boarddisplay.h"
#include "instrument/instrumentsplballistik.h"
#include "instrument/tracklayout.h"
#include "view/screengeometry.h"

void connectLayers()
{
    BoardDisplay::install(&screenGeometry);
    ColorPalettes::install(&ConfigManager::palettes());
    installDspPrograms();
    // The groups and their instruments, both ways, and what the channel
    // modes and loudness types ask of the instrument model.
    GroupInstruments::install(&groupInstrumentModel);
    GroupInstrumentFactory::install(&groupInstrumentModel);
    InstrumentGroupQueries::install(&instrumentGroupAnswers);
    TrackLayoutLookup::install(&builtInTrackLayouts);
    InstrumentBallistik::install(&instrumentSplBallistik);
}
