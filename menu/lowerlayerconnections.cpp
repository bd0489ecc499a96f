#include "menu/lowerlayerconnections.h"

#include "config/channelmode/loudnesstypeweightings.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/audiogrouploudnesshost.h"
#include "config/instrumentgroup/groupinstrumentmodel.h"
#include "config/instrumentgroup/instrumentgroupanswers.h"
#include "config/instrumentgroup/instrumentgroupfactory.h"
#include "config/instrumentgroup/measuredgroupdomains.h"
#include "config/instrumentgroup/presetdspconfiguration.h"
#include "config/loudnesstype/loudnesstypechannelweightings.h"
#include "datamodel/colorpalettes.h"
#include "dsp/boarddspfpga.h"
#include "dsp/dspcontroller.h"
#include "dsp/registrydspmeterscales.h"
#include "dsp/standarddspprograms.h"
#include "hardware/board/boardpresetdomains.h"
#include "hardware/boarddisplay.h"
#include "instrument/instrumentsplballistik.h"
#include "instrument/tracklayout.h"
#include "instrumentview/barinstrumentdimension.h"
#include "instrumentview/instrumentviews.h"
#include "menu/groupmenufactory.h"
#include "menu/instrumentmenus.h"
#include "menu/registryscaledisplaynames.h"
#include "menu/systemmenupages.h"
#include "view/screengeometry.h"

namespace {

// The answers without state of their own: one each for the program's life.
InstrumentGroupFactory groupFactory;
BoardPresetDomains presetDomains;
MeasuredGroupDomains measuredDomains;
AudioGroupLoudnessHost loudnessHost;
LoudnessTypeChannelWeightings channelWeightings;
PresetDspConfiguration dspConfiguration;
BoardDspFpga dspFpga;
RegistryDspMeterScales dspScales;
RegistryScaleDisplayNames scaleDisplayNames;

} // namespace

void connectLowerLayers()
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
    // The preset manager, loudness types, processors and board reach the
    // groups and each other.
    PresetGroupFactory::install(&groupFactory);
    PresetDomains::install(&presetDomains);
    PresetProcessorReset::install(&dspControllerInstance());
    PresetGroupDomains::install(&measuredDomains);
    LoudnessTypeHost::install(&loudnessHost);
    LoudnessTypeWeightings::install(&channelWeightings);
    DspConfiguration::install(&dspConfiguration);
    DspFpga::install(&dspFpga);
    DspMeterScales::install(&dspScales);
    // The scale lists of the menus show the names the scale files give.
    ScaleDisplayNames::install(&scaleDisplayNames);
    DspControllerHost::install(&dspControllerInstance());
    // The bar instruments' block geometry, which the views compute, and the
    // views themselves.
    BarBlockGeometryFactory::install(&barInstrumentDimensions);
    InstrumentViewFactory::install(&instrumentViews);
    installSystemMenuPages();
    installGroupMenus();
    installInstrumentMenus();
}
