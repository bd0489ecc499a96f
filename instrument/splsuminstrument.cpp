/*
 * Implements the SPL sum bar instrument, which shows one summed SPL bar and an optional number
 * below it. The constructor attaches an SplSumBarConfig, adds the Numeric switch and fixes the
 * numeric offset once, from the group's loudness type. setupDsp refreshes the display limits
 * before it asks the processor controller to set up, and the outputs attached then are read by
 * index. A missing output reads as 0. The numeric text is formatted from those words with the
 * offset and the limits.
 */
#include "instrument/splsuminstrument.h"

#include "config/loudnesstype/loudnesstype.h"
#include "config/meterscale.h"
#include "dsp/dspcontroller.h"
#include "dsp/outputdata.h"
#include "instrument/groupbase.h"
#include "instrument/instrumentgroupqueries.h"
#include "instrument/meterscalelookup.h"
#include "instrument/splsumbarconfig.h"
#include "utility/dspvalueformat.h"
#include "utility/mathutils.h"

#include <QCoreApplication>

namespace {

// Value given as the block's numericType while Numeric is on; 0 is given when it is off.
const int numericBelowBars = 2;

// What the number subtracts from the level: the scale's numeric reference
// in the scale's labelling. A scale without one (the shipped SPL scale)
// would print dBFS, below every SPL the type displays, so the number takes
// the loudness type's offset then, as the programme meter's SPL number.
int numericOffsetOf(const LoudnessType *type)
{
    // Without a loudness type no offset is applied.
    if (!type)
        return 0;
    const MeterScale *scale = findMeterScale(type->ScaleName.getValue());
    if (scale->getNumReferenz() == 0.0f)
        return -type->getNumericOffset();
    return truncateToInt(scale->getNumReferenz()) - type->getScaleLabelOffset();
}

} // namespace

SplSumInstrument::SplSumInstrument(AudioGroup *group)
    : BarInstrument(instrumentGroupOf(group)),
      m_audioGroup(group)
{
    // The config is attached to the attribute before configByGroup fills it with its single bar.
    auto *config = new SplSumBarConfig(group);
    BarConfig.init(this, "BarConfig", QT_TRANSLATE_NOOP("Settings", "Bar Config"));
    BarConfig.setObject(config);
    config->configByGroup(group);
    NumericOn.init(this, "NumericOn", QT_TRANSLATE_NOOP("Settings", "Numeric"), true);
    // Computed once here; set-ups and the formatting reuse this value.
    m_numericOffset = numericOffsetOf(loudnessType());
}

SplSumInstrument::~SplSumInstrument()
{
    removeViews();
}

QString SplSumInstrument::getLabel() const
{
    return QCoreApplication::translate("SplSumInstrument", "SPL Sum");
}

Widget *SplSumInstrument::createView(int x, int y, int width, int height)
{
    return makeView(x, y, width, height);
}

void SplSumInstrument::setupDsp()
{
    // Display limits in tenths are refreshed on every set-up; without a loudness type they keep
    // their earlier values.
    if (const LoudnessType *type = loudnessType())
        type->getMinMaxSplDisplayValues(m_minDisplayTenths, m_maxDisplayTenths);
    dspControllerInstance().setupSplSum(this);
}

MenuScreen *SplSumInstrument::createMenu()
{
    return makeMenu();
}

QString SplSumInstrument::getClassName() const
{
    return QStringLiteral("SplSumInstrument");
}

void SplSumInstrument::startDspConfig()
{
    m_outputData.clear();
}

void SplSumInstrument::initBarInstrumentDimension(int x, int y, int width, int height)
{
    BarBlockLayout block = blockOver(x, y, width, height);
    block.design = BarDesignSolid;
    // One bar place, whether the bar is shown or not.
    block.barCount = 1;
    setLoudnessScale(block, loudnessType());
    block.channelLabels = getBarConfig()->getChannelLabels();
    // Turning Numeric off gives type 0, so the block reserves no numeric line.
    block.numericType = NumericOn.value ? numericBelowBars : 0;
    m_barInstrumentDimension = makeBarBlock(block);
}

DspAudioGroup *SplSumInstrument::dspAudioGroup() const
{
    return getDspAudioGroup();
}

void SplSumInstrument::addSplOutputData(OutputData *output)
{
    // Null outputs are skipped, so the list holds only real outputs and index 0 is the first one
    // attached.
    if (output)
        m_outputData.push_back(output);
}

bool SplSumInstrument::isAllowed(const AudioGroup *, const LoudnessType *loudnessType)
{
    return loudnessType && loudnessType->isSplSumAllowed();
}

OutputData *SplSumInstrument::outputAt(int index) const
{
    // An index outside the list gives null, which the data getters turn into 0.
    if (index < 0 || index >= int(m_outputData.size()))
        return nullptr;
    return m_outputData[size_t(index)];
}

int SplSumInstrument::getDspData(int index) const
{
    OutputData *output = outputAt(index);
    return output ? output->getData() : 0;
}

int SplSumInstrument::getDspDataNum(int index) const
{
    OutputData *output = outputAt(index);
    return output ? output->getDataNum() : 0;
}

const char *SplSumInstrument::getNumDisplayValue(int index)
{
    // The offset is passed negated, and the text is written into the member buffer, so the
    // returned pointer shows the latest call's text only.
    formatDspWordDb(getDspDataNum(index), m_numText, sizeof m_numText, -m_numericOffset, m_minDisplayTenths,
                    m_maxDisplayTenths);
    return m_numText;
}

SplSumBarConfig *SplSumInstrument::getBarConfig() const
{
    // Relies on the object being the SplSumBarConfig the constructor set.
    return static_cast<SplSumBarConfig *>(BarConfig.getObject());
}

LoudnessType *SplSumInstrument::loudnessType() const
{
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    return queries && m_audioGroup ? queries->getLoudnessType(m_audioGroup) : nullptr;
}
