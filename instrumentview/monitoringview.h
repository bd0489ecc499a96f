#ifndef INSTRUMENTVIEW_MONITORINGVIEW_H
#define INSTRUMENTVIEW_MONITORINGVIEW_H

#include "instrumentview/instrumentview.h"
#include "menubase/event.h"

#include <memory>
#include <vector>

class BarInstrumentDimension;
class ChannelBarView;
class MonitoringInstrument;
class ScaleView;

// A monitoring instrument: one channel whose bar is the level control, a
// marker at the listening level and a "Monitoring" scale. A slide along the
// bar sets the level; the Mute and Dim keys act as the unit's MuteFunction
// and DimFunction say (held or toggled).
class MonitoringView : public InstrumentView
{
public:
    using MonitoringViewEvent = MemberEvent<MonitoringView>;
    using MonitoringViewIntEvent = MemberIntEvent<MonitoringView>;

    MonitoringView(int x, int y, int width, int height, MonitoringInstrument *instrument);
    ~MonitoringView() override;

    void paintStaticBackground() override;
    void paintStaticForeground() override;
    void paintDynamic() override;
    void paintUpdate() override;
    bool mouseSlide(int x, int y) override;

    // The key handlers; each acts only for its key function.
    void onMute();
    void onMutePressed();
    void onMuteReleased();
    void onDim();
    void onDimPressed();
    void onDimReleased();
    // The header shows the new Mute or Dim state.
    void refreshChannel();

    const std::vector<ChannelBarView *> &channelBars() const { return m_channelBars; }
    ScaleView *scaleView() const { return m_scaleView.get(); }

private:
    std::shared_ptr<BarInstrumentDimension> dimension() const;
    bool isUsable() const;
    void bindKeys();
    void applied();

    MonitoringInstrument *m_instrument;
    std::vector<ChannelBarView *> m_channelBars;
    std::shared_ptr<ScaleView> m_scaleView;
};

#endif // INSTRUMENTVIEW_MONITORINGVIEW_H
