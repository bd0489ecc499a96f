#ifndef INSTRUMENT_SPLSUMBARCONFIG_H
#define INSTRUMENT_SPLSUMBARCONFIG_H

#include "instrument/barconfig.h"

// The bar block of an SPL sum: exactly one bar, the summed level of the
// group, labelled by the group's loudness type ("SPL").
class SplSumBarConfig : public BarConfig
{
public:
    explicit SplSumBarConfig(AudioGroup *group);
    ~SplSumBarConfig() override;

    // One default bar in palette colour 31.
    void configByGroup(AudioGroup *group) override;
    // The loudness type's bar labels; none (with a warning) without group or
    // loudness type.
    QStringList getChannelLabels() const override;
};

#endif // INSTRUMENT_SPLSUMBARCONFIG_H
