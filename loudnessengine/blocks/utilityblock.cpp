/*
 * Copies each input channel to the output of the same number and forwards any value written to
 * RelayValue as RelayNotice. The input and output counts must match because each input is written
 * to the same-numbered output.
 */
#include "loudnessengine/blocks/utilityblock.h"

#include "loudnessengine/framework/afdata.h"
#include "loudnessengine/framework/aferrortext.h"
#include "loudnessengine/framework/dataparm.h"
#include "loudnessengine/framework/dataparmfunctor.h"

#include <memory>

const char *const UtilityBlock::RelayValue = "RelayValue";
const char *const UtilityBlock::RelayNotice = "RelayNotice";

UtilityBlock::UtilityBlock(const BlockConfig &config)
    : AlgoBase(0, 1024, 0, 1024, "Utility", config), m_channels(config.nInputs)
{
    if (config.nInputs != config.nOutputs)
        throw AFErrorText("The number of inputs must equal the number of outputs.");
    dataParms().RegisterDataParm(RelayValue,
                                 std::make_unique<DataParm>(RelayValue, nullptr, nullptr,
                                              std::make_unique<DataParmFunctor<UtilityBlock>>(this, &UtilityBlock::onRelay)));
    RegisterTransmitterParm(RelayNotice);
}

void UtilityBlock::onRelay(const std::string &, const AFData &value)
{
    // The received value is passed on unchanged.
    TransmitParm(RelayNotice, value);
}

void UtilityBlock::processFrame()
{
    // Channels are numbered from 1 up to the configured input count.
    for (int c = 1; c <= m_channels; ++c)
        writeOutput(c, input(c));
}
