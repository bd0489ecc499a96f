/*
 * Implements the programme meter: a bar meter of one audio group with a PPM block and a loudness
 * block, their settings and saving, the choices the menus offer, the read-outs of the processors'
 * values, the words the processors are set up with, and the geometry of the bar blocks.
 * configByGroup builds fresh PPM and loudness configs for the group. A processor set-up begins
 * with startDspConfig, which drops every link to the old processor; setupDsp then fixes the scale,
 * hands the meter to the DSP controller and derives the numeric limits. The set and add methods
 * record the processor, its output lists, the correlator index and the sum/difference gain block,
 * which the getters read. Bad indices and absent links read as 0, or as a single blank for texts.
 */
#include "instrument/programmeterinstrument.h"

#include "config/loudnesstype/loudnesstype.h"
#include "config/meterscale.h"
#include "datamodel/configxmlnode.h"
#include "datamodel/enumitems.h"
#include "dsp/dspcontroller.h"
#include "dsp/dspoutputdata.h"
#include "dsp/ppmdsp.h"
#include "hardware/board/boardcontroller.h"
#include "instrument/instrumentgroupqueries.h"
#include "instrument/loudnessbarconfig.h"
#include "instrument/meterscalelookup.h"
#include "instrument/ppmbarconfig.h"
#include "utility/dspvalueformat.h"

#include <QCoreApplication>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Rows of the processors' frames read here.
const int ppmSumDiffBarRow = 3;
const int ppmSumDiffNumericRow = 4;
const int ppmCorrelatorRow = 6;
const int splOverRow = 5;
const int splTruePeakOverRow = 6;

// Level words in Q23 (8388607 = full scale) and gain words in Q20.
const float q23Scale = 8388607.0f;
// Half of full scale, what q23(0.5) gives; setupBallistik uses it as the third word of every
// true-peak scale.
const int halfScale = 4194303;
// 1.0 in Q20 (2^20), the loudness first word at unity gain.
const int unityQ20 = 1048576;
const int plus9dbQ20 = 2955288;
const int minus6dbQ20 = 525532;

// A numeric read-out limit in tenths of a dB that no level reaches.
const int noNumericLimit = 9999;

// 10^(x / 20) in double precision.
double p10(float x)
{
    // Example: p10(-6) is about 0.501 and p10(20) is exactly 10.
    return std::pow(10.0, double(x) / 20.0);
}

// A float into an int, saturating: scale files and presets can ask for
// levels no word can hold.
int saturatingInt(float value)
{
    // NaN reads as 0 instead of an undefined conversion.
    if (std::isnan(value))
        return 0;
    // The largest float below 2^31 (2^31 - 128); anything at or above it would overflow int, so it
    // saturates.
    if (value >= 2147483520.0f)
        return INT_MAX;
    if (value <= -2147483648.0f)
        return INT_MIN;
    // Inside the range the value is truncated toward zero, so 3.9 gives 3 and -3.9 gives -3.
    return int(value);
}

// v rounded to single precision, times 8388607 in single precision,
// truncated.
int q23(double v)
{
    // Example: q23(0.5) is 0.5f * 8388607 = 4194303.5, truncated to 4194303.
    return saturatingInt(float(v) * q23Scale);
}

int tenthsOf(float db)
{
    // Example: -50.5 dB becomes -505 tenths.
    return saturatingInt(db * 10.0f);
}

bool outputIndexValid(const QList<OutputData *> &list, int index)
{
    return index >= 0 && index < list.size();
}

DspOutputData *dspOutput(const QList<OutputData *> &list, int index)
{
    // The entry is null when the index is out of range or when it is not a DspOutputData.
    return outputIndexValid(list, index) ? dynamic_cast<DspOutputData *>(list.at(index)) : nullptr;
}

int processorNumber(const QList<OutputData *> &list)
{
    // Only the first entry is asked, so every output in a list is taken to come from one
    // processor.
    DspOutputData *output = dspOutput(list, 0);
    if (!output || !output->processor())
        return -1;
    // Chip and core fold into one number, two cores per chip: chip 1, core 1 gives 3. -1 stands
    // for no processor.
    return output->processor()->chip() * 2 + output->processor()->core();
}

int processorIndex(const QList<OutputData *> &list, int index)
{
    DspOutputData *output = dspOutput(list, index);
    return output ? output->index() : -1;
}

// The text, or a single blank for an empty one.
const char *shown(char *buffer)
{
    // Writes " " and its terminator, so the buffer must hold at least two bytes; the view never
    // gets an empty string.
    if (buffer[0] == '\0')
        std::snprintf(buffer, 2, " ");
    return buffer;
}

InstrumentGroup *baseGroup(AudioGroup *group)
{
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    // Null without group queries or a group; the result becomes the BarInstrument base's group.
    return queries && group ? queries->asInstrumentGroup(group) : nullptr;
}

} // namespace

ProgramMeterInstrument::ProgramMeterInstrument(AudioGroup *group)
    : BarInstrument(baseGroup(group)),
      m_audioGroup(group)
{
    // The attributes are registered first, since configByGroup below writes the track layout and
    // both bar configs.
    BarStyle.init(this, "BarStyle", QT_TRANSLATE_NOOP("Settings", "Bar Arrangement"), enumItems<::BarStyle>(),
                  BarStyleDual);
    TrackLayout.init(this, "TrackLayout", QT_TRANSLATE_NOOP("Settings", "Track Layout"));
    TrackLayout.setObject(defaultTrackLayout());
    NumericType.init(this, "NumericType", QT_TRANSLATE_NOOP("Settings", "Numeric"), enumItems<::NumericType>(),
                     NumericTypePpm);
    IndicatorType.init(this, "IndicatorType", QT_TRANSLATE_NOOP("Settings", "Indicator Type"),
                       enumItems<::IndicatorType>(),
                       IndicatorTypeOver);
    PpmBarConfig.init(this, "PpmBarConfig", QT_TRANSLATE_NOOP("Settings", "Ppm Bar Config"));
    PpmBarConfig.setObject(new ::PpmBarConfig(group));
    LoudnessBarConfig.init(this, "LoudnessBarConfig", QT_TRANSLATE_NOOP("Settings", "Loudness Bar Config"));
    LoudnessBarConfig.setObject(new ::LoudnessBarConfig(group));
    // The spot correlator starts on for a stereo group and off for any other.
    SpotCorrelatorEnabled.init(this, "SpotCorrelatorEnabled", QT_TRANSLATE_NOOP("Settings", "Spot Correlator"),
                               isStereoGroup());
    AnalogTruepeakOver.init(this, "AnalogTruepeakOver", QT_TRANSLATE_NOOP("Settings", "Analog TP Over"), false);
    VuLead.init(this, "VuLead", QT_TRANSLATE_NOOP("Settings", "Lead"), 0, 0, 10, 0, "dB");
    SumDiffMode.init(this, "SumDiffMode", QT_TRANSLATE_NOOP("Settings", "S-Mode"), enumItems<::SumDiffMode>(),
                     SumDiffMode3);
    // Replaces the two configs set just above with fresh ones adapted to the group and may choose
    // the group's first track layout.
    configByGroup(group);
    // The keys are made last; their callbacks are hooked up elsewhere through initActionCallbacks.
    m_gainAction = std::make_shared<Action>(this, "Gain", QT_TRANSLATE_NOOP("Settings", "Gain"));
    m_memoryAction = std::make_shared<Action>(this, "Memory", QT_TRANSLATE_NOOP("Settings", "Memory"));
    m_resetMemoryAction = std::make_shared<Action>(this, "ResetMemory", QT_TRANSLATE_NOOP("Settings", "Reset\nMemory"));
    m_resetPeakholdAction = std::make_shared<Action>(this, "ResetPeakhold",
                                                     QT_TRANSLATE_NOOP("Settings", "Reset\nPeakhold"));
}

ProgramMeterInstrument::~ProgramMeterInstrument()
{
    // The views read the meter's getters and settings while they go.
    removeViews();
}

::TrackLayout *ProgramMeterInstrument::defaultTrackLayout()
{
    // One layout shared by every programme meter, so getTrackLayout never returns null.
    static ::TrackLayout layout;
    return &layout;
}

bool ProgramMeterInstrument::isAllowed(const AudioGroup *, const LoudnessType *)
{
    // The programme meter is offered for every group and loudness type.
    return true;
}

// Settings and persistence ------------------------------------------------

void ProgramMeterInstrument::save(ConfigXmlNode *element)
{
    // The base save writes the registered attributes; the layout's name is then added as a plain
    // value, which load looks for by name.
    Instrument::save(element);
    element->addValue("TrackLayout", getTrackLayout()->name.getValue());
}

void ProgramMeterInstrument::load(ConfigXmlNode *element)
{
    Instrument::load(element);
    // The registered layout attribute writes an empty "TrackLayout" element
    // before the one that holds the name, and a file read back gives that
    // empty element an empty text: take the first one whose text is not
    // empty (none: the default layout).
    QString name;
    for (const ConfigXmlNode *child : element->children) {
        if (!child->isText && child->content == QLatin1String("TrackLayout")
            && child->children.size() == 1 && child->children.front()->isText
            && !child->children.front()->content.isEmpty()) {
            name = child->children.front()->content;
            break;
        }
    }
    // setTrackLayout takes the default layout in place of a null result.
    setTrackLayout(::TrackLayout::getByName(name));
}

QString ProgramMeterInstrument::getLabel() const
{
    return QCoreApplication::translate("ProgramMeterInstrument", "PPM");
}

Widget *ProgramMeterInstrument::createView(int x, int y, int width, int height)
{
    return makeView(x, y, width, height);
}

MenuScreen *ProgramMeterInstrument::createMenu()
{
    return makeMenu();
}

QString ProgramMeterInstrument::getClassName() const
{
    return QStringLiteral("ProgramMeterInstrument");
}

void ProgramMeterInstrument::saveReadings(ConfigXmlNode *element)
{
    // Writes ClassName/PeakNumeric and ClassName/LoudNumeric, each holding one Level per channel
    // with the text as displayed, " " for an empty read-out. With no group queries or no group the
    // two lists stay empty.
    ConfigXmlNode *readings = element->addChild(getClassName());
    ConfigXmlNode *peak = readings->addChild("PeakNumeric");
    ConfigXmlNode *loudness = readings->addChild("LoudNumeric");
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    const int channels = queries && m_audioGroup ? queries->getChannelCount(m_audioGroup) : 0;
    for (int channel = 0; channel < channels; ++channel) {
        peak->addValue("Level", QString::fromLatin1(getPpmBalNumDisplayValue(channel)));
        loudness->addValue("Level", QString::fromLatin1(getSplNumDisplayValue(channel)));
    }
}

std::vector<ActionPtr> ProgramMeterInstrument::getAllActions()
{
    // The Gain key's active flag is the negation of isGainPossible, refreshed on every call.
    m_gainAction->m_active = !isGainPossible();
    std::vector<ActionPtr> actions = {m_gainAction, m_memoryAction, m_resetMemoryAction};
    const ::BarConfig *loudness = LoudnessBarConfig.getObject();
    // Reset Peakhold is offered only if the PPM block or the loudness block holds peaks, that is,
    // has a fallback time other than Off.
    if (getPpmBarConfig()->PeakholdFallbackTime.getValue() != PeakholdFallbackTimeOff
        || (loudness && loudness->PeakholdFallbackTime.getValue() != PeakholdFallbackTimeOff))
        actions.push_back(m_resetPeakholdAction);
    return actions;
}

::LoudnessBarConfig *ProgramMeterInstrument::getLoudnessBarConfig() const
{
    // Relies on the attribute holding a LoudnessBarConfig, the only type the constructor and
    // configByGroup store there.
    return static_cast<::LoudnessBarConfig *>(LoudnessBarConfig.getObject());
}

DataAttribute<::BarConfig> *ProgramMeterInstrument::getLoudnessBarConfigAttribute()
{
    return &LoudnessBarConfig;
}

bool ProgramMeterInstrument::isVu() const
{
    // A scale counts as VU when its name starts with "vu" in any letter case.
    return getPpmBarConfig()->Scale.getValue().toLower().startsWith(QLatin1String("vu"));
}

bool ProgramMeterInstrument::isMovingCoil() const
{
    // The needle meter answers true; this bar meter does not.
    return false;
}

::TrackLayout *ProgramMeterInstrument::getTrackLayout() const
{
    ::TrackLayout *layout = TrackLayout.getObject();
    return layout ? layout : defaultTrackLayout();
}

void ProgramMeterInstrument::setTrackLayout(::TrackLayout *layout)
{
    // Null stands for the default layout, so the attribute never holds null.
    TrackLayout.setObject(layout ? layout : defaultTrackLayout());
}

void ProgramMeterInstrument::configByGroup(AudioGroup *group)
{
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    if (queries && group) {
        // The first layout the group offers is taken; with none, the current layout stays.
        const std::vector<::TrackLayout *> layouts = queries->getPossibleTrackLayouts(group);
        if (!layouts.empty())
            setTrackLayout(layouts.front());
    }
    // Each call builds new configs and adapts them, so earlier PPM and loudness settings are
    // replaced rather than merged.
    auto *ppm = new ::PpmBarConfig(group);
    PpmBarConfig.setObject(ppm);
    ppm->configByGroup(group);
    auto *loudness = new ::LoudnessBarConfig(group);
    LoudnessBarConfig.setObject(loudness);
    loudness->configByGroup(group);
    const MeterScale *scale = findMeterScale(ppm->Scale.getValue());
    // For an analog instrument on a scale that corrects for the reference, the headroom becomes -9
    // dB with a range of -20 to -5 dB, overriding the 0 dB the PPM config chose for an analog
    // group.
    if (!isDigitalGroup() && scale->isCorrectForReference()) {
        ppm->Headroom.value = -9;
        ppm->Headroom.minimum = -20;
        ppm->Headroom.maximum = -5;
    }
}

// Offers ----------------------------------------------------------------

std::vector<int> ProgramMeterInstrument::getPossibleBarStyles(ProgramMeterInstrument *instrument)
{
    // A classic bar design offers only the two split styles.
    if (instrument->BarDesign.getValue() == BarDesignClassic)
        return {BarStyleTwoBlocksHorizontal, BarStyleTwoBlocksVertical};
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    const bool spl = queries && instrument->m_audioGroup
                     && queries->isSplLoudnessType(instrument->m_audioGroup);
    std::vector<int> styles;
    for (const auto &item : enumItems<::BarStyle>()) {
        // The PPM-only style needs a group with an SPL loudness type; the others keep registry
        // order.
        if (item->getValue() != BarStylePpmBar || spl)
            styles.push_back(item->getValue());
    }
    return styles;
}

std::vector<int> ProgramMeterInstrument::getPossibleNumericTypes()
{
    std::vector<int> types;
    for (const auto &item : enumItems<::NumericType>())
        types.push_back(item->getValue());
    return types;
}

EnumItemList<::IntegrationTime>
ProgramMeterInstrument::getPossibleIntegrationTimes(ProgramMeterInstrument *instrument)
{
    const EnumItemList<::IntegrationTime> &all = enumItems<::IntegrationTime>();
    EnumItemList<::IntegrationTime> collected;
    // Nothing is offered until the IntegrationTime items are registered; this also keeps
    // all.front() below valid.
    if (all.empty())
        return collected;
    const MeterScale *scale = findMeterScale(instrument->getPpmBarConfig()->Scale.getValue());
    const bool digital = instrument->isDigitalGroup();
    for (int value : scale->getIntegrationTimes()) {
        auto found = std::find_if(all.begin(), all.end(),
                                  [value](const auto &item) { return int(item->getValue()) == value; });
        // A value of the scale that matches no registered item falls back to the first registered
        // item.
        const auto &item = found != all.end() ? *found : all.front();
        // The sample integration time is offered only on a digital instrument.
        if (digital || item->getValue() != IntegrationTimeSample)
            collected.push_back(item);
    }
    EnumItemList<::IntegrationTime> ordered;
    // The result follows registry order, not the scale's order; a value the scale lists twice
    // appears twice.
    for (const auto &global : all) {
        for (const auto &item : collected) {
            if (item->getValue() == global->getValue())
                ordered.push_back(item);
        }
    }
    return ordered;
}

bool ProgramMeterInstrument::isGainPossible()
{
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    if (!queries)
        return true;
    // Gain is refused as soon as any preset instrument is measuring; without group queries it is
    // allowed.
    for (Instrument *instrument : queries->getPresetInstruments()) {
        if (instrument->isMeasuring())
            return false;
    }
    return true;
}

// Values ----------------------------------------------------------------

int ProgramMeterInstrument::getPpmBal(int index) const
{
    // The output at index i is the i-th one added since the last startDspConfig; anything else
    // reads as 0.
    return outputIndexValid(m_ppmOutputData, index) ? m_ppmOutputData.at(index)->getData() : 0;
}

int ProgramMeterInstrument::getPpmBalNum(int index) const
{
    return outputIndexValid(m_ppmOutputData, index) ? m_ppmOutputData.at(index)->getDataNum() : 0;
}

int ProgramMeterInstrument::getSpl(int index) const
{
    return outputIndexValid(m_loudnessOutputData, index) ? m_loudnessOutputData.at(index)->getData()
                                                         : 0;
}

int ProgramMeterInstrument::getSplNum(int index) const
{
    return outputIndexValid(m_loudnessOutputData, index)
               ? m_loudnessOutputData.at(index)->getDataNum()
               : 0;
}

int ProgramMeterInstrument::getSumDiff(int index) const
{
    // Only indices 0 and 1 exist, read from the columns starting at m_sumDiffChannel: with a first
    // channel of 4 they read columns 4 and 5.
    if ((index != 0 && index != 1) || !m_ppmDsp)
        return 0;
    return m_ppmDsp->getData(ppmSumDiffBarRow, m_sumDiffChannel + index);
}

int ProgramMeterInstrument::getSumDiffNum(int index) const
{
    if ((index != 0 && index != 1) || !m_ppmDsp)
        return 0;
    return m_ppmDsp->getData(ppmSumDiffNumericRow, m_sumDiffChannel + index);
}

int ProgramMeterInstrument::getSpotCorrelatorValue() const
{
    // The correlator index is 0 after startDspConfig until setCorrelatorIndex moves it.
    return m_ppmDsp ? m_ppmDsp->getData(ppmCorrelatorRow, m_correlatorIndex) : 0;
}

int ProgramMeterInstrument::getPpmDspNumber() const
{
    return processorNumber(m_ppmOutputData);
}

int ProgramMeterInstrument::getSplDspNumber() const
{
    return processorNumber(m_loudnessOutputData);
}

int ProgramMeterInstrument::getPpmDspIndex(int index) const
{
    return processorIndex(m_ppmOutputData, index);
}

int ProgramMeterInstrument::getSplDspIndex(int index) const
{
    return processorIndex(m_loudnessOutputData, index);
}

const char *ProgramMeterInstrument::ppmText(int word, char *buffer, size_t size)
{
    // Clearing first means a format that writes nothing still ends up as a single blank.
    buffer[0] = '\0';
    // While the gain key is active the numeric read-out is blank, since its levels would be off by
    // the added gain.
    if (m_gainOn)
        return shown(buffer);
    if (m_ppmScale && m_ppmScale->isNumBritishIIa())
        markText(word, buffer, size);
    else
        formatDspWordDb(word, buffer, size, 0, m_ppmNumericMin, m_ppmNumericMax);
    return shown(buffer);
}

// The British scales count in marks: the mark the level stands at, where the
// scale's numbered breakpoints put them (the read-out's range counts in dB
// from the reference mark).
void ProgramMeterInstrument::markText(int word, char *buffer, size_t size) const
{
    int tenths;
    // A word that converts to no level leaves the buffer empty, which the caller shows as a blank.
    if (!dspWordToTenths(word, &tenths))
        return;
    const auto writeMark = [this](int level, char *text, size_t textSize) {
        // The read-out's tenths count from the reference mark, so the scale's reference level is
        // added back before asking which mark that level stands at; 4.0 dB above reference is
        // looked up at reference plus 4.
        const float mark = m_ppmScale->markOfLevel(float(level) / 10.0f + m_ppmScale->getReferenceLevel());
        // Also rejects NaN, since every comparison with NaN is false; no text is written for such
        // a mark.
        if (!(mark >= 0.0f))
            return false;
        std::snprintf(text, textSize, "%2.1f", double(mark));
        return true;
    };
    formatReadOut(tenths, m_ppmNumericMin, m_ppmNumericMax, buffer, size, writeMark);
}

const char *ProgramMeterInstrument::getPpmBalNumDisplayValue(int index)
{
    // Clears the first character and returns it as " ".
    if (!outputIndexValid(m_ppmOutputData, index))
        return shown(&(m_ppmText[0] = '\0'));
    return ppmText(getPpmBalNum(index), m_ppmText, sizeof m_ppmText);
}

const char *ProgramMeterInstrument::getSumDiffNumDisplayValue(int index)
{
    if ((index != 0 && index != 1) || !m_ppmDsp)
        return shown(&(m_sumDiffText[0] = '\0'));
    return ppmText(getSumDiffNum(index), m_sumDiffText, sizeof m_sumDiffText);
}

const char *ProgramMeterInstrument::getSplNumDisplayValue(int index)
{
    m_splText[0] = '\0';
    const LoudnessType *type = loudnessType();
    // The loudness text stays blank without a loudness type or for an index outside the output
    // list; otherwise the type's numeric offset shifts the dB value.
    if (type && outputIndexValid(m_loudnessOutputData, index))
        formatDspWordDb(getSplNum(index), m_splText, sizeof m_splText, type->getNumericOffset(),
                        m_loudnessNumericMin, m_loudnessNumericMax);
    return shown(m_splText);
}

int ProgramMeterInstrument::loudnessRow(int index, int row) const
{
    DspOutputData *output = dspOutput(m_loudnessOutputData, index);
    // 0 for an index with no processor output.
    return output ? output->getData(row) : 0;
}

bool ProgramMeterInstrument::isOver(int index)
{
    if (!outputIndexValid(m_loudnessOutputData, index))
        return false;
    // A digital instrument reads the true-peak over row on a true-peak scale and the plain over
    // row otherwise.
    if (isDigitalGroup())
        return loudnessRow(index, isTruepeak() ? splTruePeakOverRow : splOverRow) != 0;
    // An analog instrument reports over only with the Analog TP Over setting on, and then only
    // from the true-peak row.
    return AnalogTruepeakOver.value && loudnessRow(index, splTruePeakOverRow) != 0;
}

bool ProgramMeterInstrument::isTruepeak() const
{
    return findMeterScale(getPpmBarConfig()->Scale.getValue())->isTruePeak();
}

float ProgramMeterInstrument::getPpmScaleOffset()
{
    const MeterScale *named = findMeterScale(getPpmBarConfig()->Scale.getValue());
    // The scale fixed at the last setupDsp wins over the one named in the settings, so the offset
    // matches what the processor runs.
    const MeterScale *current = m_ppmScale ? m_ppmScale : named;
    const bool flag = isDigitalGroup() ? current->isDisplayHeadroomAtHeadroomValue()
                                       : current->isCorrectForReference();
    // Either the configured headroom or, when the flag is false, the headroom of the scale named
    // in the settings.
    return flag ? float(getPpmBarConfig()->Headroom.value) : named->getHeadroom();
}

void ProgramMeterInstrument::setGain(bool on)
{
    const MeterScale *scale = m_ppmScale ? m_ppmScale
                                         : findMeterScale(getPpmBarConfig()->Scale.getValue());
    // The digital gain goes to the processor and its output list; without a processor only the
    // analog side and the flag change.
    if (m_ppmDsp)
        m_ppmDsp->setGain(on, scale->getDGain(), m_ppmOutputData);
    // The analog input gain is switched only for an analog instrument whose scale has a non-zero
    // analog gain.
    if (!isDigitalGroup() && scale->getAGain() != 0.0f)
        boardControllerInstance.setAnalogInputGain(on);
    // Set last; ppmText reads it to blank the read-outs.
    m_gainOn = on;
}

// Signal-processor set-up -------------------------------------------------

DspAudioGroup *ProgramMeterInstrument::dspAudioGroup() const
{
    return getDspAudioGroup();
}

QString ProgramMeterInstrument::scaleName() const
{
    return getPpmBarConfig()->Scale.getValue();
}

int ProgramMeterInstrument::integrationTime() const
{
    return int(getPpmBarConfig()->IntegrationTime.getValue());
}

int ProgramMeterInstrument::dcFilter() const
{
    return int(getPpmBarConfig()->DcFilter.getValue());
}

bool ProgramMeterInstrument::spotCorrelatorEnabled() const
{
    return SpotCorrelatorEnabled.value;
}

void ProgramMeterInstrument::startDspConfig()
{
    // The lists are refilled by the next set-up; until then every indexed getter reads 0.
    clearPpmBalOutputData();
    clearSplOutputData();
    m_ppmDsp = nullptr;
    m_correlatorIndex = 0;
    // The mix group lives in the processor of the previous configuration,
    // which the controller frees: no gain may be written there any more.
    m_sumDiffGains = nullptr;
    m_sumDiffChannel = 0;
}

void ProgramMeterInstrument::setupDsp()
{
    // The scale is fixed at each set-up; ppmText, markText, setGain and getPpmScaleOffset use it
    // from here on.
    m_ppmScale = findMeterScale(getPpmBarConfig()->Scale.getValue());
    dspControllerInstance().setupProgramMeter(this);
    // The lowest level the read-out shows, in tenths: a threshold of -50 dB gives -500.
    m_ppmNumericMin = tenthsOf(m_ppmScale->getNumThreshold());
    // The read-out ends at the top of the scale's numeric range, as the
    // loudness read-outs do; a scale that gives no top keeps counting.
    m_ppmNumericMax = m_ppmScale->isNumDisplayThresholdHighGiven()
                          ? tenthsOf(m_ppmScale->getNumDisplayThresholdHigh())
                          : noNumericLimit;
    // Without a loudness type the loudness limits keep their earlier values.
    if (const LoudnessType *type = loudnessType())
        type->getMinMaxSplDisplayValues(m_loudnessNumericMin, m_loudnessNumericMax);
}

void ProgramMeterInstrument::setPpmDsp(PpmDsp *dsp)
{
    m_ppmDsp = dsp;
}

void ProgramMeterInstrument::setCorrelatorIndex(int index)
{
    m_correlatorIndex = index;
}

void ProgramMeterInstrument::setSumDiffGroup(int *group, int firstChannel)
{
    // updateSumDiffGains writes elements 2 and 3 of this block; it stays null until a set-up
    // provides it.
    m_sumDiffGains = group;
    m_sumDiffChannel = firstChannel;
}

void ProgramMeterInstrument::addPpmBalOutputData(OutputData *output)
{
    // Append order is index order for getPpmBal, getPpmBalNum and the DSP index getters.
    m_ppmOutputData.append(output);
}

int ProgramMeterInstrument::barStyle() const
{
    return BarStyle.getValue();
}

void ProgramMeterInstrument::addSplOutputData(OutputData *output)
{
    m_loudnessOutputData.append(output);
}

void ProgramMeterInstrument::clearPpmBalOutputData()
{
    m_ppmOutputData.clear();
}

void ProgramMeterInstrument::clearSplOutputData()
{
    m_loudnessOutputData.clear();
}

// Fills three Q23 words for one channel from the PPM scale, its integration time's ballistics, the
// headroom and the VU lead. A digital instrument uses the scale's reference and headroom rules; an
// analog one uses the channel's calibration instead.
void ProgramMeterInstrument::setupBallistik(int channel, int *words)
{
    const ::BarConfig *ppm = getPpmBarConfig();
    const MeterScale *s = findMeterScale(ppm->Scale.getValue());
    const PpmDsp::Ballistics e = PpmDsp::getPpmBalData(int(ppm->IntegrationTime.getValue()));
    const float h = float(ppm->Headroom.value);
    const float lead = float(VuLead.value);
    if (isDigitalGroup()) {
        const float d = s->isIntegrationCorrection() ? e.digitalCorrection : 0.0f;
        // Example: without integration correction d is 0, so the word is q23(0.125) = 1048575.
        words[0] = q23(p10(d) * 0.125);
        const bool scaleRef = s->isHeadroomBarCalcUseScaleRef();
        const float a = scaleRef ? s->getReferenceLevel() : 0.0f;
        const float c = scaleRef && s->isHeadroomBarCalcUseVariOnPresetHeadroom()
                            ? s->getBarReferenz() - h
                            : 0.0f;
        // With lead the level is the reference minus 9 dB minus the headroom plus the lead;
        // otherwise the reference plus the preset-headroom correction c.
        const float x = s->isUseLead() ? a - 9.0f - h + lead : a + c;
        words[1] = q23(p10(x) * 0.125);
        const bool numVari = s->isHeadroomNumCalcUseVariOnPresetHeadroom();
        const float n = numVari ? 0.0f : s->getNumReferenz();
        const float b = numVari ? h : 0.0f;
        // Example without lead, with the headroom on a preset base: h = -9, a numeric reference
        // offset of 0 and b = h give y = -9, so the word is about 0.355 of full scale.
        const float y = s->isUseLead() ? n + h + 9.0f - s->getNumReferenzOffset() - lead
                                       : b + n - s->getNumReferenzOffset();
        // A true-peak scale always gets the half-scale word, whatever the other settings.
        words[2] = s->isTruePeak() ? halfScale : q23(p10(y));
        return;
    }
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    // The calibration is in tenths of a dB; without group queries or a group it counts as 0.
    const int calibration = queries && m_audioGroup ? queries->getAnalogCalibration(m_audioGroup, channel)
                                                    : 0;
    // Example: a calibration of 0 and a scale that corrects for the reference with an NhkReference
    // of 18 give f = 6 + 24 - 18 = 12 dB.
    float f = 6.0f - float(calibration) / 10.0f;
    if (s->isCorrectForReference())
        f += 24.0f - float(ppm->NhkReference.value);
    if (s->isTruePeak()) {
        std::printf("\n Analog TRUE PEAK SKALA gewählt");
        std::fflush(stdout);
    }
    // The analog bar word compensates the integration time's analog correction and takes the lead
    // only on scales that use it.
    float g = 0.4f - e.analogCorrection;
    if (s->isUseLead())
        g += lead;
    words[0] = q23(p10(g) * 0.125);
    words[1] = q23(p10(f) * 0.125);
    // The numeric word takes the analog level f away from the scale's numeric reference offset, or
    // is half scale on a true-peak scale.
    words[2] = s->isTruePeak() ? halfScale : q23(p10(s->getNumReferenzOffset() - f));
}

// Sets the first loudness word in Q20. Cases that match none of the branches leave firstWord as
// the caller passed it.
void ProgramMeterInstrument::calculateSplBallistik(int &firstWord)
{
    const bool ppmBar = BarStyle.getValue() == BarStylePpmBar;
    if (!isDigitalGroup()) {
        // An analog instrument gets unity for the PPM-only style and the +9 dB word for every
        // other style.
        firstWord = ppmBar ? unityQ20 : plus9dbQ20;
        return;
    }
    if (!ppmBar)
        return;
    const MeterScale *s = findMeterScale(getPpmBarConfig()->Scale.getValue());
    if (s->isTruePeak()) {
        // Digital, PPM-only style on a true-peak scale: the -6 dB word.
        firstWord = minus6dbQ20;
    } else if (s->isHeadroomBarCalcUseScaleRef()) {
        const float r = s->isHeadroomBarCalcUseVariOnPresetHeadroom() ? s->getBarReferenz() : 0.0f;
        // With a bar reference of 0, or without preset-headroom variation, this is 10^0 times
        // 2^20, exactly unity.
        firstWord = saturatingInt(float(p10(r)) * float(unityQ20));
    }
}

void ProgramMeterInstrument::updateSumDiffGains()
{
    // No gain block before a set-up provides one, so nothing is written.
    if (!m_sumDiffGains)
        return;
    const float k = SumDiffMode.getValue() == SumDiffMode6 ? -0.3f : -0.15f;
    // Example: SumDiffMode6 gives 10^-0.3 * 1048576, truncated to 525532 (about -6 dB);
    // SumDiffMode3 gives 742335 (about -3 dB).
    const int m = int(std::pow(10.0, double(k)) * 1048576.0);
    m_sumDiffGains[2] = m;
    // With the S gain key on, element 3 becomes ten times unity, 10485760 or +20 dB; element 2
    // always keeps the mode gain.
    m_sumDiffGains[3] = m_sGain ? 10 * unityQ20 : m;
}

void ProgramMeterInstrument::applySumDiffGains()
{
    // The gains are written to the block first, then the processor's configuration is written so
    // it takes them up; without a processor only the block changes.
    updateSumDiffGains();
    if (m_ppmDsp)
        m_ppmDsp->writeConfig();
}

// Group answers -----------------------------------------------------------

LoudnessType *ProgramMeterInstrument::loudnessType() const
{
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    // Null without group queries or a group; the read-outs and layout treat that as no loudness
    // scale.
    return queries && m_audioGroup ? queries->getLoudnessType(m_audioGroup) : nullptr;
}

bool ProgramMeterInstrument::isStereoGroup() const
{
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    return queries && m_audioGroup && queries->isStereo(m_audioGroup);
}

bool ProgramMeterInstrument::isDigitalGroup() const
{
    return isDigital();
}

// Bar layout --------------------------------------------------------------

int ProgramMeterInstrument::barCount() const
{
    // The number of bar attributes of the PPM config, enabled or not; the loudness block is
    // indexed by the same positions.
    return int(getPpmBarConfig()->getBarAttributes().size());
}

bool ProgramMeterInstrument::ppmEnabled(int index) const
{
    const ::BarAttribute *bar = getPpmBarConfig()->barAttributeAt(index);
    return bar && bar->BargraphEnabled.value;
}

bool ProgramMeterInstrument::loudnessEnabled(int index) const
{
    const ::BarConfig *loudness = LoudnessBarConfig.getObject();
    const ::BarAttribute *bar = loudness ? loudness->barAttributeAt(index) : nullptr;
    return bar && bar->BargraphEnabled.value;
}

// The distance from the first to the last enabled bar, disabled bars between included: bars 1 and
// 4 enabled give 4; none enabled gives 0.
int ProgramMeterInstrument::getEnabledBarSpan() const
{
    int first = -1;
    int last = -1;
    for (int i = 0; i < barCount(); ++i) {
        if (ppmEnabled(i) || loudnessEnabled(i)) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

// True when the blocks are split in the direction the bars run, so each block keeps the bars'
// positions.
bool ProgramMeterInstrument::isSplitAlongBars() const
{
    const ::BarStyle style = BarStyle.getValue();
    const ::BarOrientation orientation = BarOrientation.getValue();
    return (style == BarStyleTwoBlocksHorizontal && orientation == BarOrientationHorizontal)
           || (style == BarStyleTwoBlocksVertical && orientation == BarOrientationVertical);
}

int ProgramMeterInstrument::getPpmBarCount() const
{
    int count = 0;
    for (int i = 0; i < barCount(); ++i) {
        // PPM-only and split styles count bars with PPM on; the combined styles draw one column
        // wherever either bar is on.
        switch (BarStyle.getValue()) {
        case BarStylePpmBar:
        case BarStyleTwoBlocksHorizontal:
        case BarStyleTwoBlocksVertical:
            count += ppmEnabled(i) ? 1 : 0;
            break;
        case BarStyleLoudBar2xSpot:
        case BarStyleLoudBar2xBar:
        case BarStyleDual:
            count += ppmEnabled(i) || loudnessEnabled(i) ? 1 : 0;
            break;
        }
    }
    // When split along the bars the block covers the whole enabled span, gaps included.
    return count != 0 && isSplitAlongBars() ? getEnabledBarSpan() : count;
}

int ProgramMeterInstrument::getLoudnessBarCount() const
{
    const ::BarStyle style = BarStyle.getValue();
    // Only the split styles have a separate loudness block; the combined styles draw loudness
    // inside the PPM columns, so they count 0 here.
    if (style != BarStyleTwoBlocksHorizontal && style != BarStyleTwoBlocksVertical)
        return 0;
    int count = 0;
    for (int i = 0; i < barCount(); ++i)
        count += loudnessEnabled(i) ? 1 : 0;
    return count != 0 && isSplitAlongBars() ? getEnabledBarSpan() : count;
}

bool ProgramMeterInstrument::isSpotCorrelatorShown()
{
    // Shown only for a stereo group with the setting on, more than one PPM column and a
    // non-classic design.
    return isStereoGroup() && SpotCorrelatorEnabled.value && getPpmBarCount() > 1
           && BarDesign.getValue() != BarDesignClassic;
}

void ProgramMeterInstrument::initBarInstrumentDimension(int x, int y, int width, int height)
{
    const int c = getPpmBarCount();
    const int l = getLoudnessBarCount();
    const int n = barCount();
    bool anyPpm = false;
    bool anyLoudness = false;
    for (int i = 0; i < n; ++i) {
        anyPpm = anyPpm || ppmEnabled(i);
        anyLoudness = anyLoudness || loudnessEnabled(i);
    }
    const MeterScale *ppmScale = findMeterScale(getPpmBarConfig()->Scale.getValue());
    const LoudnessType *type = loudnessType();
    const MeterScale *loudScale = type ? findMeterScale(type->ScaleName.getValue()) : nullptr;
    const int loudOffset = type ? type->getScaleLabelOffset() : 0;

    BarBlockLayout block = blockOver(x, y, width, height);
    block.design = BarDesign.getValue();
    // A classic stereo meter with more than one PPM column is drawn as a pair.
    block.classicPair = BarDesign.getValue() == BarDesignClassic && isStereoGroup() && c > 1;
    block.channelLabels = getPpmBarConfig()->getChannelLabels();
    block.numericType = NumericType.getValue();
    block.spotCorrelator = isSpotCorrelatorShown();

    const ::BarStyle style = BarStyle.getValue();
    switch (style) {
    case BarStylePpmBar:
        block.barCount = c;
        // No scale is drawn when no bar exists or none has PPM on.
        block.firstScale = n > 0 && anyPpm ? ppmScale : nullptr;
        m_barInstrumentDimension = makeBarBlock(block);
        return;
    case BarStyleLoudBar2xSpot:
    case BarStyleLoudBar2xBar:
    case BarStyleDual:
        break;
    case BarStyleTwoBlocksHorizontal:
    case BarStyleTwoBlocksVertical: {
        bool needed = false;
        // A block draws a scale only if some enabled bar belongs to a block that has bars.
        for (int i = 0; i < n; ++i)
            needed = needed || (ppmEnabled(i) && c != 0) || (loudnessEnabled(i) && l != 0);
        // With neither block having bars, no geometry is set and the previous one stays.
        if (c == 0 && l == 0)
            return;
        BarBlockLayout ppmBlock = block;
        ppmBlock.barCount = c;
        ppmBlock.firstScale = needed && c != 0 ? ppmScale : nullptr;
        BarBlockLayout loudBlock = block;
        loudBlock.barCount = l;
        loudBlock.firstScale = needed && l != 0 ? loudScale : nullptr;
        loudBlock.firstScaleLabelOffset = loudOffset;
        loudBlock.spotCorrelator = false;
        // With one block empty, the other gets the whole area.
        if (l == 0) {
            m_barInstrumentDimension = makeBarBlock(ppmBlock);
            return;
        }
        if (c == 0) {
            m_barInstrumentDimension = makeBarBlock(loudBlock);
            return;
        }
        const BarBlockGeometryFactory *factory = BarBlockGeometryFactory::instance();
        const int gap = factory ? factory->getTwoBlocksDistance() : 0;
        const bool horizontalBars = BarOrientation.getValue() == BarOrientationHorizontal;
        if (style == BarStyleTwoBlocksHorizontal) {
            // Side by side: horizontal bars split the width in halves; upright bars split it by
            // bar count. Example: width 210, gap 10, c = 3, l = 1 gives 150 and 50, and the
            // loudness block starts 160 pixels to the right.
            const int a = width - gap;
            ppmBlock.width = horizontalBars ? a / 2 : c * a / (c + l);
            loudBlock.width = horizontalBars ? a / 2 : l * a / (c + l);
            loudBlock.x = x + gap + ppmBlock.width;
        } else {
            const int a = height - gap;
            // Stacked: horizontal bars split the height by bar count, upright bars in halves.
            ppmBlock.height = horizontalBars ? c * a / (c + l) : a / 2;
            loudBlock.height = horizontalBars ? l * a / (c + l) : a / 2;
            loudBlock.y = y + gap + ppmBlock.height;
        }
        // Side-by-side blocks of horizontal bars each show only their own read-out; PPM/Loudness
        // splits into PPM on the left and Loudness on the right.
        if (style == BarStyleTwoBlocksHorizontal && horizontalBars) {
            const int numeric = NumericType.getValue();
            ppmBlock.numericType = numeric == NumericTypePpm || numeric == NumericTypePpmSpl
                                       ? NumericTypePpm
                                       : NumericTypeOff;
            loudBlock.numericType = numeric == NumericTypeSpl || numeric == NumericTypePpmSpl
                                        ? NumericTypeSpl
                                        : NumericTypeOff;
        }
        std::shared_ptr<BarBlockGeometry> first = makeBarBlock(ppmBlock);
        std::shared_ptr<BarBlockGeometry> second = makeBarBlock(loudBlock);
        // The blocks are built twice: the second pass limits both to the smaller label font and
        // bar width of the first pass, so they match.
        if (first && second) {
            // Both blocks draw their labels and bars alike.
            ppmBlock.labelFontLimit = loudBlock.labelFontLimit =
                std::min(first->getLabelFontPixelSize(), second->getLabelFontPixelSize());
            ppmBlock.maxBarWidth = loudBlock.maxBarWidth =
                std::min(first->getBarWidth(), second->getBarWidth());
            first = makeBarBlock(ppmBlock);
            second = makeBarBlock(loudBlock);
        }
        m_barInstrumentDimension = first;
        // The loudness geometry is set only here; other styles leave it as it was.
        m_loudnessBarInstrumentDimension = second;
        return;
    }
    default:
        // An unknown style is reported and laid out as the combined style below.
        std::printf("warning: unknown bar style mode: %i, using BarStyleDual\n", int(style));
        std::fflush(stdout);
        break;
    }
    // In the combined styles l is 0, so this is the PPM column count, each column carrying a PPM
    // and a loudness scale.
    block.barCount = std::max(c, l);
    block.firstScale = n > 0 && anyPpm ? ppmScale : nullptr;
    block.secondScale = n > 0 && anyLoudness ? loudScale : nullptr;
    // The loudness label offset applies only when a loudness scale is drawn.
    block.secondScaleLabelOffset = block.secondScale ? loudOffset : 0;
    m_barInstrumentDimension = makeBarBlock(block);
}
