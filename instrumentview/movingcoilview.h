#ifndef INSTRUMENTVIEW_MOVINGCOILVIEW_H
#define INSTRUMENTVIEW_MOVINGCOILVIEW_H

#include "instrument/movingcoilmemoryreset.h"
#include "instrumentview/instrumentview.h"

#include <array>
#include <vector>

class MovingCoilDisplay;
class MovingCoilFrame;
class MovingCoilInstrument;
class MovingCoilNeedle;

// The view of a moving-coil meter: one or two simulated meter faces laid
// out by the instrument's arrangement and the group's channel mode. Its
// first update pass makes the faces (frame, display, needles) as children;
// every update pass tells the needles what they show and in which colour
// and renders the faces' pictures anew. Needles, read-outs and lamps paint
// themselves every frame.
class MovingCoilView : public InstrumentView, public MovingCoilMemoryReset
{
public:
    enum FramePlace { LeftFrame, RightFrame, TopFrame, BottomFrame, FramePlaceCount };
    struct Layout;

    MovingCoilView(int x, int y, int width, int height, MovingCoilInstrument *instrument);
    ~MovingCoilView() override;

    void paintUpdate() override;
    bool isTooSmall() override;
    void resetMemory() override;

    // The layout the instrument and its group ask for now.
    const Layout &currentLayout() const;

    MovingCoilInstrument *m_movingCoilInstrument;
    std::vector<MovingCoilDisplay *> m_displays;
    std::vector<MovingCoilNeedle *> m_needles;
    std::array<MovingCoilFrame *, FramePlaceCount> m_frames{};
    std::array<MovingCoilDisplay *, FramePlaceCount> m_frameDisplays{};

private:
    void build(const Layout &layout);
    void removeFaces();

    const Layout *m_builtLayout = nullptr;
};

#endif
