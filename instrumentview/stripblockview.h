#ifndef INSTRUMENTVIEW_STRIPBLOCKVIEW_H
#define INSTRUMENTVIEW_STRIPBLOCKVIEW_H

#include "instrumentview/instrumentview.h"

#include <memory>
#include <vector>

class BarInstrument;
class BarInstrumentDimension;
class ChannelBarView;
class ScaleView;

// A bar instrument drawn as one block of channel strips beside one scale:
// the strips and the scale are the derived view's to build; the paint passes
// go to the strips while the block is large enough, and the view owns them.
class StripBlockView : public InstrumentView
{
public:
    ~StripBlockView() override;

    void paintStaticBackground() override;
    void paintStaticForeground() override;
    void paintDynamic() override;
    void paintFast() override;
    void paintUpdate() override;
    bool isTooSmall() override;

    const std::vector<ChannelBarView *> &channelBars() const { return m_channelBars; }
    ScaleView *scaleView() const { return m_scaleView.get(); }

protected:
    StripBlockView(int x, int y, int width, int height, BarInstrument *instrument);

    std::shared_ptr<BarInstrumentDimension> dimension() const;
    bool isUsable() const;
    // Places the instrument's block in the given rectangle: true where it is
    // large enough for strips, else the view says so on standard output,
    // the line starting with the given name.
    bool placeBlock(int x, int y, int width, int height, const char *viewName);

    std::vector<ChannelBarView *> m_channelBars;
    std::shared_ptr<ScaleView> m_scaleView;

private:
    BarInstrument *m_barInstrument;
};

#endif // INSTRUMENTVIEW_STRIPBLOCKVIEW_H
