#ifndef INSTRUMENTVIEW_CHANNELBARVIEW_H
#define INSTRUMENTVIEW_CHANNELBARVIEW_H

#include "utility/profile.h"
#include "view/widget.h"

#include <QString>

#include <array>
#include <memory>
#include <string>
#include <vector>

class BarInstrumentDimension;
class BarView;
class FastFont;
class VramSprite;

// One channel of a bar instrument: its level bars inside a drawn frame, a
// label box with up to two numeric readings, and an over lamp that carries
// the channel label. The frame, the label box and both lamp states are
// rendered once; per frame only the label box is restored and written and
// the lamp copied where it changed. Variants say what label, readings and
// over state show. The strip owns and paints its bars.
class ChannelBarView : public Widget
{
public:
    ChannelBarView(int x, int y, int width, int height, int channelIndex,
                   std::shared_ptr<BarInstrumentDimension> dimension, bool overIndicatorEnabled);
    ~ChannelBarView() override;

    void paintStaticBackground() override;
    void paintStaticForeground() override;
    void paintDynamic() override;
    void paintFast() override;
    void paintUpdate() override;
    bool mouseSlide(int x, int y) override;

    virtual void resetMemory();
    virtual QString getChannelLabel() = 0;
    // Empty text: no reading.
    virtual std::string getFirstNumLabel() = 0;
    virtual std::string getSecondNumLabel() = 0;
    virtual bool isOver() = 0;
    // The over state is held for a time (or until reset) rather than
    // following isOver frame by frame.
    virtual bool isOverHold() = 0;
    virtual int getOverOnColorRole();
    virtual int getOverOffColorRole();

    // The strip owns the bar from now on.
    void addBar(BarView *bar);
    // Renders frame, label box and lamps; marks are distances in pixels from
    // the bars' full-scale end where the frame gets a notch (9 or less: none).
    void init(int orientation, int mark1, int mark2, int mark3);
    void setMemory(bool memory);
    void peakholdReset();
    void setGain(bool gain);

    // A reading in its box, rounded to a whole number when a decimal number
    // is too long or too wide for it.
    static void drawNumLabel(const FastFont *font, int x, int y, int w, int h, uint16_t color,
                             const std::string &text);
    // The text drawNumLabel shows in a box w pixels wide.
    static std::string numLabelText(const FastFont *font, int w, const std::string &text);

    int m_channelIndex;
    std::shared_ptr<BarInstrumentDimension> m_dimension;
    int m_orientation;
    std::vector<BarView *> m_bars;
    VramSprite *m_background;
    VramSprite *m_overOn;
    VramSprite *m_overOff;
    bool m_memory;
    bool m_overIndicatorEnabled;
    bool m_overState;
    Profile m_overTimer;
    std::array<const VramSprite *, 3> m_lastOverSprite;
    bool m_noFrame;

private:
    void renderBackground(int mark1, int mark2, int mark3);
    void updateOverState();
    void paintLamp(int x, int y);
    void paintVerticalReadings(const std::string &first, const std::string &second);
    void paintHorizontalReadings(const std::string &first, const std::string &second);
    bool isHorizontal() const { return m_orientation == 1; }
};

#endif
