#ifndef CONFIG_LOUDNESSTYPE_EBULOUDNESSTYPE_H
#define CONFIG_LOUDNESSTYPE_EBULOUDNESSTYPE_H

#include "config/loudnesstype/loudnessloudnesstype.h"

// EBU R128: target -23 LUFS on the "Ebu9" scale, fixed gates; answers whether the
// settings conform to the EBU mode.
class EbuLoudnessType : public LoudnessLoudnessType
{
public:
    explicit EbuLoudnessType(AudioGroup *group);
    ~EbuLoudnessType() override;

    void addMenuFields(LoudnessMenu *menu) override;
    // Target, scale, times, gates and weightings all those of EBU mode.
    bool isEbuMode() const override;
};

#endif // CONFIG_LOUDNESSTYPE_EBULOUDNESSTYPE_H
