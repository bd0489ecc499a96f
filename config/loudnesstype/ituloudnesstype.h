#ifndef CONFIG_LOUDNESSTYPE_ITULOUDNESSTYPE_H
#define CONFIG_LOUDNESSTYPE_ITULOUDNESSTYPE_H

#include "config/loudnesstype/loudnessloudnesstype.h"

// ITU-R BS.1771: target -24 LKFS on the "ItuBS1771" scale; offsets 0 on every scale.
class ItuLoudnessType : public LoudnessLoudnessType
{
public:
    explicit ItuLoudnessType(AudioGroup *group);
    ~ItuLoudnessType() override;

    QString getLabel() const override;
    void addMenuFields(LoudnessMenu *menu) override;
    std::vector<int> getPossibleMomentaryIntegrationTimes() const override;
    bool isCustomizable() const override;
    bool isShortTimeEditable() const override;
    int getRadarMode() const override;
    int getDefaultToleranceRange() const override;
    int getGateEditMode() const override;
    void load(ConfigXmlNode *node) override;
};

#endif // CONFIG_LOUDNESSTYPE_ITULOUDNESSTYPE_H
