#ifndef TESTS_INSTRUMENTVIEW_TESTBARS_H
#define TESTS_INSTRUMENTVIEW_TESTBARS_H

#include "instrumentview/barview.h"
#include "instrumentview/channelbarview.h"
#include "menubase/barcolorsource.h"

#include <string>

// The colours of a bar as the bar settings give them by default: yellow
// normal zone, green operation, red over, dark background, white peak hold.
class DefaultBarColors : public BarColorSource
{
public:
    int normalColorIndex() const override { return 13; }
    int operationColorIndex() const override { return 29; }
    int overColorIndex() const override { return 28; }
    int backgroundColorIndex() const override { return 1; }
    int peakholdColorIndex() const override { return 7; }
};

// A level bar that shows whatever level the test sets.
class LevelBar : public BarView
{
public:
    using BarView::BarView;
    int getDspData() override { return m_level; }
    int getDspDataNum() override { return m_level; }
    int m_level = 0;
};

// A channel strip whose label, readings and over state the test sets.
class LabelledChannel : public ChannelBarView
{
public:
    using ChannelBarView::ChannelBarView;
    QString getChannelLabel() override { return m_label; }
    std::string getFirstNumLabel() override { return m_first; }
    std::string getSecondNumLabel() override { return m_second; }
    bool isOver() override { return m_over; }
    bool isOverHold() override { return m_hold; }

    QString m_label = QStringLiteral("L");
    std::string m_first;
    std::string m_second;
    bool m_over = false;
    bool m_hold = true;
};

// The smallest bar word that lights `perMille` of a bar (the bar truncates).
inline int wordForPerMille(int perMille)
{
    return int((8388607LL * perMille + 999) / 1000);
}

#endif
