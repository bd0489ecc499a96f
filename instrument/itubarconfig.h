#ifndef INSTRUMENT_ITUBARCONFIG_H
#define INSTRUMENT_ITUBARCONFIG_H

#include "instrument/barconfig.h"

// The bar block of a loudness instrument. Bar i shows loudness output i:
// momentary, short-term and integrated loudness, then optionally the
// loudness range and the three maxima. The labels are the group's loudness
// type's.
class ItuBarConfig : public BarConfig
{
public:
    ItuBarConfig(AudioGroup *group, bool withLraBar, bool withMaxBars);
    ~ItuBarConfig() override;

    // Three enabled bars, then the range bar and the three maximum bars
    // (switched off) as the flags say; every bar in palette colour 31.
    void configByGroup(AudioGroup *group) override;
    // The loudness type's bar labels; none (with a warning) without group or
    // loudness type.
    QStringList getChannelLabels() const override;

    bool withLraBar() const { return m_withLraBar; }
    bool withMaxBars() const { return m_withMaxBars; }

private:
    bool m_withLraBar;
    bool m_withMaxBars;
};

#endif // INSTRUMENT_ITUBARCONFIG_H
