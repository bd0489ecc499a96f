#ifndef CONFIG_LOUDNESSTYPE_SPLLOUDNESSTYPE_H
#define CONFIG_LOUDNESSTYPE_SPLLOUDNESSTYPE_H

#include "config/loudnesstype/loudnesstype.h"
#include "datamodel/numericattribute.h"

enum SplIntegration { SplIntegrationSlow, SplIntegrationFast };

// Sound pressure level: weighted level with slow or fast integration against
// an adjustable reference level, on the "Spl" scale. The type of every group
// whose preset names no known standard. Standard name and label "SPL".
class SplLoudnessType : public LoudnessType
{
public:
    explicit SplLoudnessType(AudioGroup *group);
    ~SplLoudnessType() override;

    QString getLabel() const override;
    void addMenuFields(LoudnessMenu *menu) override;
    std::vector<int> getPossibleBarStyles() const override;
    int getNumericOffset() const override;
    int getScaleLabelOffset() const override;
    bool isSplSumAllowed() const override;
    bool isSplMeasurement() const override;
    int getReferenceLevel() const override;
    void getMinMaxSplDisplayValues(int &min, int &max) const override;
    void calculateBallistik(Instrument *instrument, int &w1, int &w2, int &w3, int &w4) const override;
    int getMomentaryIntegrationTime() const override;
    std::vector<int> getPossibleMomentaryIntegrationTimes() const override;
    QStringList getChannelLabels() const override;
    float getChannelWeightingOffset() const override;
    std::vector<float> getStandardChannelWeightings() const override;
    bool isCustomizable() const override;

    NumericAttribute<int> ReferenceLevel;
    EnumAttribute<::SplIntegration> SplIntegration;
};

// Builds the SplIntegration item list. Once, by initAllDefines, before any
// loudness type is constructed.
void initSplLoudnessTypeDefines();

#endif // CONFIG_LOUDNESSTYPE_SPLLOUDNESSTYPE_H
