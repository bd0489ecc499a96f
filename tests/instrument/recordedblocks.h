#ifndef TESTS_INSTRUMENT_RECORDEDBLOCKS_H
#define TESTS_INSTRUMENT_RECORDEDBLOCKS_H

#include "instrument/barblockgeometry.h"

#include <algorithm>
#include <vector>

// Block geometries as a bar instrument asks for them, recorded: a block is
// large enough when it has bars and at least 60 pixels along them, its label
// font is a tenth of its height (at most its limit) and its bars share its
// width (at most the maximum bar width).
class RecordedBlocks : public BarBlockGeometryFactory
{
public:
    struct Block : BarBlockGeometry
    {
        BarBlockLayout layout;
        bool isLargeEnough() const override
        {
            const int along = layout.orientation == 1 ? layout.width : layout.height;
            return layout.barCount > 0 && along >= 60;
        }
        int getLabelFontPixelSize() const override
        {
            return std::min(layout.labelFontLimit, std::max(1, layout.height / 10));
        }
        int getBarWidth() const override
        {
            return std::min(layout.maxBarWidth, layout.width / std::max(1, layout.barCount));
        }
    };

    RecordedBlocks() { install(this); }
    ~RecordedBlocks() { install(nullptr); }

    std::shared_ptr<BarBlockGeometry> createBarBlock(const BarBlockLayout &layout) override
    {
        auto block = std::make_shared<Block>();
        block->layout = layout;
        made.push_back(layout);
        return block;
    }
    int getTwoBlocksDistance() const override { return 27; }

    static const BarBlockLayout &of(const std::shared_ptr<BarBlockGeometry> &geometry)
    {
        return static_cast<const Block &>(*geometry).layout;
    }

    std::vector<BarBlockLayout> made;
};

#endif // TESTS_INSTRUMENT_RECORDEDBLOCKS_H
