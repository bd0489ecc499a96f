/*
 * Removes the layer answers in one call: each line installs null into one layer.
 */
#ifndef TESTS_SUPPORT_DISCONNECTLAYERS_H
#define TESTS_SUPPORT_DISCONNECTLAYERS_H

#include "config/channelmode/loudnesstypeweightings.h"
#include "config/channelmode/tracklayoutlookup.h"
#include "config/instrumentgroup/groupinstrumentfactory.h"
#include "config/instrumentgroup/groupinstruments.h"
#include "config/instrumentgroup/groupmenus.h"
#include "config/loudnesstype/instrumentballistik.h"
#include "config/loudnesstype/loudnessmenufields.h"
#include "config/loudnesstype/loudnesstypehost.h"
#include "config/presetdomains.h"
#include "config/presetgroupfactory.h"
#include "config/presetprocessorreset.h"
#include "datamodel/colorpalettes.h"
#include "dsp/dspconfiguration.h"
#include "dsp/dspcontroller.h"
#include "dsp/dspfpga.h"
#include "dsp/dspmeterscales.h"
#include "dsp/dspprograms.h"
#include "hardware/board/dspcontrollerhost.h"
#include "hardware/board/presetgroupdomains.h"
#include "hardware/boarddisplay.h"
#include "instrument/barblockgeometry.h"
#include "instrument/instrumentgroupqueries.h"
#include "instrument/instrumentviewfactory.h"
#include "instrumentview/instrumentviewhost.h"
#include "instrumentview/statuspagesources.h"
#include "menubase/menupages.h"
#include "menubase/scaledisplaynames.h"

// Takes away every answer of the layers below the application that
// connectLayers() installs (the application's own, the screenshot views and
// the menu toolkit's services, are taken by their tests, disconnectServices()
// and the menu fixtures), so that a test leaves no connection of its own
// behind.
inline void disconnectLayers()
{
    // Menu pages and preset groups, domains and processor reset.
    MenuPages::install(nullptr);
    PresetGroupFactory::install(nullptr);
    PresetDomains::install(nullptr);
    PresetProcessorReset::install(nullptr);
    // The board's preset group domains, and the loudness type host and weightings.
    PresetGroupDomains::install(nullptr);
    LoudnessTypeHost::install(nullptr);
    LoudnessTypeWeightings::install(nullptr);
    // The signal processor's configuration, FPGA, meter scales, controller host and programs.
    DspConfiguration::install(nullptr);
    DspFpga::install(nullptr);
    DspMeterScales::install(nullptr);
    DspControllerHost::install(nullptr);
    DspPrograms::install(nullptr);
    // Bar block geometry, the instrument view host, factory and status page sources.
    BarBlockGeometryFactory::install(nullptr);
    InstrumentViewHost::install(nullptr);
    InstrumentViewFactory::install(nullptr);
    StatusPageSources::install(nullptr);
    // The board display, the screen's side of the board start-up, and the colour palettes.
    BoardDisplay::install(nullptr);
    ColorPalettes::install(nullptr);
    // Group instruments, their factory and queries, and the track layout lookup.
    GroupInstruments::install(nullptr);
    GroupInstrumentFactory::install(nullptr);
    InstrumentGroupQueries::install(nullptr);
    TrackLayoutLookup::install(nullptr);
    // Instrument ballistics, group menus, loudness menu fields and scale display names.
    InstrumentBallistik::install(nullptr);
    GroupMenus::install(nullptr);
    LoudnessMenuFields::install(nullptr);
    ScaleDisplayNames::install(nullptr);
}

#endif
