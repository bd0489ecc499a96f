#ifndef INSTRUMENTVIEW_PROGRAMMETERVIEW_H
#define INSTRUMENTVIEW_PROGRAMMETERVIEW_H

#include "instrumentview/instrumentview.h"
#include "menubase/event.h"

#include <array>
#include <memory>
#include <vector>

class BarInstrumentDimension;
class MeterScale;
class ProgramMeterChannelBarView;
class ProgramMeterInstrument;
class ScaleView;
class VramSprite;

// The view of a programme meter: one channel strip per channel of the audio
// group, holding its PPM and loudness bars in the arrangement the bar style
// chooses, laid out by the instrument's one or two bar blocks; the PPM and
// loudness scales beside them, a dark red line across the bars at the scale
// marker, a dashed SPL reference line, and on stereo groups the spot
// correlator lamp between the first two bars. It binds the keys Gain,
// Memory, Reset Memory and Reset Peakhold. Strips and scales are not widget
// children: the view owns them and forwards its paint passes.
class ProgramMeterView : public InstrumentView
{
public:
    using ProgramMeterViewEvent = MemberEvent<ProgramMeterView>;
    using ProgramMeterViewIntEvent = MemberIntEvent<ProgramMeterView>;

    // The lamp a spot-correlator word lights.
    enum SpotLamp { SpotRed, SpotGrey, SpotGreen };

    // The frames after construction and after the Gain key is released in
    // which memory and peak hold are reset while the meter settles.
    static constexpr int settleFrames = 180;

    ProgramMeterView(int x, int y, int width, int height, ProgramMeterInstrument *instrument);
    ~ProgramMeterView() override;

    void paintStaticBackground() override;
    void paintStaticForeground() override;
    void paintDynamic() override;
    void paintFast() override;
    void paintUpdate() override;
    bool isTooSmall() override;

    void onGainPressed();
    void onGainReleased();
    void onMemoryPressed();
    void onMemoryReleased();
    void onResetMemory();
    void onPeakholdReset();

    // A 24-bit correlation word (0x800000 = -1): red from -1 to below
    // -1/16, green above +1/16, grey between.
    static SpotLamp spotLampOf(int word);

    const std::vector<ProgramMeterChannelBarView *> &channelBars() const { return m_channelBars; }
    const std::vector<std::shared_ptr<ScaleView>> &scaleViews() const { return m_scaleViews; }
    const MeterScale *ppmScale() const { return m_ppmScale; }
    const MeterScale *loudnessScale() const { return m_loudnessScale; }
    int resetCountdown() const { return m_resetCountdown; }
    bool isGainShown() const { return m_gain; }
    // The scale-marker line: x 0 when there is none.
    int scaleMarkerX() const { return m_scaleMarkerX; }
    int scaleMarkerY() const { return m_scaleMarkerY; }
    int scaleMarkerLength() const { return m_scaleMarkerLength; }

private:
    std::shared_ptr<BarInstrumentDimension> firstDimension() const;
    // Only the split styles have a second block; one left from an earlier
    // layout of another style is not this view's.
    std::shared_ptr<BarInstrumentDimension> secondDimension() const;
    bool isUsable() const;
    void createBlocks();
    void createBars(const std::shared_ptr<BarInstrumentDimension> &block, bool ppmBlock,
                    bool loudnessBlock);
    // The channel each position of the bar list shows, after the track layout.
    std::vector<int> channelOrder() const;
    void createScales(const BarInstrumentDimension &block, bool ppmBlock, bool anyPpm, bool anyLoudness,
                      int ppmReference, int loudnessReference);
    void placeScaleMarkerLine();
    void createSpotLamps();
    void bindKeys();
    void unbindKeys();
    void paintSpotLamp();
    void drawReference(const BarInstrumentDimension &block, const MeterScale *scale);
    void drawScalemarker();
    void applyGain();
    void updateMemory();

    ProgramMeterInstrument *m_meter;
    std::vector<ProgramMeterChannelBarView *> m_channelBars;
    const MeterScale *m_ppmScale;
    const MeterScale *m_loudnessScale;
    std::vector<std::shared_ptr<ScaleView>> m_scaleViews;
    bool m_gain;
    bool m_memory;
    int m_resetCountdown;
    std::array<VramSprite *, 3> m_spotLamps;
    int m_scaleMarker;
    int m_scaleMarkerX;
    int m_scaleMarkerY;
    int m_scaleMarkerLength;
    bool m_keysBound;
};

#endif
