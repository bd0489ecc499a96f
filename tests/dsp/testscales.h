#ifndef TESTS_DSP_TESTSCALES_H
#define TESTS_DSP_TESTSCALES_H

#include "dsp/dspmeterscales.h"

#include <QString>

#include <cmath>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

// A scale that is linear in dB from `bottom` to `top` (one segment per
// `segments`), with a table whose words tell the scale apart.
class TestScale : public DspMeterScale
{
public:
    TestScale(const QString &name, int id, int segments, float bottom, float top,
              bool truePeak = false)
        : m_name(name)
        , m_table(2 * (segments + 5), id)
        , m_segments(segments)
        , m_bottom(bottom)
        , m_top(top)
        , m_truePeak(truePeak)
    {
        m_table[m_table.size() - 2] = 0x7FFFFF;
        m_table.back() = 0x7FFFFF;
    }

    QString name() const override { return m_name; }
    const int *dspTable() const override { return m_table.data(); }
    int segmentCount() const override { return m_segments; }
    int dbToPosition(float db, int length) const override
    {
        if (!(db > m_bottom))
            return 0;
        if (db >= m_top)
            return length;
        return int((db - m_bottom) / (m_top - m_bottom) * float(length));
    }
    float positionToDb(int thousandths) const override
    {
        return m_bottom + (m_top - m_bottom) * float(thousandths) / 1000.0f;
    }
    bool isTruePeak() const override { return m_truePeak; }

private:
    QString m_name;
    std::vector<int> m_table;
    int m_segments;
    float m_bottom;
    float m_top;
    bool m_truePeak;
};

// A registry of test scales; an unknown name gives "Dig60".
class TestScales : public DspMeterScales
{
public:
    TestScales()
    {
        add("Dig60", 1, 3, -60.0f, 0.0f);
        add("Loud", 2, 5, -60.0f, 0.0f);
        add("TruePeak", 3, 2, -60.0f, 3.0f, true);
    }
    void add(const QString &name, int id, int segments, float bottom, float top,
             bool truePeak = false)
    {
        m_scales[name] = std::make_unique<TestScale>(name, id, segments, bottom, top, truePeak);
    }
    const DspMeterScale *getScale(const QString &name) override
    {
        auto found = m_scales.find(name);
        return found != m_scales.end() ? found->second.get() : m_scales["Dig60"].get();
    }

private:
    std::map<QString, std::unique_ptr<TestScale>> m_scales;
};

// Levels as a digital meter scale shows them: -60 to 0 dBFS, linear in dB,
// with the processor table of that scale (a breakpoint every 10 dB), whose
// level words carry the 25 dB reference a scale file's table has.
class LinearDbScale : public DspMeterScale
{
public:
    LinearDbScale()
    {
        const double reference = 25.0;
        m_table = {0x100000, 0x100000, 0, 0, 0, 0, 0, 0};
        for (int db = -60; db <= 0; db += 10) {
            m_table.push_back(int(std::pow(10.0, (db + reference) / 20.0) * 8388607.0));
            m_table.push_back(int((db + 60) / 60.0 * 8388607.0));
        }
        m_table.push_back(0x7FFFFF);
        m_table.push_back(0x7FFFFF);
    }
    QString name() const override { return QStringLiteral("Linear"); }
    const int *dspTable() const override { return m_table.data(); }
    int segmentCount() const override { return int(m_table.size()) / 2 - 5; }
    int dbToPosition(float db, int length) const override
    {
        const float lit = std::clamp((db + 60.0f) / 60.0f, 0.0f, 1.0f);
        return int(lit * float(length));
    }
    float positionToDb(int thousandths) const override { return -60.0f + 0.06f * float(thousandths); }
    bool isTruePeak() const override { return false; }

private:
    std::vector<int> m_table;
};

class LinearDbScales : public DspMeterScales
{
public:
    const DspMeterScale *getScale(const QString &) override { return &scale; }
    LinearDbScale scale;
};

#endif
