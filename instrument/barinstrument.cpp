/*
 * Base for instruments that draw level bars. It registers the orientation and design lists once
 * and keeps both as settings. It gives subclasses helpers to fill a block layout and turn it into
 * geometry. The minimum sizes come from calling the subclass's initBarInstrumentDimension at
 * growing raster sizes and asking the resulting m_barInstrumentDimension whether it is large
 * enough. The base initBarInstrumentDimension leaves that member untouched.
 */
#include "instrument/barinstrument.h"

#include "config/loudnesstype/loudnesstype.h"
#include "datamodel/enumitems.h"
#include "instrument/instrumentraster.h"
#include "instrument/meterscalelookup.h"
#include "view/linuxfbdev.h"

namespace {

// Value, stored name and translatable label of each orientation, registered under
// "BarOrientation".
const EnumItemRecord<BarOrientation> barOrientationItems[] = {
    {BarOrientationVertical, "BarOrientationVertical", QT_TRANSLATE_NOOP("SettingsBarOrientation", "vertical")},
    {BarOrientationHorizontal, "BarOrientationHorizontal", QT_TRANSLATE_NOOP("SettingsBarOrientation", "horizontal")},
};

const EnumItemRecord<BarDesign> barDesignItems[] = {
    {BarDesignSolid, "BarDesignSolid", QT_TRANSLATE_NOOP("SettingsBarDesign", "solid")},
    {BarDesignClassic, "BarDesignClassic", QT_TRANSLATE_NOOP("SettingsBarDesign", "classic")},
    {BarDesignSegment, "BarDesignSegment", QT_TRANSLATE_NOOP("SettingsBarDesign", "segment")},
};

// The size answered when no trial layout fits.
const int unfitSize = 300;

} // namespace

// Must run before any BarInstrument is built, since the constructor asks enumItems for these
// lists.
void initBarInstrumentDefines()
{
    addEnumItems(barOrientationItems, "BarOrientation");
    addEnumItems(barDesignItems, "BarDesign");
}

BarInstrument::BarInstrument(InstrumentGroup *group)
    : Instrument(group)
{
    // A new instrument starts vertical and solid.
    BarOrientation.init(this, "BarOrientation", QT_TRANSLATE_NOOP("Settings", "Bar Orientation"),
                        enumItems<::BarOrientation>(),
                        BarOrientationVertical);
    BarDesign.init(this, "BarDesign", QT_TRANSLATE_NOOP("Settings", "Bar Style"), enumItems<::BarDesign>(),
                   BarDesignSolid);
}

BarInstrument::~BarInstrument() = default;

// Only position, size and orientation are filled; bar count, scales, labels and numeric type stay
// at BarBlockLayout's defaults until the caller sets them.
BarBlockLayout BarInstrument::blockOver(int x, int y, int width, int height) const
{
    BarBlockLayout block;
    block.x = x;
    block.y = y;
    block.width = width;
    block.height = height;
    block.orientation = BarOrientation.getValue();
    return block;
}

std::shared_ptr<BarBlockGeometry> BarInstrument::makeBarBlock(const BarBlockLayout &layout)
{
    BarBlockGeometryFactory *factory = BarBlockGeometryFactory::instance();
    // Without an installed factory the result is null, which searchMinimum treats as not large
    // enough.
    return factory ? factory->createBarBlock(layout) : nullptr;
}

void BarInstrument::setLoudnessScale(BarBlockLayout &layout, const LoudnessType *type)
{
    // A null type leaves the first scale and its label offset unchanged.
    if (!type)
        return;
    layout.firstScale = findMeterScale(type->ScaleName.getValue());
    layout.firstScaleLabelOffset = type->getScaleLabelOffset();
}

int BarInstrument::searchMinimum(int cell, int count, bool alongWidth)
{
    for (int cells = 1; cells < count; ++cells) {
        // Each candidate leaves room for two borders and one pixel. For example, with 40-pixel
        // cells and an 8-pixel border, three cells give 120 - 17 = 103.
        const int candidate = cells * cell - 2 * instrumentBorderWidth - 1;
        if (alongWidth)
            initBarInstrumentDimension(0, 0, candidate, screenHeight / 2);
        else
            initBarInstrumentDimension(0, 0, screenWidth / 2, candidate);
        // Each trial overwrites m_barInstrumentDimension, so afterwards it holds the last tried
        // layout, not one for the instrument's real size.
        if (m_barInstrumentDimension && m_barInstrumentDimension->isLargeEnough())
            return candidate;
    }
    // Also reached when count is 1 or less, since the loop then tries nothing.
    return unfitSize;
}

int BarInstrument::getMinPixelWidth()
{
    return searchMinimum(InstrumentRaster::firstColumnWidth(), rasterColumnCount(), true);
}

int BarInstrument::getMinPixelHeight()
{
    return searchMinimum(InstrumentRaster::firstRowHeight(), rasterRowCount(), false);
}

int BarInstrument::getDefaultPixelWidth()
{
    // The default adds two raster cells to the minimum, e.g. 103 + 80 = 183 with 40-pixel columns.
    return getMinPixelWidth() + 2 * InstrumentRaster::firstColumnWidth();
}

int BarInstrument::getDefaultPixelHeight()
{
    return getMinPixelHeight() + 2 * InstrumentRaster::firstRowHeight();
}

int BarInstrument::getOrientation() const
{
    return BarOrientation.getValue() == BarOrientationHorizontal ? 1 : 2;
}

void BarInstrument::setOrientation(int orientation)
{
    BarOrientation.setValue(orientation == 1 ? BarOrientationHorizontal : BarOrientationVertical);
}

void BarInstrument::initBarInstrumentDimension(int, int, int, int)
{
}
