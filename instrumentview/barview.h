#ifndef INSTRUMENTVIEW_BARVIEW_H
#define INSTRUMENTVIEW_BARVIEW_H

#include "instrumentview/bargraphicsinfo.h"
#include "instrumentview/paintedspan.h"
#include "instrumentview/peakholdcalculator.h"
#include "view/bufferdims.h"
#include "view/widget.h"

#include <memory>

class BarColorSource;
class MeterScale;

// One level bar: lights from its base to the current level of one channel
// by copying, every frame, only the pixels that changed on the page being
// drawn out of three pictures rendered once (off, lit, lit in one colour).
// It keeps a memory maximum and draws a peak-hold mark. Variants give the
// value; bars have no parent widget and are painted by their owner.
class BarView : public Widget
{
public:
    BarView(int x, int y, int width, int height, int operationStart, int overStart,
            int channelIndex);
    ~BarView() override;

    void paintFast() override;
    bool mouseSlide(int x, int y) override;

    // The bar word of this frame (8388607 = the full length), and the
    // numeric value of the same channel.
    virtual int getDspData() = 0;
    virtual int getDspDataNum() = 0;
    virtual int getDspNumber();
    virtual int getDspIndex();

    // Renders (or finds) the three pictures. `colors` gives the palette
    // indexes of the bar's colours; without it the bar stays blank.
    void initBars(int orientation, int design, const BarColorSource *colors,
                  const MeterScale *scale, bool overlay);
    void initPeakhold(int mode, bool follow);
    void setMemory(bool memory) { m_memory = memory; }
    void resetMemory() { m_memoryValue = 0; }
    // This bar lies on top of `other`: both keep one record of what either
    // copied to each page.
    void sharePageSpans(BarView *other);
    // Forgets what was copied to the page being drawn (its background was
    // painted again).
    void resetPageSpans();
    int barLength() const { return m_orientation == 1 ? m_width : m_height; }
    const std::vector<PaintedSpan> &pageSpans(int page) const { return (*m_pageSpans)[size_t(page)]; }

    int m_operationStart;
    int m_overStart;
    int m_channelIndex;
    int m_orientation;
    int m_design;
    int m_spanLength;
    int m_peakholdMode;
    const BarColorSource *m_barAttribute;
    PeakHoldCalculator m_peakHold;
    uint16_t *m_offImage;
    uint16_t *m_litImage;
    uint16_t *m_altImage;
    BufferDims m_imagePitch;
    const MeterScale *m_scale;
    bool m_useAltImage;
    bool m_memory;
    int m_memoryValue;
    bool m_overlay;
    bool m_singleColor;
    BarGraphicsInfo m_info;
    int m_marker;

private:
    uint16_t *drawBar(int fillLength, bool alternate);
    // Copies [from, to) of the bar (relative to its base end in picture
    // coordinates along the axis) from one picture, as far as the page
    // does not show it already.
    void copySpan(const uint16_t *picture, int from, int to);
    void paintPeakhold(int level);

    std::shared_ptr<PageSpans> m_pageSpans;
};

#endif
