#ifndef CONFIG_LOUDNESSTYPE_ARIBLOUDNESSTYPE_H
#define CONFIG_LOUDNESSTYPE_ARIBLOUDNESSTYPE_H

#include "config/loudnesstype/loudnessloudnesstype.h"

// ARIB: held at -24 LKFS on the "ATSC0" scale by every load.
class AribLoudnessType : public LoudnessLoudnessType
{
public:
    explicit AribLoudnessType(AudioGroup *group);
    ~AribLoudnessType() override;

    QString getLabel() const override;
    void addMenuFields(LoudnessMenu *menu) override;
    int getNumericOffset() const override;
    int getScaleLabelOffset() const override;
    std::vector<int> getPossibleMomentaryIntegrationTimes() const override;
    bool isCustomizable() const override;
    int getGateEditMode() const override;
    void load(ConfigXmlNode *node) override;
};

#endif // CONFIG_LOUDNESSTYPE_ARIBLOUDNESSTYPE_H
