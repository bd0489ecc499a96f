#ifndef INSTRUMENT_BARBLOCKGEOMETRY_H
#define INSTRUMENT_BARBLOCKGEOMETRY_H

#include "utility/installable.h"

#include <QStringList>

#include <memory>

class MeterScale;

// What a bar instrument decides about one block of its bars; the view layer
// computes the block's geometry from it.
struct BarBlockLayout
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int orientation = 0; // a BarOrientation value
    int design = 0;      // a BarDesign value
    bool classicPair = false;
    int barCount = 0;
    const MeterScale *firstScale = nullptr;
    int firstScaleLabelOffset = 0;
    const MeterScale *secondScale = nullptr;
    int secondScaleLabelOffset = 0;
    QStringList channelLabels;
    int numericType = 0; // a NumericType value
    bool spotCorrelator = false;
    // 255: no limit.
    int labelFontLimit = 255;
    int maxBarWidth = 1000;
};

// The geometry of one bar block as a bar instrument asks it: whether the
// block is usable, and the label font size and bar width it computed (two
// blocks drawn side by side share the smaller of each). The view layer's
// block geometry derives from it; views read the rest from their own class.
class BarBlockGeometry
{
public:
    virtual ~BarBlockGeometry() = default;

    // The bars start at a non-negative offset and are more than 59 pixels
    // long; a block without bars is never large enough.
    virtual bool isLargeEnough() const = 0;
    virtual int getLabelFontPixelSize() const = 0;
    virtual int getBarWidth() const = 0;
};

// Makes block geometries; the view layer installs it. Nothing installed: no
// geometry is made, so a bar instrument finds no size that fits.
class BarBlockGeometryFactory : public Installable<BarBlockGeometryFactory>
{
public:
    virtual std::shared_ptr<BarBlockGeometry> createBarBlock(const BarBlockLayout &layout) = 0;
    // The distance between two blocks: 5 mm on the screen in pixels.
    virtual int getTwoBlocksDistance() const = 0;

protected:
    ~BarBlockGeometryFactory() = default;
};

#endif // INSTRUMENT_BARBLOCKGEOMETRY_H
