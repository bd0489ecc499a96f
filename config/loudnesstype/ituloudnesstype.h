#ifndef CONFIG_LOUDNESSTYPE_ITULOUDNESSTYPE_H
#define CONFIG_LOUDNESSTYPE_ITULOUDNESSTYPE_H

#include "config/loudnesstype/loudnessloudnesstype.h"

// ITU-R BS.1771: target -24 LKFS on the "ItuBS1771" scale; offsets 0 on every scale.
class ItuLoudnessType : public LoudnessLoudnessType
{
public:
    explicit ItuLoudnessType(AudioGroup *group);
    ~ItuLoudnessType() override;

    void addMenuFields(LoudnessMenu *menu) override;
};

#endif // CONFIG_LOUDNESSTYPE_ITULOUDNESSTYPE_H
