#ifndef INSTRUMENTVIEW_LOUDNESSSUMVIEW_H
#define INSTRUMENTVIEW_LOUDNESSSUMVIEW_H

#include "instrumentview/stripblockview.h"
#include "menubase/event.h"

class LoudnessSumInstrument;
class MeterScale;

// A loudness-sum instrument: one strip per enabled bar (momentary,
// short-term, integrated) with the tolerance zone around the target level,
// and one scale marked at the target. It binds the ResetPeakhold key.
class LoudnessSumView : public StripBlockView
{
public:
    using LoudnessSumViewEvent = MemberEvent<LoudnessSumView>;
    using LoudnessSumViewIntEvent = MemberIntEvent<LoudnessSumView>;

    LoudnessSumView(int x, int y, int width, int height, LoudnessSumInstrument *instrument);

    void onResetPeakhold();
    void createBars();
    // The loudness type's scale; the manager's default without one.
    const MeterScale *getScale() const;

private:
    LoudnessSumInstrument *m_instrument;
};

#endif // INSTRUMENTVIEW_LOUDNESSSUMVIEW_H
