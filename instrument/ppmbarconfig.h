#ifndef INSTRUMENT_PPMBARCONFIG_H
#define INSTRUMENT_PPMBARCONFIG_H

#include "instrument/barconfig.h"

// The programme level block of the programme meter: the base settings, with
// the peak hold integrating like the bars; adapting it to a group chooses the
// scale, headroom and integration time of the group's domain.
class PpmBarConfig : public BarConfig
{
public:
    explicit PpmBarConfig(AudioGroup *group);
    ~PpmBarConfig() override;

    // One bar per channel; "Dig60" and -9 dB on a digital domain, "Din5" and
    // 0 dB otherwise; the scale's default integration time.
    void configByGroup(AudioGroup *group) override;
};

#endif // INSTRUMENT_PPMBARCONFIG_H
