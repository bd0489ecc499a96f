/*
 * Converts each input channel to the output of the same number. The forward conversion gives
 * factor × FastLog10(x) + offset, and the inverse gives 10^((x − offset)/factor). The three
 * handlers store the parameters that processFrame reads on every frame.
 */
#include "loudnessengine/blocks/logconversionblock.h"

#include "loudnessengine/blocks/fastlog10.h"
#include "loudnessengine/blocks/parametervalue.h"
#include "loudnessengine/framework/afdata.h"
#include "loudnessengine/framework/aferrortext.h"
#include "loudnessengine/framework/dataparm.h"
#include "loudnessengine/framework/dataparmfunctor.h"

#include <cmath>
#include <limits>
#include <memory>

const char *const LogConversionBlock::LogFactor = "LogFactor";
const char *const LogConversionBlock::LogInverse = "LogInverse";
const char *const LogConversionBlock::LogOffset = "LogOffset";

LogConversionBlock::LogConversionBlock(const BlockConfig &config)
    : AlgoBase(1, 1024, 1, 1024, "LogConversion", config)
{
    // Channel c of the input feeds channel c of the output, so the two counts must match.
    if (config.nInputs != config.nOutputs)
        throw AFErrorText("The number of inputs must equal the number of outputs.");
    typedef DataParmFunctor<LogConversionBlock> Functor;
    dataParms().RegisterDataParm(LogFactor, std::make_unique<DataParm>(LogFactor, nullptr, nullptr,
                                                         std::make_unique<Functor>(this, &LogConversionBlock::onFactor)));
    // Setting the default runs onFactor through the registered functor, so the factor is 20 from
    // construction on.
    SetDataParm(LogFactor, 20.0);
    dataParms().RegisterDataParm(LogInverse, std::make_unique<DataParm>(LogInverse, nullptr, nullptr,
                                                          std::make_unique<Functor>(this, &LogConversionBlock::onInverse)));
    DescribeDataParm(LogInverse, 0, 1, 0, "lin", "");
    dataParms().RegisterDataParm(LogOffset, std::make_unique<DataParm>(LogOffset, nullptr, nullptr,
                                                         std::make_unique<Functor>(this, &LogConversionBlock::onOffset)));
    m_offset = 0.0;
}

void LogConversionBlock::onFactor(const std::string &, const AFData &value)
{
    m_factor = FirstReal(value);
}

void LogConversionBlock::onInverse(const std::string &, const AFData &value)
{
    m_inverse = FirstReal(value) != 0.0;
}

void LogConversionBlock::onOffset(const std::string &, const AFData &value)
{
    m_offset = FirstReal(value);
}

double LogConversionBlock::forward(double x, double factor, double offset)
{
    // The input is cut to single precision and raised by 1e-12, so an input of 0 maps to about
    // -240 with factor 20 instead of FastLog10(0), which frexp reduces to about -0.95.
    const float v = static_cast<float>(x) + 1e-12f;
    return static_cast<double>(static_cast<float>(factor) * FastLog10(v) + static_cast<float>(offset));
}

void LogConversionBlock::processFrame()
{
    const int channels = GetNumOutputs();
    for (int c = 1; c <= channels; ++c) {
        const double x = input(c);
        // The inverse uses the exact double-precision power, not an inverse of the cubic
        // approximation: factor 20, offset 0 and x of -6 give about 0.501.
        writeOutput(c, m_inverse ? std::pow(10.0, (x - m_offset) / m_factor) : forward(x, m_factor, m_offset));
    }
}
