/*
 * Builds one channel strip of a programme meter on top of ChannelBarView. The constructor caches
 * the channel label and whether this channel's PPM and loudness bars are enabled. The two
 * numeric-label getters then read the instrument's live values through reading(). Each getter
 * stays empty unless there is an instrument, its kind of bar is enabled, the strip shows that
 * reading and the numeric type selects it. reading() feeds each shown value into its own memory
 * calculator, so resetMemory() clears both of them along with the base state.
 */
#include "instrumentview/programmeterchannelbarview.h"

#include "instrument/barattribute.h"
#include "instrument/loudnessbarconfig.h"
#include "instrument/programmeterinstrument.h"
#include "instrumentview/programmeterbarsetup.h"
#include "utility/dspvalueformat.h"

namespace {

// The combined NumericTypePpmSpl selects both readings, so both helpers accept it.
bool showsPpm(int numericType)
{
    return numericType == NumericTypePpm || numericType == NumericTypePpmSpl;
}

bool showsSpl(int numericType)
{
    return numericType == NumericTypeSpl || numericType == NumericTypePpmSpl;
}

} // namespace

ProgramMeterChannelBarView::ProgramMeterChannelBarView(
    int x, int y, int width, int height, int channelIndex,
    std::shared_ptr<BarInstrumentDimension> dimension, ProgramMeterInstrument *instrument,
    bool overIndicatorEnabled)
    : ChannelBarView(x, y, width, height, channelIndex, std::move(dimension), overIndicatorEnabled)
    , m_instrument(instrument)
    , m_label(instrument ? instrument->getUserChannelLabel(channelIndex) : QString())
    , m_showPpmReading(true)
    , m_showSplReading(true)
    , m_ppmBarEnabled(instrument && isBarEnabled(instrument->getPpmBarConfig(), channelIndex))
    , m_splBarEnabled(instrument && isBarEnabled(instrument->getLoudnessBarConfig(), channelIndex))
{
}

void ProgramMeterChannelBarView::resetMemory()
{
    ChannelBarView::resetMemory();
    m_ppmMemory.reset();
    m_splMemory.reset();
}

QString ProgramMeterChannelBarView::getChannelLabel()
{
    return m_label;
}

std::string ProgramMeterChannelBarView::reading(const char *text, int numericWord,
                                                NumericMemoryCalculator &memory)
{
    // The getters give a single blank for no value.
    std::string shown = text ? text : "";
    // A text of blanks only, such as " ", becomes empty, so both the memory and the label get ""
    // rather than a blank.
    if (shown.find_first_not_of(' ') == std::string::npos)
        shown.clear();
    // The memory is fed on every call, even while it is not shown, so its remembered value keeps
    // tracking the live dB value converted from the DSP word.
    memory.update(dspWordToDb(numericWord), shown.c_str());
    // While the memory flag is set, the remembered text replaces the live text, and a null
    // remembered text gives an empty label.
    if (m_memory) {
        const char *remembered = memory.getMemoryDisplayValue();
        return remembered ? remembered : "";
    }
    return shown;
}

std::string ProgramMeterChannelBarView::getFirstNumLabel()
{
    if (!m_instrument || !m_showPpmReading || !m_ppmBarEnabled
        || !showsPpm(m_instrument->NumericType.getValue()))
        return std::string();
    return reading(m_instrument->getPpmBalNumDisplayValue(m_channelIndex),
                   m_instrument->getPpmBalNum(m_channelIndex), m_ppmMemory);
}

std::string ProgramMeterChannelBarView::getSecondNumLabel()
{
    if (!m_instrument || !m_showSplReading || !m_splBarEnabled
        || !showsSpl(m_instrument->NumericType.getValue()))
        return std::string();
    return reading(m_instrument->getSplNumDisplayValue(m_channelIndex),
                   m_instrument->getSplNum(m_channelIndex), m_splMemory);
}

bool ProgramMeterChannelBarView::isOver()
{
    return m_instrument && m_instrument->isOver(m_channelIndex);
}

bool ProgramMeterChannelBarView::isOverHold()
{
    // The over lamp is always reported as held, whatever the instrument's state.
    return true;
}
