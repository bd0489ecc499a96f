#ifndef INSTRUMENTVIEW_BARINSTRUMENTDIMENSION_H
#define INSTRUMENTVIEW_BARINSTRUMENTDIMENSION_H

#include "instrument/barblockgeometry.h"

#include <QStringList>

class FastFont;
class MeterScale;

// The layout of one block of level bars: bar width and spacing, where the
// scales go, the room of the channel labels and numeric read-outs, and the
// placement of every bar, bar part and scale in the block's rectangle. The
// level axis is the one a bar's level grows along; the bars follow each
// other along the stacking axis. A value object: only the two placement
// cursors change after construction.
class BarInstrumentDimension : public BarBlockGeometry
{
public:
    BarInstrumentDimension(int x0, int y0, int width, int height, int orientation, int barDesign,
                           bool scaleBetweenBars, int barCount, const MeterScale *firstScale,
                           int firstScaleLabelOffset, const MeterScale *secondScale,
                           int secondScaleLabelOffset, const QStringList &channelLabels,
                           int numericType, bool spotCorrelatorGap, int fontSizeLimit,
                           int maxBarWidth);

    bool isLargeEnough() const override;
    // The label font's size, never above the font-size limit; 0 without bars.
    int getLabelFontPixelSize() const override;
    int getBarWidth() const override { return m_barWidth; }
    int getBarStartOffset() const;
    int getBarEndOffset() const;
    int getBarHeaderHeight() const;
    int getBarLevelHeight() const;
    static int getTwoBlocksDistance();
    int getSpotCorrelatorSize() const;
    int getLabelXOffset() const { return 0; }

    void startPlacement();
    void nextBarPlacement();

    int getPlacementChannelBarX0() const;
    int getPlacementChannelBarY0() const;
    int getPlacementChannelBarW() const;
    int getPlacementChannelBarH() const;
    int getPlacementBarX0() const;
    int getPlacementBarY0() const;
    int getPlacementBarW() const;
    int getPlacementBarH() const;
    int getPlacementFirstDualBarX0() const { return getPlacementBarX0(); }
    int getPlacementFirstDualBarY0() const { return getPlacementBarY0(); }
    int getPlacementFirstDualBarW() const;
    int getPlacementFirstDualBarH() const;
    int getPlacementSecondDualBarX0() const;
    int getPlacementSecondDualBarY0() const;
    int getPlacementSecondDualBarW() const { return getPlacementFirstDualBarW(); }
    int getPlacementSecondDualBarH() const { return getPlacementFirstDualBarH(); }
    int getPlacementFirstSideBarX0() const { return getPlacementBarX0(); }
    int getPlacementFirstSideBarY0() const { return getPlacementBarY0(); }
    int getPlacementFirstSideBarW() const;
    int getPlacementFirstSideBarH() const;
    int getPlacement2xBarX0() const;
    int getPlacement2xBarY0() const;
    int getPlacement2xBarW() const;
    int getPlacement2xBarH() const;
    int getPlacementSecondSideBarX0() const;
    int getPlacementSecondSideBarY0() const;
    int getPlacementSecondSideBarW() const { return getPlacementFirstSideBarW(); }
    int getPlacementSecondSideBarH() const { return getPlacementFirstSideBarH(); }
    int getPlacementFirstScaleX0() const;
    int getPlacementFirstScaleY0() const;
    int getPlacementFirstScaleW() const;
    int getPlacementFirstScaleH() const;
    int getPlacementSecondScaleX0() const;
    int getPlacementSecondScaleY0() const;
    int getPlacementSecondScaleW() const;
    int getPlacementSecondScaleH() const;
    int getPlacementSpotCorrelatorX0() const;
    int getPlacementSpotCorrelatorY0() const;

    bool isHorizontal() const { return m_orientation == 1; }

    int m_x0;
    int m_y0;
    int m_width;
    int m_height;
    const FastFont *m_font;
    int m_orientation;
    int m_barDesign;
    bool m_scaleBetweenBars;
    int m_barCount;
    const MeterScale *m_firstScale;
    int m_firstScaleLabelOffset;
    const MeterScale *m_secondScale;
    int m_secondScaleLabelOffset;
    QStringList m_channelLabels;
    int m_numericType;
    bool m_spotCorrelatorGap;
    int m_fontSizeLimit;
    int m_maxBarWidth;
    int m_barStartOffset = 0;
    int m_firstScaleWidth = 0;
    int m_blockDistance = 0;
    int m_barWidth = 0;
    int m_secondScaleWidth = 0;
    int m_levelLength = 0;
    int m_sideBarWidth = 0;
    int m_placementX = 0;
    int m_placementY = 0;
    int m_labelSize = 0;
    int m_numericSize = 0;

private:
    void calculate();
    // Size of the stacking axis and of the level axis.
    int stackingSize() const { return isHorizontal() ? m_height : m_width; }
    int levelSize() const { return isHorizontal() ? m_width : m_height; }
};

// Block geometries for the bar instruments, as the instrument model asks for
// them; start-up installs the one object, barInstrumentDimensions.
class BarInstrumentDimensionFactory : public BarBlockGeometryFactory
{
public:
    std::shared_ptr<BarBlockGeometry> createBarBlock(const BarBlockLayout &layout) override;
    int getTwoBlocksDistance() const override;
};

extern BarInstrumentDimensionFactory barInstrumentDimensions;

#endif
