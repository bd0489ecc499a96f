#ifndef INSTRUMENTVIEW_LOUDNESSSUMVIEW_H
#define INSTRUMENTVIEW_LOUDNESSSUMVIEW_H

#include "instrumentview/instrumentview.h"
#include "menubase/event.h"

#include <memory>
#include <vector>

class BarInstrumentDimension;
class ChannelBarView;
class LoudnessSumInstrument;
class MeterScale;
class ScaleView;

// A loudness-sum instrument: one strip per enabled bar (momentary,
// short-term, integrated) with the tolerance zone around the target level,
// and one scale marked at the target. It binds the ResetPeakhold key.
class LoudnessSumView : public InstrumentView
{
public:
    using LoudnessSumViewEvent = MemberEvent<LoudnessSumView>;
    using LoudnessSumViewIntEvent = MemberIntEvent<LoudnessSumView>;

    LoudnessSumView(int x, int y, int width, int height, LoudnessSumInstrument *instrument);
    ~LoudnessSumView() override;

    void paintStaticBackground() override;
    void paintStaticForeground() override;
    void paintDynamic() override;
    void paintFast() override;
    void paintUpdate() override;
    bool isTooSmall() override;

    void onResetPeakhold();
    void createBars();
    // The loudness type's scale; the manager's default without one.
    const MeterScale *getScale() const;

    const std::vector<ChannelBarView *> &channelBars() const { return m_channelBars; }
    ScaleView *scaleView() const { return m_scaleView.get(); }

private:
    std::shared_ptr<BarInstrumentDimension> dimension() const;
    bool isUsable() const;

    LoudnessSumInstrument *m_instrument;
    std::vector<ChannelBarView *> m_channelBars;
    std::shared_ptr<ScaleView> m_scaleView;
};

#endif // INSTRUMENTVIEW_LOUDNESSSUMVIEW_H
