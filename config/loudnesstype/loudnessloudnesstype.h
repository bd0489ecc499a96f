#ifndef CONFIG_LOUDNESSTYPE_LOUDNESSLOUDNESSTYPE_H
#define CONFIG_LOUDNESSTYPE_LOUDNESSLOUDNESSTYPE_H

#include "config/loudnesstype/loudnesstype.h"
#include "datamodel/numericattribute.h"

// Programme loudness: momentary, short-term and integrated loudness with
// absolute and relative gates, loudness range and maxima against a target
// level. Holds what the five standards share; what tells them apart (name,
// label, defaults and the answers below) is one row of a table of standards,
// which each standard's class names.
class LoudnessLoudnessType : public LoudnessType
{
public:
    ~LoudnessLoudnessType() override;

    QString getLabel() const override;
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
    std::vector<int> getPossibleMomentaryIntegrationTimes() const override;
    bool isCustomizable() const override;
    bool isShortTimeEditable() const override;
    int getRadarMode() const override;
    // The radar where the group allows it, unless the standard offers none.
    bool isRadarAllowed() const override;
    int getDefaultToleranceRange() const override;

    // How the loudness time menu lets the gates be edited: 0 fixed, 1 both
    // as numbers, 2 each as a choice between its standard value and off.
    int getGateEditMode() const;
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
    // The rows of the table of standards.
    enum class Standard { Itu, Ebu, Atsc, Arib, Custom };

    // Named and set to the standard's defaults.
    LoudnessLoudnessType(AudioGroup *group, Standard standard);

private:
    struct StandardRecord;
    static const StandardRecord &record(Standard standard);
    void applyDefaults(Standard standard);

    const StandardRecord &m_standard;
};

#endif // CONFIG_LOUDNESSTYPE_LOUDNESSLOUDNESSTYPE_H
