#ifndef TESTS_INSTRUMENT_KEYEDINSTRUMENT_H
#define TESTS_INSTRUMENT_KEYEDINSTRUMENT_H

#include "instrument/instrument.h"

#include <memory>

// The smallest concrete instrument: three keys, one without a label (matched
// by position when loaded) and two with labels (matched by name), and a
// fixed minimum size.
class KeyedInstrument : public Instrument
{
public:
    explicit KeyedInstrument(InstrumentGroup *group = nullptr, bool withActions = true)
        : Instrument(group)
    {
        if (!withActions)
            return;
        m_first = std::make_shared<Action>(this, "Start", "");
        m_second = std::make_shared<Action>(this, "Memory", "Memory");
        m_third = std::make_shared<Action>(this, "ResetMemory", "Reset\nMemory");
    }

    QString getLabel() const override { return "Keyed"; }
    int getMinPixelWidth() override { return minWidth; }
    int getMinPixelHeight() override { return minHeight; }
    Widget *createView(int x, int y, int width, int height) override
    {
        return makeView(x, y, width, height);
    }
    MenuScreen *createMenu() override { return makeMenu(); }
    QString getClassName() const override { return "KeyedInstrument"; }
    std::vector<ActionPtr> getAllActions() override
    {
        if (!m_first)
            return {};
        return {m_first, m_second, m_third};
    }

    int minWidth = 40;
    int minHeight = 40;
    ActionPtr m_first;
    ActionPtr m_second;
    ActionPtr m_third;
};

#endif // TESTS_INSTRUMENT_KEYEDINSTRUMENT_H
