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

    QString getLabel() const override;
    void addMenuFields(LoudnessMenu *menu) override;
    int getNumericOffset() const override;
    int getScaleLabelOffset() const override;
    bool isRadarAllowed() const override;
    std::vector<int> getPossibleMomentaryIntegrationTimes() const override;
    bool isCustomizable() const override;
    int getGateEditMode() const override;
};

#endif // CONFIG_LOUDNESSTYPE_CUSTOMLOUDNESSTYPE_H
