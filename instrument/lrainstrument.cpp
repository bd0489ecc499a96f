/*
 * Registers the LRA mode, range and colour-assignment choices and implements the loudness-range
 * instrument, one bar or magic eye over the group's range output. setupDsp picks the scale from
 * mode and range, has the DSP controller set up the range output and keeps a pointer to it before
 * the base starts measuring. start, stop and resetLoudness run the base and then act on that kept
 * output, and startDspConfig drops the pointer until the next setupDsp, so no output from an
 * earlier configuration is touched.
 */
#include "instrument/lrainstrument.h"

#include "config/loudnesstype/loudnesstype.h"
#include "config/meterscalemanager.h"
#include "datamodel/enumitems.h"
#include "dsp/dspcontroller.h"
#include "dsp/lraoutputdata.h"
#include "instrument/itubarconfig.h"

namespace {

// Value, stored name and shown text of each mode; initLraDefines registers the list under LraMode.
const EnumItemRecord<LraMode> lraModeItems[] = {
    {LraModeBar, "LraModeBar", QT_TRANSLATE_NOOP("SettingsLraMode", "LRA Bar")},
    {LraModeMagicEyeAbsolute, "LraModeMagicEyeAbsolute", QT_TRANSLATE_NOOP("SettingsLraMode", "MagicLRA")},
    {LraModeMagicEyeRelative, "LraModeMagicEyeRelative", QT_TRANSLATE_NOOP("SettingsLraMode", "MagicLRA + I")},
    {LraModeMagicEyeRelativeNumeric, "LraModeMagicEyeRelativeNumeric",
     QT_TRANSLATE_NOOP("SettingsLraMode", "MagicLRA + I + Num")},
};

const EnumItemRecord<LraRange> lraRangeItems[] = {
    {LraRange6, "LraRange6", QT_TRANSLATE_NOOP("SettingsLraRange", "6 LU")},
    {LraRange10, "LraRange10", QT_TRANSLATE_NOOP("SettingsLraRange", "10 LU")},
    {LraRange20, "LraRange20", QT_TRANSLATE_NOOP("SettingsLraRange", "20 LU")},
    {LraRange30, "LraRange30", QT_TRANSLATE_NOOP("SettingsLraRange", "30 LU")},
};

const EnumItemRecord<LraColorAssignment> lraColorAssignmentItems[] = {
    {LraColorAssignmentIndividual, "LraColorAssignmentIndividual",
     QT_TRANSLATE_NOOP("SettingsLraColorAssignment", "Individual")},
    {LraColorAssignmentBlend, "LraColorAssignmentBlend", QT_TRANSLATE_NOOP("SettingsLraColorAssignment", "Blend")},
    {LraColorAssignmentSwap, "LraColorAssignmentSwap", QT_TRANSLATE_NOOP("SettingsLraColorAssignment", "Swap")},
};

// The built-in range scales by Range: the bar's from 0 LU, the absolute
// magic eye's centred on 0 LU.
const struct
{
    const char *bar;
    const char *magicEye;
} rangeScales[] = {
    {"LRA6ABS", "LRA6"},
    {"LRA10ABS", "LRA10"},
    {"LRA20ABS", "LRA20"},
    {"LRA30ABS", "LRA30"},
};

// Bar block numeric type used for the one LRA bar.
const int singleBarNumeric = 2;

} // namespace

void initLraDefines()
{
    addEnumItems(lraModeItems, "LraMode");
    addEnumItems(lraRangeItems, "LraRange");
    addEnumItems(lraColorAssignmentItems, "LraColorAssignment");
}

LraInstrument::LraInstrument(AudioGroup *group)
    : LoudnessInstrument(group, true, false)
{
    CenterRangeColorIndex.init(this, "CenterRangeColorIndex", QT_TRANSLATE_NOOP("Settings", "LRA low range color"), 16);
    ComfortZoneColorIndex.init(this, "ComfortZoneColorIndex", QT_TRANSLATE_NOOP("Settings", "Comfort zone color"), 15);
    WarningRangeColorIndex.init(this, "WarningRangeColorIndex", QT_TRANSLATE_NOOP("Settings", "LRA high range color"),
                                6);
    BlendColorIndex.init(this, "BlendColorIndex", QT_TRANSLATE_NOOP("Settings", "Blend color"), 15);
    CenterRange.init(this, "CenterRange", QT_TRANSLATE_NOOP("Settings", "LRA low range"), 2.0f, 0.0f, 10.0f, 1.0f,
                     "LU");
    ComfortZone.init(this, "ComfortZone", QT_TRANSLATE_NOOP("Settings", "Comfort Zone"), 4.0f, 0.0f, 10.0f, 4.0f, "LU");
    Mode.init(this, "Mode", QT_TRANSLATE_NOOP("Settings", "Mode"), enumItems<::LraMode>(), LraModeBar);
    Range.init(this, "Range", QT_TRANSLATE_NOOP("Settings", "Scale Range"), enumItems<::LraRange>(), LraRange10);
    ColorAssignment.init(this, "ColorAssignment", QT_TRANSLATE_NOOP("Settings", "Color Assignment"),
                         enumItems<::LraColorAssignment>(),
                         LraColorAssignmentBlend);
}

LraInstrument::~LraInstrument()
{
    removeViews();
}

QString LraInstrument::getLabel() const
{
    return QStringLiteral("LRA");
}

int LraInstrument::getMinPixelWidth()
{
    // Horizontal needs at least 119 by 43 pixels, vertical 43 by 89.
    return BarOrientation.getValue() == BarOrientationHorizontal ? 119 : 43;
}

int LraInstrument::getMinPixelHeight()
{
    return BarOrientation.getValue() == BarOrientationHorizontal ? 43 : 89;
}

Widget *LraInstrument::createView(int x, int y, int width, int height)
{
    return makeView(x, y, width, height);
}

// Bar and absolute magic eye use the built-in scale of the range; the relative modes use the
// loudness type's scale name, or an empty name without a type. E.g. mode LraModeMagicEyeAbsolute
// with LraRange20 gives "LRA20", mode LraModeBar gives "LRA20ABS".
QString LraInstrument::scaleNameFor(int mode, int range, const LoudnessType *loudnessType)
{
    const bool known = range >= LraRange6 && range <= LraRange30;
    // rangeScales is indexed by the Range value; any value outside LraRange6 to LraRange30 falls
    // back to the LraRange10 row.
    const auto &scales = rangeScales[known ? range : LraRange10];
    if (mode == LraModeBar)
        return QLatin1String(scales.bar);
    if (mode == LraModeMagicEyeAbsolute)
        return QLatin1String(scales.magicEye);
    return loudnessType ? loudnessType->ScaleName.getValue() : QString();
}

void LraInstrument::setupDsp()
{
    // The scale is chosen again at each setup, so a changed mode or range takes effect here.
    m_meterScale = meterScaleManagerInstance.getScale(scaleNameFor(Mode.getValue(), Range.getValue(), loudnessType()));
    // The range output of an earlier configuration is gone with it: take
    // this configuration's before the base starts the measurement.
    m_lraOutputData = nullptr;
    dspControllerInstance().setupLra(this);
    m_lraOutputData = getLraOutputData();
    LoudnessInstrument::setupDsp();
}

void LraInstrument::startDspConfig()
{
    LoudnessInstrument::startDspConfig();
    // After the base begins reconfiguring, the kept output may be gone; clearing it makes the
    // getters return empty text and 0 until setupDsp runs again.
    m_lraOutputData = nullptr;
}

MenuScreen *LraInstrument::createMenu()
{
    return makeMenu();
}

QString LraInstrument::getClassName() const
{
    return QStringLiteral("LraInstrument");
}

bool LraInstrument::isLraNeeded()
{
    // Always asks for the range output, whatever the bar config holds.
    return true;
}

void LraInstrument::initBarInstrumentDimension(int x, int y, int width, int height)
{
    BarBlockLayout block = blockOver(x, y, width, height);
    // One bar with the loudness type's scale and label offset; without a type those stay as
    // blockOver set them.
    block.barCount = 1;
    if (const LoudnessType *type = loudnessType()) {
        block.firstScale = meterScaleManagerInstance.getScale(type->ScaleName.getValue());
        block.firstScaleLabelOffset = type->getScaleLabelOffset();
    }
    block.channelLabels = QStringList{QStringLiteral("LRA")};
    block.numericType = singleBarNumeric;
    m_barInstrumentDimension = makeBarBlock(block);
}

void LraInstrument::start()
{
    LoudnessInstrument::start();
    // The kept output is acted on after the base, and only while setupDsp has kept one.
    if (m_lraOutputData)
        m_lraOutputData->start();
}

void LraInstrument::stop()
{
    LoudnessInstrument::stop();
    if (m_lraOutputData)
        m_lraOutputData->stop();
}

void LraInstrument::resetLoudness()
{
    LoudnessInstrument::resetLoudness();
    if (m_lraOutputData)
        m_lraOutputData->reset();
}

bool LraInstrument::isAllowed(const AudioGroup *, const LoudnessType *loudnessType)
{
    return loudnessType && loudnessType->isLoudnessSumAllowed();
}

const char *LraInstrument::getLraText() const
{
    // Empty text and 0 while no output is kept.
    return m_lraOutputData ? m_lraOutputData->getValueText() : "";
}

float LraInstrument::getLra() const
{
    return m_lraOutputData ? m_lraOutputData->getValue() : 0.0f;
}

bool LraInstrument::isMagicEyeRelative() const
{
    // Both relative magic-eye modes count; the bar and the absolute magic eye do not.
    return Mode.getValue() == LraModeMagicEyeRelative || Mode.getValue() == LraModeMagicEyeRelativeNumeric;
}
