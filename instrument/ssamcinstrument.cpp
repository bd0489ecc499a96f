/*
 * Holds the correlation instruments' links to the multicorrelator, SPL and programme-meter
 * processors and reads their data words. The processor controller fills the links through the set
 * methods during a DSP configuration, startDspConfig clears all of them at the start of the next
 * one, and each read returns 0 while the processor it needs is unbound.
 */
#include "instrument/ssamcinstrument.h"

#include "datamodel/enumitems.h"
#include "dsp/mcdsp.h"
#include "dsp/ppmdsp.h"
#include "dsp/spldsp.h"
#include "instrument/groupbase.h"

namespace {

// Rows of the programme-meter processor the correlation instruments read.
const int ppmBalanceRow = 3;
const int ppmBalanceNumRow = 4;
const int ppmCorrelationRow = 6;
// The multicorrelator processor keeps four rows per group slot.
const int mcRowsPerSlot = 4;

} // namespace

SsaMcInstrument::SsaMcInstrument(AudioGroup *group)
    : BarInstrument(instrumentGroupOf(group)),
      m_audioGroup(group)
{
    // Detector starts at MomentaryIntegrationTime250; SsaInstrument may replace it with its
    // loudness type's time.
    Detector.init(this, "Detector", QT_TRANSLATE_NOOP("Settings", "Detector"), enumItems<MomentaryIntegrationTime>(),
                  MomentaryIntegrationTime250);
}

SsaMcInstrument::~SsaMcInstrument() = default;

// The base runs first, then every link is dropped, so no read between configurations reaches a
// processor of the old configuration.
void SsaMcInstrument::startDspConfig()
{
    BarInstrument::startDspConfig();
    clearBinding();
}

void SsaMcInstrument::clearBinding()
{
    m_mcGroupIndex = 0;
    m_mcDsp = nullptr;
    m_splChannelOffset = 0;
    m_splDsp = nullptr;
    m_ppmDsp = nullptr;
    m_stereoCorrelatorIndex = 0;
}

// On a stereo group i is ignored: the one correlator at m_stereoCorrelatorIndex in the
// programme-meter correlation row is read.
int SsaMcInstrument::getSsaCorrDat(int i)
{
    if (Instrument::isStereo())
        return m_ppmDsp ? m_ppmDsp->getData(ppmCorrelationRow, m_stereoCorrelatorIndex) : 0;
    return getMcData(McCorrelatorRow, i);
}

// The group slot shifts the row by four: McCorrelatorRow in slot 1 reads row 2 + 4 * 1 = 6.
int SsaMcInstrument::getMcData(int row, int i) const
{
    return m_mcDsp ? m_mcDsp->getData(row + mcRowsPerSlot * m_mcGroupIndex, i) : 0;
}

// Channel i counts from the group's first input: with firstInput 4, i = 1 reads processor column
// 5.
int SsaMcInstrument::getSplData(int row, int i) const
{
    return m_splDsp ? m_splDsp->getData(row, i + m_splChannelOffset) : 0;
}

int SsaMcInstrument::getPpmBal(int i) const
{
    return m_ppmDsp ? m_ppmDsp->getData(ppmBalanceRow, i) : 0;
}

int SsaMcInstrument::getPpmBalNum(int i) const
{
    return m_ppmDsp ? m_ppmDsp->getData(ppmBalanceNumRow, i) : 0;
}

DspAudioGroup *SsaMcInstrument::dspAudioGroup() const
{
    return getDspAudioGroup();
}

bool SsaMcInstrument::isStereo() const
{
    return Instrument::isStereo();
}

void SsaMcInstrument::setMcDsp(McDsp *processor, int groupIndex)
{
    m_mcDsp = processor;
    m_mcGroupIndex = groupIndex;
}

int SsaMcInstrument::detector() const
{
    return int(Detector.getValue());
}

void SsaMcInstrument::setSplDsp(SplDsp *processor, int firstInput)
{
    m_splDsp = processor;
    m_splChannelOffset = firstInput;
}

void SsaMcInstrument::setPpmDsp(PpmDsp *dsp)
{
    m_ppmDsp = dsp;
}

void SsaMcInstrument::setCorrelatorIndex(int index)
{
    m_stereoCorrelatorIndex = index;
}
