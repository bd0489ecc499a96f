#ifndef CONFIG_LOUDNESSTYPE_LOUDNESSLOUDNESSTYPE_H
#define CONFIG_LOUDNESSTYPE_LOUDNESSLOUDNESSTYPE_H

#include "config/loudnesstype/loudnesstype.h"
#include "datamodel/numericattribute.h"

// Programme loudness: momentary, short-term and integrated loudness with
// absolute and relative gates, loudness range and maxima against a target
// level. Holds what the five standards share; each standard fixes its name
// and label, takes its defaults from one of the default setters and answers
// the questions that tell the standards apart.
class LoudnessLoudnessType : public LoudnessType
{
public:
    ~LoudnessLoudnessType() override;

    std::vector<int> getPossibleBarStyles() const override;
    int getNumericOffset() const override;
    int getScaleLabelOffset() const override;
    int getHeadroom() const override;
    bool isLoudnessSumAllowed() const override;
    void getMinMaxSplDisplayValues(int &min, int &max) const override;
    void calculateBallistik(Instrument *instrument, int &w1, int &w2, int &w3, int &w4) const override;
    int getMomentaryIntegrationTime() const override;
    int getTargetLevel() const override;
    QStringList getChannelLabels() const override;
    float getChannelWeightingOffset() const override;
    std::vector<float> getStandardChannelWeightings() const override;

    // How the loudness time menu lets the gates be edited: 0 fixed, 1 both
    // as numbers, 2 each as a choice between its standard value and off.
    virtual int getGateEditMode() const = 0;
    // The stored values, then the corrections the standard demands.
    void load(ConfigXmlNode *node) override;

    bool isScaleAbsolute() const;
    void setItuDefaults();
    void setEbuDefaults();
    void setAtscDefaults();
    void setAribDefaults();
    void correctRelativeGate();

    NumericAttribute<int> TargetLevel;
    EnumAttribute<::MomentaryIntegrationTime> MomentaryIntegrationTime;
    NumericAttribute<int> ShortWeightingTime;
    NumericAttribute<float> SilenceGate;
    NumericAttribute<float> RelativeGate;
    NumericAttribute<int> IntegratedIntegrationDays;
    NumericAttribute<int> IntegratedIntegrationHours;
    NumericAttribute<int> IntegratedIntegrationMinutes;
    NumericAttribute<int> IntegratedIntegrationSeconds;
    StringAttribute MomentaryBarLabel;
    StringAttribute ShortBarLabel;
    StringAttribute IntegratedBarLabel;
    StringAttribute LraBarLabel;
    StringAttribute TpMaxBarLabel;
    StringAttribute MMaxBarLabel;
    StringAttribute SMaxBarLabel;
    NumericAttribute<int> Headroom;

protected:
    explicit LoudnessLoudnessType(AudioGroup *group);

    // The offsets of the standards whose scales may be drawn for -23: with
    // CorrectionScaling, numbers get the target and labels -23 - target.
    int getCorrectionScalingNumericOffset() const;
    int getCorrectionScalingLabelOffset() const;

private:
    struct StandardDefaults;
    void applyDefaults(const StandardDefaults &defaults);
};

#endif // CONFIG_LOUDNESSTYPE_LOUDNESSLOUDNESSTYPE_H
