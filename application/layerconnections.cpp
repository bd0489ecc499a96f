#include "application/layerconnections.h"

#include "application/coreinstrumentviewhost.h"
#include "application/corestatuspagesources.h"
#include "application/instrumentviewscreenshots.h"
#include "application/toolkitmenuservices.h"
#include "menu/lowerlayerconnections.h"

void connectLayers()
{
    connectLowerLayers();
    // What the views ask of the program: their host, and the per-view
    // screenshot, which learns from the views which widgets they are and
    // where their pictures go.
    InstrumentViewHost::install(&coreInstrumentViewHost);
    ScreenshotViewServices::install(&instrumentViewScreenshots);
    // The menu toolkit's frame, host and soft-key kit: without them the
    // control bars register no button area and no menu opens.
    connectMenuServices();
    StatusPageSources::install(&coreStatusPageSources);
}
