#ifndef CONFIG_LOUDNESSTYPE_ATSCLOUDNESSTYPE_H
#define CONFIG_LOUDNESSTYPE_ATSCLOUDNESSTYPE_H

#include "config/loudnesstype/loudnessloudnesstype.h"

// ATSC A/85: target -24 LKFS on the "ATSC0" scale.
class AtscLoudnessType : public LoudnessLoudnessType
{
public:
    explicit AtscLoudnessType(AudioGroup *group);
    ~AtscLoudnessType() override;

    void addMenuFields(LoudnessMenu *menu) override;
};

#endif // CONFIG_LOUDNESSTYPE_ATSCLOUDNESSTYPE_H
