#ifndef INSTRUMENT_BARINSTRUMENT_H
#define INSTRUMENT_BARINSTRUMENT_H

#include "datamodel/enumattribute.h"
#include "instrument/barblockgeometry.h"
#include "instrument/instrument.h"

#include <memory>

// Which way the bars fill: 0 upwards, 1 to the right.
enum BarOrientation { BarOrientationVertical, BarOrientationHorizontal };
enum BarDesign { BarDesignSolid, BarDesignClassic, BarDesignSegment };

// Builds the BarOrientation and BarDesign item lists (once, at start-up,
// before any instrument exists).
void initBarInstrumentDefines();

// The base of every instrument that draws level bars: the bar orientation and
// design, the geometry of its (first) bar block, and the size answers found
// by trying the subclass's block layout at growing sizes.
class LoudnessType;

class BarInstrument : public Instrument
{
public:
    explicit BarInstrument(InstrumentGroup *group);
    ~BarInstrument() override;

    // The first of i x c0 - 17 (i = 1 .. 31) at which the block of half the
    // screen height is large enough; 300 when none is.
    int getMinPixelWidth() override;
    // The same over rows with half the screen width.
    int getMinPixelHeight() override;
    int getDefaultPixelWidth() override;
    int getDefaultPixelHeight() override;
    // 1 horizontal, else 2: never 0.
    int getOrientation() const override;
    // 1 selects horizontal, anything else vertical.
    void setOrientation(int orientation) override;
    // Builds the block geometry for the rectangle into
    // m_barInstrumentDimension; nothing here.
    virtual void initBarInstrumentDimension(int x, int y, int width, int height);

    EnumAttribute<::BarOrientation> BarOrientation;
    EnumAttribute<::BarDesign> BarDesign;

    // Shared with the views.
    std::shared_ptr<BarBlockGeometry> m_barInstrumentDimension;

protected:
    // A block over the rectangle with its bars in the instrument's
    // orientation; the rest of the layout is the caller's.
    BarBlockLayout blockOver(int x, int y, int width, int height) const;
    // The geometry of a block; null while no factory is installed.
    static std::shared_ptr<BarBlockGeometry> makeBarBlock(const BarBlockLayout &layout);
    // The block's first scale: the loudness type's scale with its label
    // offset; left as it is without a type.
    static void setLoudnessScale(BarBlockLayout &layout, const LoudnessType *type);

private:
    // The first candidate of `count` cells of `cell` pixels that the trial
    // layout accepts; 300 otherwise.
    int searchMinimum(int cell, int count, bool alongWidth);
};

#endif // INSTRUMENT_BARINSTRUMENT_H
