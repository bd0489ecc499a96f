#ifndef INSTRUMENTVIEW_SPLSUMVIEW_H
#define INSTRUMENTVIEW_SPLSUMVIEW_H

#include "instrumentview/instrumentview.h"

#include <memory>
#include <vector>

class BarInstrumentDimension;
class ChannelBarView;
class ScaleView;
class SplSumInstrument;

// An SPL sum: one strip with the bar of the group's summed level (while the
// bar is switched on) and one scale marked at 78 dB. No keys.
class SplSumView : public InstrumentView
{
public:
    // The level the scale marks.
    static constexpr float MarkedLevel = 78.0f;

    SplSumView(int x, int y, int width, int height, SplSumInstrument *instrument);
    ~SplSumView() override;

    void paintStaticBackground() override;
    void paintStaticForeground() override;
    void paintDynamic() override;
    void paintFast() override;
    void paintUpdate() override;
    bool isTooSmall() override;

    // Builds strip, bar and scale; nothing without a loudness type.
    void createBars();

    const std::vector<ChannelBarView *> &channelBars() const { return m_channelBars; }
    ScaleView *scaleView() const { return m_scaleView.get(); }

private:
    std::shared_ptr<BarInstrumentDimension> dimension() const;
    bool isUsable() const;

    SplSumInstrument *m_instrument;
    std::vector<ChannelBarView *> m_channelBars;
    std::shared_ptr<ScaleView> m_scaleView;
};

#endif // INSTRUMENTVIEW_SPLSUMVIEW_H
