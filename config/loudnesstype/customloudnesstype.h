#ifndef CONFIG_LOUDNESSTYPE_CUSTOMLOUDNESSTYPE_H
#define CONFIG_LOUDNESSTYPE_CUSTOMLOUDNESSTYPE_H

#include "config/loudnesstype/loudnessloudnesstype.h"

// A standard of the user's own: starts from the EBU defaults; weightings,
// integration time and gates are all editable, and no radar is offered.
class CustomLoudnessType : public LoudnessLoudnessType
{
public:
    explicit CustomLoudnessType(AudioGroup *group);
    ~CustomLoudnessType() override;

    void addMenuFields(LoudnessMenu *menu) override;
};

#endif // CONFIG_LOUDNESSTYPE_CUSTOMLOUDNESSTYPE_H
