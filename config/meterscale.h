#ifndef CONFIG_METERSCALE_H
#define CONFIG_METERSCALE_H

#include "config/integrationtime.h"
#include "config/scalesegment.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// What a scale measures; scale files name it with their Domain line.
enum MeterScaleDomain {
    MeterScaleDomainAnalog,
    MeterScaleDomainDigital,
    MeterScaleDomainRta,
    MeterScaleDomainSpl,
    MeterScaleDomainCorrelator,
    MeterScaleDomainLra,
    MeterScaleDomainGrm,
    MeterScaleDomainMonitoring
};

// A meter scale: how a level in dB maps to a position along a bar, the tick
// marks and labels beside it, the parameters the instruments take for
// ballistics, headroom and numeric read-outs, and the table the signal
// processors turn levels into bar positions with. Filled once, from a ".ska"
// file of "../scale/" or built in, and only read afterwards (the processors'
// table is made on first demand). Positions are per mille of the bar from
// its low end; 8388607 is a processor's full scale.
class MeterScale
{
public:
    // At most this many breakpoint lines of a file are taken.
    static const int maxBreakpoints = 60;

    MeterScale();
    ~MeterScale();
    MeterScale(const MeterScale &) = delete;
    MeterScale &operator=(const MeterScale &) = delete;

    // Reads "../scale/" + fileName; false only when the file cannot be
    // opened. The scale's name is fileName up to its last ".".
    bool loadFile(const QString &fileName);
    // The same from lines held in the program, for the scales built in.
    void loadLines(const QString &name, const char *const *lines, int lineCount);
    // A linear scale from minimum to maximum dB, a breakpoint every dB, the
    // multiples of labelStep labelled. Refused with a warning (no
    // breakpoints) unless minimum < maximum and labelStep > 0.
    void initLinear(const QString &name, int minimum, int maximum, int labelStep);

    // Pixels from the full-scale end of a bar of `length` pixels: 0 at full
    // scale, `length` at the low end; never outside 0..length.
    int dbToPosition(float level, int length) const;
    // The level at a per-mille position.
    float positionToDb(int position) const;
    // The mark a level stands at where the labels number the marks (the
    // British scales): between the numbered breakpoints around it, in dB as the
    // bar runs; beyond the outer ones along their segments. NaN with fewer
    // than two numbered breakpoints.
    float markOfLevel(float level) const;
    // The signal processors' table, (getCount() + 5) * 2 words, kept by the
    // scale.
    const int32_t *getDspTable() const;
    int getDspTableSize() const { return (getCount() + 5) * 2; }
    bool isNotBritish2aScale() const;

    int getCount() const { return int(m_segments.size()); }
    const std::vector<ScaleSegment> &getSegments() const { return m_segments; }
    // Level in hundredths of a dB and position in per mille, both truncated.
    const std::array<int32_t, 2> &getPair(int index) const { return m_pairs[index]; }

    const QString &getName() const { return m_name; }
    const QString &getScaleName() const { return m_scaleName; }
    const QString &getShortName() const { return m_shortName; }
    float getReferenceLevel() const { return m_referenceLevel; }
    float getFsDbu() const { return m_fsDbu; }
    float getBarReferenz() const { return m_barReferenz; }
    float getAnalogOffset() const { return m_analogOffset; }
    float getNumThreshold() const { return m_numThreshold; }
    float getNumDisplayThresholdLow() const { return m_numDisplayThresholdLow; }
    float getNumDisplayThresholdHigh() const { return m_numDisplayThresholdHigh; }
    // Whether the file gives the top of the numeric range.
    bool isNumDisplayThresholdHighGiven() const { return m_numDisplayThresholdHighGiven; }
    float getNumReferenz() const { return m_numReferenz; }
    float getNumReferenzOffset() const { return m_numReferenzOffset; }
    bool isCorrectForReference() const { return m_correctForReference; }
    bool isUseLead() const { return m_useLead; }
    bool isSpl() const { return m_spl; }
    bool isPhSampleFb() const { return m_phSampleFb; }
    bool isAllowPresetHeadroomChange() const { return m_allowPresetHeadroomChange; }
    bool isHeadroomBarCalcUseScaleRef() const { return m_headroomBarCalcUseScaleRef; }
    bool isHeadroomBarCalcUseVariOnPresetHeadroom() const
    {
        return m_headroomBarCalcUseVariOnPresetHeadroom;
    }
    bool isHeadroomNumCalcUseVariOnPresetHeadroom() const
    {
        return m_headroomNumCalcUseVariOnPresetHeadroom;
    }
    bool isIntegrationCorrection() const { return m_integrationCorrection; }
    bool isTruePeak() const { return m_truePeak; }
    bool isDisplayHeadroomAtHeadroomValue() const { return m_displayHeadroomAtHeadroomValue; }
    bool isNumBritishIIa() const { return m_numBritishIIa; }
    float getHeadroom() const { return m_headroom; }
    int getOrder() const { return m_order; }
    float getAGain() const { return m_aGain; }
    float getDGain() const { return m_dGain; }
    float getSplGain() const { return m_splGain; }
    float getSplRef() const { return m_splRef; }
    bool isSplRefGiven() const { return m_splRefGiven; }
    float getBlitsCorrection() const { return m_blitsCorrection; }
    float getFallbackUpperLevel() const { return m_fallbackUpperLevel; }
    float getFallbackLowerLevel() const { return m_fallbackLowerLevel; }
    int getFallbackUpperWord() const { return m_fallbackUpperWord; }
    int getFallbackLowerWord() const { return m_fallbackLowerWord; }
    int getFallbackTime() const { return m_fallbackTime; }
    int getFallbackStep() const { return m_fallbackStep; }
    const std::array<int32_t, 8> &getDspHeader() const { return m_dspHeader; }
    float getFullScaleLevel() const { return m_fullScaleLevel; }
    int getDomain() const { return m_domain; }
    const QStringList &getLoudness() const { return m_loudness; }
    const std::vector<int> &getIntegrationTimes() const { return m_integrationTimes; }
    int getDefaultIntegrationTime() const { return m_defaultIntegrationTime; }
    bool isDebug() const { return m_debug; }
    bool isFineScale() const { return m_fineScale; }
    bool isCorrectionScaling() const { return m_correctionScaling; }
    const QString &getUnit() const { return m_unit; }
    bool isScaleAbsolute() const { return m_scaleAbsolute; }

private:
    struct KeywordRule;
    static const KeywordRule keywordRules[];

    void setName(const QString &fileName);
    void parseLine(char *line);
    void parseKeyword(const char *text);
    void parseBreakpoint(const char *text);
    void parseFallback(const QByteArray &argument);
    void parseIntegrationTimeList(const QByteArray &argument);
    void complete();
    void computeDspWords();
    void computeFallback();
    void collectMarks();

    // A breakpoint whose label is a number: its level and that number.
    struct NumberedMark
    {
        float level;
        float number;
    };

    std::vector<ScaleSegment> m_segments;
    std::vector<NumberedMark> m_marks;
    std::vector<std::array<int32_t, 2>> m_pairs;
    QString m_name;
    QString m_scaleName;
    QString m_shortName;
    float m_referenceLevel = 0.0f;
    float m_fsDbu = 0.0f;
    float m_barReferenz = 0.0f;
    float m_analogOffset = 0.0f;
    float m_numThreshold = 0.0f;
    float m_numDisplayThresholdLow = 0.0f;
    float m_numDisplayThresholdHigh = 0.0f;
    bool m_numDisplayThresholdHighGiven = false;
    float m_numReferenz = 0.0f;
    float m_numReferenzOffset = 0.0f;
    bool m_correctForReference = false;
    bool m_useLead = false;
    bool m_spl = false;
    bool m_phSampleFb = false;
    bool m_allowPresetHeadroomChange = false;
    bool m_headroomBarCalcUseScaleRef = false;
    bool m_headroomBarCalcUseVariOnPresetHeadroom = false;
    bool m_headroomNumCalcUseVariOnPresetHeadroom = false;
    bool m_integrationCorrection = false;
    bool m_truePeak = false;
    bool m_displayHeadroomAtHeadroomValue = false;
    bool m_numBritishIIa = false;
    float m_headroom = 0.0f;
    int m_order = 999;
    float m_aGain = 0.0f;
    float m_dGain = 0.0f;
    float m_splGain = 0.0f;
    float m_splRef = 0.0f;
    bool m_splRefGiven = false;
    float m_blitsCorrection = 0.0f;
    float m_fallbackUpperLevel = 0.0f;
    float m_fallbackLowerLevel = 0.0f;
    int m_fallbackUpperWord = -1;
    int m_fallbackLowerWord = -1;
    int m_fallbackTime = 1;
    int m_fallbackStep = 0;
    std::array<int32_t, 8> m_dspHeader = {1048576, 1048576, 511, 0, 1600, 0, 0, 0};
    float m_fullScaleLevel = 24.0f;
    mutable std::unique_ptr<int32_t[]> m_dspTable;
    int m_domain = MeterScaleDomainDigital;
    QStringList m_loudness;
    std::vector<int> m_integrationTimes{IntegrationTime10, IntegrationTime20, IntegrationTime1,
                                        IntegrationTime01, IntegrationTimeSample};
    int m_defaultIntegrationTime = IntegrationTime10;
    bool m_debug = false;
    bool m_fineScale = true;
    bool m_correctionScaling = false;
    QString m_unit = QStringLiteral("dB");
    bool m_scaleAbsolute = false;
};

#endif // CONFIG_METERSCALE_H
