#ifndef INSTRUMENTVIEW_MULTICORRELATORVIEW_H
#define INSTRUMENTVIEW_MULTICORRELATORVIEW_H

#include "instrumentview/ssamcbaseview.h"

#include <vector>

class MulticorrelatorInstrument;
class StereoCorrelatorBarView;

// The view of a multicorrelator. On a stereo group it is exactly a stereo
// correlator bar over the whole view: the bar's too-small test, update and
// dynamic passes are the view's. On other groups the loudspeaker layout
// with a correlation scale between each measured pair, or in LFE mode one
// bar per channel with its correlation to the LFE channel.
class MulticorrelatorView : public SsaMcBaseView
{
public:
    struct LfeBar
    {
        int x;
        int y;
        int height;
        int channel;
    };

    MulticorrelatorView(int x0, int y0, int width, int height,
                        MulticorrelatorInstrument *instrument);
    ~MulticorrelatorView() override;

    void paintStaticBackground() override;
    void paintStaticForeground() override;
    void paintDynamic() override;
    void paintUpdate() override;
    void repaint() override;
    bool isTooSmall() override;

    StereoCorrelatorBarView *stereoBar() const { return m_stereoBar; }
    const std::vector<LfeBar> &lfeBars() const { return m_lfeBars; }
    // The connector lines drawn last in Normal mode (none on stereo or LFE).
    int connectorLineCount() const;

private:
    bool isLfeMode() const;
    void paintStaticBackgroundFrame();
    void paintLfeLayout();
    void drawAllStereoCorrelators();
    void drawAllMultiCorrelators();
    void drawLfe();
    struct Line
    {
        int x1;
        int y1;
        int x2;
        int y2;
    };
    std::vector<Line> connectorLines() const;

    MulticorrelatorInstrument *m_instrument;
    StereoCorrelatorBarView *m_stereoBar = nullptr;
    std::vector<LfeBar> m_lfeBars;
};

#endif // INSTRUMENTVIEW_MULTICORRELATORVIEW_H
