#include "application/layerconnections.h"

#include "config/configmanager.h"
#include "datamodel/colorpalettes.h"
#include "dsp/standarddspprograms.h"
#include "hardware/boarddisplay.h"
#include "menu/systemmenupages.h"
#include "view/screengeometry.h"

void connectLayers()
{
    BoardDisplay::install(&screenGeometry);
    ColorPalettes::install(&ConfigManager::palettes());
    installDspPrograms();
    installSystemMenuPages();
}
