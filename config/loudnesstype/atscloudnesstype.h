#ifndef CONFIG_LOUDNESSTYPE_ATSCLOUDNESSTYPE_H
#define CONFIG_LOUDNESSTYPE_ATSCLOUDNESSTYPE_H

#include "config/loudnesstype/loudnessloudnesstype.h"

// ATSC A/85: target -24 LKFS on the "ATSC0" scale.
class AtscLoudnessType : public LoudnessLoudnessType
{
public:
    explicit AtscLoudnessType(AudioGroup *group);
    ~AtscLoudnessType() override;

    QString getLabel() const override;
    void addMenuFields(LoudnessMenu *menu) override;
    int getNumericOffset() const override;
    int getScaleLabelOffset() const override;
    std::vector<int> getPossibleMomentaryIntegrationTimes() const override;
    bool isCustomizable() const override;
    bool isShortTimeEditable() const override;
    int getRadarMode() const override;
    int getDefaultToleranceRange() const override;
    int getGateEditMode() const override;
    void load(ConfigXmlNode *node) override;
};

#endif // CONFIG_LOUDNESSTYPE_ATSCLOUDNESSTYPE_H
