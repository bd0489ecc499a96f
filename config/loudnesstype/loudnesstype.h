#ifndef CONFIG_LOUDNESSTYPE_LOUDNESSTYPE_H
#define CONFIG_LOUDNESSTYPE_LOUDNESSTYPE_H

#include "datamodel/data.h"
#include "datamodel/enumattribute.h"
#include "datamodel/enumitems.h"
#include "datamodel/floatlistattribute.h"
#include "datamodel/namedobject.h"
#include "datamodel/stringattribute.h"

#include <QString>
#include <QStringList>

#include <vector>

class AudioGroup;
class Instrument;
class LoudnessMenu;
class MeterScale;

enum WeightingFilter {
    WeightingFilterLinear,
    WeightingFilterAwt,
    WeightingFilterCwt,
    WeightingFilterCCIR,
    WeightingFilterITU
};

// Values 0 to 7 are integration times, 8 to 16 sliding windows.
enum MomentaryIntegrationTime {
    MomentaryIntegrationTime125,
    MomentaryIntegrationTime250,
    MomentaryIntegrationTime400,
    MomentaryIntegrationTime500,
    MomentaryIntegrationTime750,
    MomentaryIntegrationTime1000,
    MomentaryIntegrationTime1500,
    MomentaryIntegrationTime2000,
    MomentaryIntegrationTimeSlidingWindow200,
    MomentaryIntegrationTimeSlidingWindow300,
    MomentaryIntegrationTimeSlidingWindow400,
    MomentaryIntegrationTimeSlidingWindow500,
    MomentaryIntegrationTimeSlidingWindow600,
    MomentaryIntegrationTimeSlidingWindow700,
    MomentaryIntegrationTimeSlidingWindow800,
    MomentaryIntegrationTimeSlidingWindow900,
    MomentaryIntegrationTimeSlidingWindow1000
};

// The measuring standard of an audio group's loudness bars and loudness
// instruments: a settings object saved inside the group's element
// ("LoudnessType") that answers what instruments, views, menus and the
// signal-processor set-up ask of the standard. The group owns it; the group
// pointer is fixed at construction and null for the prototypes the preset
// manager offers. Nothing is cached: the scale is looked up by ScaleName and
// the group asked at every call.
class LoudnessType : public NamedObject, public Data
{
public:
    ~LoudnessType() override;

    virtual QString getLabel() const = 0;
    virtual void addMenuFields(LoudnessMenu *menu) = 0;
    // The BarStyle values that fit the type.
    virtual std::vector<int> getPossibleBarStyles() const = 0;
    virtual int getNumericOffset() const = 0;
    virtual int getScaleLabelOffset() const = 0;
    virtual float getLoudnessOffset() const;
    // dB from the converter's level to the level the plant reads: 0 on a
    // digital group, the nominal less the group's DbFor0dbfs on an analogue
    // one. Part of getLoudnessOffset, without the display's target.
    float getAlignmentOffset() const;
    virtual int getHeadroom() const;
    virtual bool isItuChartrecorderAllowed() const;
    virtual bool isLoudnessNumericAllowed() const;
    virtual bool isRadarAllowed() const;
    virtual bool isLoudnessSumAllowed() const;
    virtual bool isSplSumAllowed() const;
    virtual bool isSplMeasurement() const;
    virtual int getReferenceLevel() const;
    // Tenths of a dB.
    virtual void getMinMaxSplDisplayValues(int &min, int &max) const = 0;
    // The loudness processor's four ballistics gain words for the group;
    // instrument may be null.
    virtual void calculateBallistik(Instrument *instrument, int &w1, int &w2, int &w3,
                                    int &w4) const = 0;
    virtual int getMomentaryIntegrationTime() const = 0;
    virtual std::vector<int> getPossibleMomentaryIntegrationTimes() const = 0;
    virtual int getTargetLevel() const;
    virtual QStringList getChannelLabels() const = 0;
    // The registered attributes, then "Name".
    void save(ConfigXmlNode *node) override;
    virtual float getChannelWeightingOffset() const = 0;
    virtual std::vector<float> getStandardChannelWeightings() const = 0;
    virtual bool isCustomizable() const = 0;
    virtual bool isShortTimeEditable() const;
    virtual int getRadarMode() const;
    virtual bool isEbuMode() const;
    virtual int getDefaultToleranceRange() const;
    virtual int getIntegrationFrameInterval() const;

    float getAnalogCorrectionFactor() const;
    void setStandardChannelWeightings();
    bool hasStandardChannelWeightings() const;
    AudioGroup *getGroup() const { return m_group; }

    StringAttribute ScaleName;
    EnumAttribute<::WeightingFilter> WeightingFilter;
    FloatListAttribute ChannelWeightings;

protected:
    explicit LoudnessType(AudioGroup *group);

    // The scale named by ScaleName (never null).
    const MeterScale *getScale() const;
    // Answers of the group, through LoudnessTypeHost.
    bool isDigitalGroup() const;
    float getGroupDbFor0dbfs() const;
    bool isStereoGroup() const;
    bool isSurroundGroup() const;
    bool isSingleGroup() const;
    QStringList getLogicalChannelLabels() const;

private:
    AudioGroup *const m_group;
};

// Builds the WeightingFilter and MomentaryIntegrationTime item lists. Once,
// by initAllDefines, before any loudness type is constructed.
void initLoudnessTypeDefines();

// A new loudness type of the standard named (case-sensitive) for the group,
// owned by the caller; an SPL type for any other name. Never null.
LoudnessType *createLoudnessType(const QString &standardName, AudioGroup *group);
// The standard names createLoudnessType knows, in its order.
QStringList loudnessTypeNames();

#endif // CONFIG_LOUDNESSTYPE_LOUDNESSTYPE_H
