/*
 * The mode and gain handlers keep the gain ready in both linear and dB form. processFrame converts
 * each input into both forms, writes the ratio and the dB difference, and transmits DecibelAbove
 * only when the difference changes side of 0 dB.
 */
#include "loudnessengine/blocks/decibelblock.h"

#include "loudnessengine/blocks/parametervalue.h"
#include "loudnessengine/framework/aferrortext.h"
#include "loudnessengine/framework/dataparm.h"
#include "loudnessengine/framework/dataparmfunctor.h"

#include <cmath>
#include <limits>
#include <memory>

const char *const DecibelBlock::DecibelMode = "DecibelMode";
const char *const DecibelBlock::DecibelGain = "DecibelGain";
const char *const DecibelBlock::DecibelAbove = "DecibelAbove";

DecibelBlock::DecibelBlock(const BlockConfig &config)
    : AlgoBase(1, 2, 0, 2, "Decibel", config), m_inputCount(config.nInputs), m_outputCount(config.nOutputs),
      m_noticeOff(std::vector<double>{ 0.0 }), m_noticeOn(std::vector<double>{ 1.0 })
{
    typedef DataParmFunctor<DecibelBlock> Functor;
    dataParms().RegisterDataParm(DecibelMode, std::make_unique<DataParm>(DecibelMode, nullptr, &m_modeValue,
                                                           std::make_unique<Functor>(this, &DecibelBlock::onMode)));
    SetParameterProperty(DecibelMode, "DataType", 2.0);
    dataParms().RegisterDataParm(DecibelGain, std::make_unique<DataParm>(DecibelGain, nullptr, nullptr,
                                                           std::make_unique<Functor>(this, &DecibelBlock::onGain)));
    dataParms().SetUpdateOrder(std::make_unique<Functor>(this, &DecibelBlock::onGain), std::make_unique<Functor>(this, &DecibelBlock::onMode));
    RegisterTransmitterParm(DecibelAbove);
    SetDataParm(DecibelMode, 1.0);
    DescribeDataParm(DecibelGain, -200, 200, 0, "lin", "dB");
}

void DecibelBlock::onMode(const std::string &, const AFData &value)
{
    const double x = FirstReal(value);
    if (x != 1 && x != 2 && x != -1 && x != -2)
        throw AFErrorText("The decibel mode must be 1, 2, -1 or -2.");
    // A mode of magnitude 1 means amplitude (20 log10) and 2 means power (10 log10); a positive
    // mode takes linear inputs, a negative one dB.
    m_amplitude = std::fabs(x) == 1;
    m_linearInputs = x > 0;
}

void DecibelBlock::onGain(const std::string &, const AFData &value)
{
    m_gainDb = FirstReal(value);
    // Depends on m_amplitude, and onGain is paired with onMode in the update order. Example: power
    // mode at -70 dB gives 10^-7.
    m_gainLinear = std::pow(10.0, m_gainDb / (m_amplitude ? 20 : 10));
}

void DecibelBlock::Reset()
{
    m_previousDifference = -200.0;
}

void DecibelBlock::convert(double x, double &linear, double &level) const
{
    if (m_linearInputs) {
        linear = x;
        // Values under 1e-10 (amplitude) or 1e-20 (power), including zero and negatives, floor at
        // -200 dB.
        if (m_amplitude)
            level = x < 1e-10 ? -200.0 : 20 * std::log10(x);
        else
            level = x < 1e-20 ? -200.0 : 10 * std::log10(x);
    } else {
        level = x;
        linear = std::pow(10.0, x / (m_amplitude ? 20 : 10));
    }
}

void DecibelBlock::processFrame()
{
    double l0, d0;
    convert(input(1), l0, d0);
    // Without a second input, the reference is 1 linear and 0 dB.
    double l1 = 1.0, d1 = 0.0;
    if (m_inputCount == 2)
        convert(input(2), l1, d1);
    if (m_outputCount >= 1)
        writeOutput(1, l1 == 0 ? 0.0 : l0 / (l1 * m_gainLinear));
    // Example in mode -2 with a gain of -70: an input of -65 dB gives d = -65 - (0 - 70) = 5.
    const double d = d0 - (d1 + m_gainDb);
    if (m_outputCount == 2)
        writeOutput(2, d);
    // Only crossings are sent. A d of exactly 0 counts as below, and Reset's -200 makes the first
    // positive frame send the on notice.
    if (d > 0 && m_previousDifference <= 0)
        TransmitParm(DecibelAbove, m_noticeOn);
    else if (d <= 0 && m_previousDifference > 0)
        TransmitParm(DecibelAbove, m_noticeOff);
    m_previousDifference = d;
}
