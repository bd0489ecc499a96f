/*
 * Shows a group's momentary, short-term and integrated loudness as bars with a tolerance zone,
 * optional numbers under them and a peak hold, on the loudness base without range or max bars. The
 * constructor adds alarm and numeric settings and a ResetPeakhold key, sets each bar's tolerance
 * from the loudness type and relabels the config's OperationIndicatorArea as a tolerance range of
 * 0 to 10 dB. load reads the stored settings and copies that single range into every bar when the
 * preset has no per-bar values. setupDsp starts the measurement, has the DSP controller make the
 * outputs and then sets their peak-hold fallback time.
 */
#include "instrument/loudnesssuminstrument.h"

#include "config/loudnesstype/loudnesstype.h"
#include "datamodel/configxmlnode.h"
#include "datamodel/enumitems.h"
#include "dsp/dspcontroller.h"
#include "dsp/outputdata.h"
#include "instrument/itubarconfig.h"
#include "menubase/action.h"

#include <QCoreApplication>

namespace {

// Bar block numeric type used when numbers are on; initBarInstrumentDimension passes 0 when they
// are off.
const int numericBelowBars = 2;
// Largest tolerance range, in dB, that the area setting accepts.
const int maxToleranceRange = 10;

// The readings' element names of the three bars.
const char *const readingNames[] = {"Momentary", "Short", "Integrated"};

} // namespace

LoudnessSumInstrument::LoudnessSumInstrument(AudioGroup *group)
    : LoudnessInstrument(group, false, false)
{
    AlarmThreshold.init(this, "AlarmThreshold", QT_TRANSLATE_NOOP("Settings", "Alarm Threshold"), 0, 0, 9, 0, "dB");
    AlarmHold.init(this, "AlarmHold", QT_TRANSLATE_NOOP("Settings", "Alarm Hold"), enumItems<::AlarmHold>(),
                   AlarmHold5);
    NumericOn.init(this, "NumericOn", QT_TRANSLATE_NOOP("Settings", "Numeric"), true);
    m_resetPeakholdAction = std::make_shared<Action>(this, "ResetPeakhold",
                                                     QT_TRANSLATE_NOOP("Settings", "Reset\nPeakhold"));
    // Without a loudness type the bars keep the tolerance the config gave them.
    if (const LoudnessType *type = loudnessType()) {
        for (::BarAttribute *bar : getBarConfig()->getBarAttributes())
            bar->ToleranceRange.value = type->getDefaultToleranceRange();
    }
    NumericAttribute<int> &area = getBarConfig()->OperationIndicatorArea;
    area.label = QStringLiteral("Tolerance Range");
    area.format = "+/-%i";
    area.unit = QStringLiteral("dB");
    area.minimum = 0;
    area.maximum = maxToleranceRange;
}

LoudnessSumInstrument::~LoudnessSumInstrument()
{
    removeViews();
}

void LoudnessSumInstrument::load(ConfigXmlNode *element)
{
    Instrument::load(element);
    NumericAttribute<int> &area = getBarConfig()->OperationIndicatorArea;
    // A negative stored area is clamped to 0 before it is copied into the bars.
    if (area.value < 0)
        area.value = 0;
    // Copied only when no stored bar has a ToleranceRange element; if one bar has it, every bar
    // stays as loaded.
    if (!element->findChild("BarConfig/BarAttributes/BarAttribute/ToleranceRange")) {
        for (::BarAttribute *bar : getBarConfig()->getBarAttributes())
            bar->ToleranceRange.value = area.value;
    }
}

QString LoudnessSumInstrument::getLabel() const
{
    return QCoreApplication::translate("LoudnessSumInstrument", "Loudness Sum");
}

Widget *LoudnessSumInstrument::createView(int x, int y, int width, int height)
{
    return makeView(x, y, width, height);
}

void LoudnessSumInstrument::setupDsp()
{
    LoudnessInstrument::setupDsp();
    dspControllerInstance().setupLoudnessSum(this);
    // The mode is read once for all outputs; Off passes 1 and any other mode passes itself.
    const int mode = getBarConfig()->PeakholdFallbackTime.getValue();
    for (OutputData *output : getOutputData())
        setOutputDataPeakholdFallbackTime(output, mode == PeakholdFallbackTimeOff ? 1 : mode);
}

MenuScreen *LoudnessSumInstrument::createMenu()
{
    return makeMenu();
}

QString LoudnessSumInstrument::getClassName() const
{
    return QStringLiteral("LoudnessSumInstrument");
}

void LoudnessSumInstrument::saveReadings(ConfigXmlNode *element)
{
    ConfigXmlNode *readings = element->addChild(getClassName());
    const QStringList labels = getBarConfig()->getChannelLabels();
    // Always three readings, whatever the bar count; i is also the output position, so i = 2
    // writes the integrated level.
    for (int i = 0; i < int(std::size(readingNames)); ++i) {
        ConfigXmlNode *reading = readings->addChild(QLatin1String(readingNames[i]));
        // A type with fewer labels (SPL, or none) names the rest empty.
        reading->addValue("Name", labels.value(i));
        // The text is copied into a QString at once, because the next getNumDisplayValue call
        // reuses the same buffer.
        reading->addValue("Level", QString::fromLatin1(getNumDisplayValue(i)));
    }
}

std::vector<ActionPtr> LoudnessSumInstrument::getAllActions()
{
    std::vector<ActionPtr> actions = LoudnessInstrument::getAllActions();
    // ResetPeakhold is offered only while peak hold is not off.
    if (getBarConfig()->PeakholdFallbackTime.getValue() != PeakholdFallbackTimeOff)
        actions.push_back(m_resetPeakholdAction);
    return actions;
}

void LoudnessSumInstrument::initBarInstrumentDimension(int x, int y, int width, int height)
{
    // Only enabled bars are counted, drawn solid on the loudness type's scale, with labels from
    // the config.
    BarBlockLayout block = blockOver(x, y, width, height);
    block.design = BarDesignSolid;
    block.barCount = getBarConfig()->getEnabledBarAttributesCount();
    setLoudnessScale(block, loudnessType());
    block.channelLabels = getBarConfig()->getChannelLabels();
    block.numericType = NumericOn.value ? numericBelowBars : 0;
    m_barInstrumentDimension = makeBarBlock(block);
}

bool LoudnessSumInstrument::isAllowed(const AudioGroup *, const LoudnessType *loudnessType)
{
    return loudnessType && loudnessType->isLoudnessSumAllowed();
}
