#ifndef CONFIG_LOUDNESSTYPE_ARIBLOUDNESSTYPE_H
#define CONFIG_LOUDNESSTYPE_ARIBLOUDNESSTYPE_H

#include "config/loudnesstype/loudnessloudnesstype.h"

// ARIB: held at -24 LKFS on the "ATSC0" scale by every load.
class AribLoudnessType : public LoudnessLoudnessType
{
public:
    explicit AribLoudnessType(AudioGroup *group);
    ~AribLoudnessType() override;

    void addMenuFields(LoudnessMenu *menu) override;
};

#endif // CONFIG_LOUDNESSTYPE_ARIBLOUDNESSTYPE_H
