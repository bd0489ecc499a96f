/*
 * Finds a place on the raster for an object about to be shown. placeWhereItFits gathers every
 * other visible object through shownObjects and keeps the object's stored cells when they fit and
 * are free. Otherwise it scans rows top to bottom and columns left to right, then stores the first
 * free rectangle of the object's size. Other objects are compared by their bounded cells, that is,
 * where the screen actually draws them.
 */
#include "menu/rasterplacement.h"

#include "config/configmanager.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "instrument/buttonsconfig.h"
#include "instrument/instrument.h"
#include "menu/infoinstrumentsource.h"
#include "menu/rastercells.h"

#include <QRect>

bool RasterPlacement::placeWhereItFits(InstrumentBase *object)
{
    const int width = object->RasterWidth.value;
    const int height = object->RasterHeight.value;
    // An object with no area is never placed and is left unchanged.
    if (width <= 0 || height <= 0)
        return false;
    const std::vector<const InstrumentBase *> shown = shownObjects(object);
    const int x0 = object->RasterX0.value;
    const int y0 = object->RasterY0.value;
    if (RasterCells::fitsAt(*object, x0, y0) && isFree(shown, x0, y0, width, height))
        return true;
    // An object wider or taller than the raster never enters the loops, so it gets false.
    for (int y = 0; y + height <= RasterCells::rows(); ++y) {
        for (int x = 0; x + width <= RasterCells::columns(); ++x) {
            if (isFree(shown, x, y, width, height)) {
                RasterCells::store(object, RasterCells::Cells{x, y, width, height});
                return true;
            }
        }
    }
    return false;
}

std::vector<const InstrumentBase *> RasterPlacement::shownObjects(const InstrumentBase *except)
{
    std::vector<const InstrumentBase *> shown;
    auto add = [&shown, except](const InstrumentBase *object) {
        if (object && object != except && object->Visible.value)
            shown.push_back(object);
    };
    for (PresetGroup *presetGroup : configManager.instrumentGroups()) {
        // Preset groups that are not instrument groups hold nothing shown on the raster.
        auto *group = dynamic_cast<InstrumentGroup *>(presetGroup);
        if (!group)
            continue;
        for (Instrument *instrument : group->getInstruments()) {
            add(instrument);
            // A key panel counts only while its instrument's buttons are enabled.
            if (instrument->isButtonEnabled())
                add(instrument->getButtonsConfig());
        }
    }
    // The information box counts only when a source exists.
    if (const InfoInstrumentSource *source = InfoInstrumentSource::instance())
        add(source->infoInstrument());
    return shown;
}

bool RasterPlacement::isFree(const std::vector<const InstrumentBase *> &shown, int x, int y, int width, int height)
{
    const QRect cells(x, y, width, height);
    for (const InstrumentBase *object : shown) {
        const RasterCells::Cells other = RasterCells::bounded(*object);
        // An object whose bounded span is zero covers no cell and blocks nothing.
        if (other.width > 0 && other.height > 0
            && cells.intersects(QRect(other.x, other.y, other.width, other.height)))
            return false;
    }
    return true;
}
