/*
 * Decides which processor program runs on each of the two cores of chip 0, builds the programs on
 * demand as groups and instruments set up, and answers the possibility tests from the same state.
 * A configuration starts with startConfig, then setupAudioGroup for each audio group, followed by
 * that group's instrument set-ups, and ends with bootDSPs. The m_current pointers alias entries of
 * m_processors and are cleared together with them. Once per painted frame, fetchTaskListData hands
 * new frames to every processor. A sample-rate change is only flagged on the hardware thread and
 * is applied at the next fetch.
 */
#include "dsp/dspcontroller.h"

#include "config/globalconfig.h"
#include "dsp/dsp.h"
#include "dsp/dspaudiogroup.h"
#include "dsp/dspconfiguration.h"
#include "dsp/dspfpga.h"
#include "dsp/dspinputchannel.h"
#include "dsp/dspinstrument.h"
#include "dsp/dspprogrammeterinstrument.h"
#include "dsp/dspprograms.h"
#include "dsp/outputdata.h"
#include "dsp/ppmdsp.h"
#include "hardware/deadlinetimer.h"
#include "hardware/spilink.h"
#include "utility/functiontrace.h"

#include <cerrno>
#include <cstdio>

namespace {

// Internal channels of the programme-meter and loudness pair start above
// the 16 processor inputs.
const int firstInternalChannel = 16;
const int allOutputs = 0xFFFF;
// Pause in bootDSPs between writing the routing and resetting the processors.
const int bootSettleMilliseconds = 100;
// A vectorscope processor writes one point word a sample into the FPGA's
// sample memory, its traces alternating.
const int vectorscopeReceiveCount = 1;

// A processor-program operation of a set-up, forwarded when the programs
// are installed; false after a warning otherwise.
bool forward(DspPrograms::Setup setup, Dsp *program, DspInstrument *instrument,
             const char *operation)
{
    DspPrograms *programs = DspPrograms::instance();
    if (!program || !programs) {
        std::printf("----warning: %s: no processor for the instrument\n", operation);
        return false;
    }
    // The set-up's result is whatever DspPrograms returns for the operation.
    return programs->setup(setup, program, instrument);
}

} // namespace

DspController &dspControllerInstance()
{
    // A function-local static is created on the first call, and the language makes that first
    // initialisation thread-safe.
    static DspController controller;
    return controller;
}

void fetchDspData()
{
    dspControllerInstance().fetchTaskListData();
}

DspController::DspController()
{
    // Starts from the same empty state a preset reset gives, including zero fetched frames.
    startConfig();
}

// Processors first: they may still point at output data in their lists.
DspController::~DspController()
{
    for (std::unique_ptr<Dsp> &processor : m_processors)
        processor.reset();
    m_outputData.clear();
    m_inputChannels.clear();
}

void DspController::startConfig()
{
    FunctionTrace trace("dsp/dspcontroller.cpp", "DspController::startConfig");
    // Reset before the lists are cleared, for the same reason as in the destructor. Clearing the
    // lists deletes every owned input channel and output data object.
    for (std::unique_ptr<Dsp> &processor : m_processors)
        processor.reset();
    m_outputData.clear();
    m_inputChannels.clear();
    m_currentPpmDsp = nullptr;
    m_currentSplDsp = nullptr;
    m_currentMcDsp = nullptr;
    m_currentRtaDsp = nullptr;
    m_currentVscDsp = nullptr;
    m_currentVscDualDsp = nullptr;
    m_radarCount = 0;
    m_vectorscopeCount = 0;
    m_nextCore = 0;
    m_nextChip = 0;
    Dsp::setFetchedFrames(0);
}

void DspController::nextCore()
{
    // Takes the lowest free slot. When both slots are taken, the last choice stays, so
    // createOnNextCore finds that slot occupied and warns.
    if (!m_processors[0]) {
        m_nextChip = 0;
        m_nextCore = 0;
    } else if (!m_processors[1]) {
        m_nextChip = 0;
        m_nextCore = 1;
    }
}

bool DspController::isNextCorePossible() const
{
    return !m_processors[0] || !m_processors[1];
}

bool DspController::isOneDspPossible() const
{
    return !m_processors[0] && !m_processors[1];
}

bool DspController::reserveNextPpmSpl()
{
    DspPrograms *programs = DspPrograms::instance();
    if (!isOneDspPossible() || !programs) {
        m_nextInternalChannel = 0;
        return false;
    }
    const int chip = 0;
    m_processors[chip * 2].reset(new PpmDsp(chip, 0));
    m_currentPpmDsp = static_cast<PpmDsp *>(m_processors[chip * 2].get());
    m_processors[chip * 2 + 1].reset(programs->create(DspPrograms::SplProgram, chip, 1));
    m_currentSplDsp = m_processors[chip * 2 + 1].get();
    // Internal channels restart at 16 for each new pair.
    m_nextInternalChannel = firstInternalChannel;
    return true;
}

int DspController::reserveInternalPpmSplChannelIndex()
{
    // Post-increment: the first call after a reservation returns 16, the next returns 17.
    return m_nextInternalChannel++;
}

void DspController::addDspInputChannel(DspInputChannel *channel)
{
    // The controller takes ownership; the object is deleted at the next startConfig or at
    // destruction.
    m_inputChannels.emplace_back(channel);
}

void DspController::addOutputData(OutputData *output)
{
    m_outputData.emplace_back(output);
}

Dsp *DspController::getDsp(int slot) const
{
    // The unsigned cast also rejects negative slots: -1 becomes a huge value and fails the test.
    if (unsigned(slot) >= unsigned(SlotCount)) {
        std::printf("DspController::getDsp: index out of range: %i\n", slot);
        return nullptr;
    }
    return m_processors[slot].get();
}

int DspController::getData(int slot, int row, int index) const
{
    Dsp *dsp = getDsp(slot);
    if (!dsp) {
        std::printf("DspController::getData: invalid dspIndex: %i\n", slot);
        // A 0 returned here cannot be told apart from a real data value of 0.
        return 0;
    }
    return dsp->getData(row, index);
}

Dsp *DspController::createOnNextCore(int program)
{
    nextCore();
    // m_nextChip is always 0, so the slot equals the core.
    const int slot = m_nextChip * 2 + m_nextCore;
    DspPrograms *programs = DspPrograms::instance();
    if (m_processors[slot]) {
        std::printf("----warning: DspController: no free DSP core\n");
        return nullptr;
    }
    if (!programs) {
        std::printf("----warning: DspController: no DSP program of that kind\n");
        return nullptr;
    }
    m_processors[slot].reset(
        programs->create(DspPrograms::Program(program), m_nextChip, m_nextCore));
    return m_processors[slot].get();
}

bool DspController::setupAudioGroup(DspAudioGroup *group)
{
    FunctionTrace trace("dsp/dspcontroller.cpp", "DspController::setupAudioGroup");
    if (!group)
        return false;
    // The group forgets the channels and outputs of the last configuration
    // (freed by startConfig) first, also when it needs or finds no
    // processor now.
    group->startDspConfig();
    // A group whose instruments are all vectorscopes or spectrum analysers needs no pair and takes
    // no core.
    if (group->pairInstrumentCount() == 0)
        return false;
    // The current PpmDsp is reused when it can take this group's channel count. Otherwise a new
    // pair is reserved, which only works while both cores are free. So a second group that does
    // not fit the first pair fails with the warning.
    const bool fits =
        m_currentPpmDsp && m_currentPpmDsp->isProgramMeterPossible(group->channelCount());
    if ((!fits && !reserveNextPpmSpl()) || !m_currentPpmDsp || !m_currentSplDsp
        || !DspPrograms::instance()) {
        std::printf("warning: no free DSP for PPM and SPL program\n");
        return false;
    }
    // The loudness side is set up only after the programme meter succeeds.
    if (!m_currentPpmDsp->setupAudioGroup(group))
        return false;
    return DspPrograms::instance()->setupAudioGroup(m_currentSplDsp, group);
}

bool DspController::setupProgramMeter(DspProgramMeterInstrument *instrument)
{
    if (!m_currentPpmDsp || !m_currentSplDsp) {
        std::printf("----warning: setupProgramMeter: no ppmdsp or spldsp");
        return false;
    }
    // Both set-ups run before the results are combined, so the loudness side is set up even when
    // the meter part fails.
    const bool meter = m_currentPpmDsp->setupProgramMeter(instrument);
    const bool loudness = forward(DspPrograms::SplSetupProgramMeter, m_currentSplDsp, instrument,
                                  "setupProgramMeter");
    return meter && loudness;
}

bool DspController::setupAesEbuStatus(DspInstrument *instrument)
{
    if (!m_currentPpmDsp)
        return false;
    // Returns true whenever a programme-meter processor exists.
    m_currentPpmDsp->setupAesEbuStatus(instrument);
    return true;
}

bool DspController::setupDialnorm(DspInstrument *instrument)
{
    return forward(DspPrograms::SplSetupDialnorm, m_currentSplDsp, instrument, "setupDialnorm");
}

bool DspController::setupSplSum(DspInstrument *instrument)
{
    return forward(DspPrograms::SplSetupSplSum, m_currentSplDsp, instrument, "setupSplSum");
}

bool DspController::setupLra(DspInstrument *instrument)
{
    return forward(DspPrograms::SplSetupLra, m_currentSplDsp, instrument, "setupLra");
}

bool DspController::setupLoudnessNumeric(DspInstrument *instrument)
{
    return forward(DspPrograms::SplSetupLoudnessNumeric, m_currentSplDsp, instrument,
                   "setupLoudnessNumeric");
}

bool DspController::setupLoudnessSum(DspInstrument *instrument)
{
    return forward(DspPrograms::SplSetupLoudnessSum, m_currentSplDsp, instrument,
                   "setupLoudnessSum");
}

bool DspController::setupRadar(DspInstrument *instrument)
{
    // Counted before forwarding, so a failed set-up still uses one of the two radars that
    // isRadarInstrumentPossible allows.
    ++m_radarCount;
    return forward(DspPrograms::SplSetupRadar, m_currentSplDsp, instrument, "setupRadar");
}

Dsp *DspController::createMcDsp()
{
    Dsp *mc = createOnNextCore(DspPrograms::McProgram);
    // On failure the previous multicorrelator processor stays current.
    if (mc)
        m_currentMcDsp = mc;
    return mc;
}

bool DspController::setupMulticorrelator(DspInstrument *instrument)
{
    DspAudioGroup *group = instrument ? instrument->dspAudioGroup() : nullptr;
    if (!group)
        return false;
    // Stereo groups use the programme meter's correlator and need no core of their own.
    if (group->isStereo()) {
        if (!m_currentPpmDsp)
            return false;
        return m_currentPpmDsp->setupStereoCorrelator(instrument);
    }
    DspPrograms *programs = DspPrograms::instance();
    // A group that already has a multicorrelator slot reuses the current processor. Otherwise a
    // processor with room is needed, and a new one is created when the current one is full.
    // Without DspPrograms the room test is skipped.
    if (group->mcDspGroupIndex() < 0) {
        if (!m_currentMcDsp && !createMcDsp())
            return false;
        if (programs && !programs->isSsaMcPossible(m_currentMcDsp) && !createMcDsp())
            return false;
    }
    return forward(DspPrograms::McSetupSsaMc, m_currentMcDsp, instrument, "setupMulticorrelator");
}

bool DspController::setupSsa(DspInstrument *instrument)
{
    DspAudioGroup *group = instrument ? instrument->dspAudioGroup() : nullptr;
    if (!group)
        return false;
    DspPrograms *programs = DspPrograms::instance();
    if (group->mcDspGroupIndex() < 0) {
        if ((!m_currentMcDsp || (programs && !programs->isSsaMcPossible(m_currentMcDsp)))
            && !createMcDsp())
            return false;
        if (programs && !programs->isSsaMcPossible(m_currentMcDsp) && !createMcDsp())
            return false;
    }
    // The loudness part comes first; if it fails, the multicorrelator part is not attempted
    // because of the short-circuit.
    if (!forward(DspPrograms::SplSetupSsaMc, m_currentSplDsp, instrument, "setupSsa")
        || !forward(DspPrograms::McSetupSsaMc, m_currentMcDsp, instrument, "setupSsa"))
        return false;
    instrument->setPpmDsp(m_currentPpmDsp);
    return true;
}

bool DspController::setupVsc(DspInstrument *instrument)
{
    // Counted before any processor is created, so isVectorscopeInstrumentPossible sees the attempt
    // even if creation fails.
    ++m_vectorscopeCount;
    DspConfiguration *configuration = DspConfiguration::instance();
    Dsp *vsc = nullptr;
    // With exactly two vectorscopes in the preset, both share one dual program. Any other count
    // uses the single program. Each program is created once and then reused.
    if (configuration && configuration->vectorscopeCount() == 2) {
        if (!m_currentVscDualDsp)
            m_currentVscDualDsp = createOnNextCore(DspPrograms::VscDualProgram);
        vsc = m_currentVscDualDsp;
    } else {
        if (!m_currentVscDsp)
            m_currentVscDsp = createOnNextCore(DspPrograms::VscProgram);
        vsc = m_currentVscDsp;
    }
    return forward(DspPrograms::VscSetupVsc, vsc, instrument, "setupVsc");
}

bool DspController::setupRta(DspInstrument *instrument)
{
    // Every spectrum analyser takes a fresh core; m_currentRtaDsp points at the last one created.
    Dsp *rta = createOnNextCore(DspPrograms::RtaProgram);
    if (!rta)
        return false;
    m_currentRtaDsp = rta;
    return forward(DspPrograms::RtaSetupRta, rta, instrument, "setupRta");
}

bool DspController::isAudioGroupPossible(int channels) const
{
    // The group fits if the current pair can take its channels, or if both cores are free for a
    // new pair.
    if (m_currentPpmDsp && m_currentPpmDsp->isProgramMeterPossible(channels))
        return true;
    return isOneDspPossible();
}

bool DspController::isProgramMeterInstrumentPossible(DspAudioGroup *group) const
{
    // Only one programme or moving-coil meter per group; a null group always passes.
    return !group || !group->holdsProgramMeter();
}

bool DspController::isMovingCoilInstrumentPossible(DspAudioGroup *group) const
{
    return isProgramMeterInstrumentPossible(group);
}

bool DspController::isMulticorrelatorInstrumentPossible(DspAudioGroup *group) const
{
    if (group && (group->mcDspGroupIndex() >= 0 || group->isStereo()))
        return true;
    DspPrograms *programs = DspPrograms::instance();
    if (m_currentMcDsp && programs && programs->isSsaMcPossible(m_currentMcDsp))
        return true;
    return isNextCorePossible();
}

bool DspController::isSsaInstrumentPossible(DspAudioGroup *group) const
{
    if (group && group->mcDspGroupIndex() >= 0)
        return true;
    DspPrograms *programs = DspPrograms::instance();
    if (m_currentMcDsp && programs && programs->isSsaMcPossible(m_currentMcDsp))
        return true;
    return isNextCorePossible();
}

bool DspController::isVectorscopeInstrumentPossible() const
{
    // No vectorscope yet: a free core is needed and no single program may exist. One vectorscope:
    // a second is allowed only when AppIsPx8 is set. Two: none more.
    if (m_vectorscopeCount >= 2)
        return false;
    if (m_vectorscopeCount == 1)
        return globalConfig.AppIsPx8.value;
    return isNextCorePossible() && !m_currentVscDsp;
}

bool DspController::isRtaInstrumentPossible() const
{
    return isNextCorePossible();
}

bool DspController::isRadarInstrumentPossible(DspAudioGroup *) const
{
    // The limit counts radars across all groups; the group argument is ignored.
    return m_radarCount < 2;
}

bool DspController::isLoudnessNumericInstrumentPossible(DspAudioGroup *) const
{
    return true;
}

bool DspController::isLoudnessSumInstrumentPossible(DspAudioGroup *) const
{
    return true;
}

bool DspController::isLraInstrumentPossible() const
{
    return true;
}

bool DspController::isDialnormInstrumentPossible() const
{
    return true;
}

bool DspController::isSplSumInstrumentPossible() const
{
    return true;
}

bool DspController::isAesEbuStatusInstrumentPossible() const
{
    return true;
}

bool DspController::isMonitoringInstrumentPossible() const
{
    return true;
}

bool DspController::isGainReductionInstrumentPossible() const
{
    return true;
}

void DspController::createInstrumentsForResourceTest()
{
    FunctionTrace trace("dsp/dspcontroller.cpp", "DspController::createInstrumentsForResourceTest");
    // The task list is stopped and the processors reset before startConfig destroys the programs.
    spiStopTaskList();
    spiDspReset();
    startConfig();
    DspConfiguration *configuration = DspConfiguration::instance();
    if (!configuration)
        return;
    // Replays the preset in list order: each group's set-up runs before its instruments' setupDsp,
    // so the slots and counters end as the real configuration would leave them. Nothing is booted.
    for (const DspConfiguration::Group &group : configuration->instrumentGroups()) {
        if (group.audioGroup)
            setupAudioGroup(group.audioGroup);
        for (DspInstrument *instrument : group.instruments)
            instrument->setupDsp();
    }
}

bool DspController::bootDSPs()
{
    FunctionTrace trace("dsp/dspcontroller.cpp", "DspController::bootDSPs");
    DspFpga *fpga = DspFpga::instance();
    if (fpga) {
        fpga->clearRoutingTable();
        // All three output selections are opened before the routes are written.
        for (int i = 0; i < 3; ++i)
            fpga->setDspOutputSelection(i, allOutputs);
        if (globalConfig.OutputRouting.getValue() == OutputRoutingIndividual)
            for (const auto &route : fpga->individualOutputRoutes())
                fpga->routeOutput(route.first, route.second);
        fpga->updateInternalReferenceSamplerate();
    }
    // Input channels place their routes first, then each processor adds its own routing. Only then
    // is the output selection written.
    for (const std::unique_ptr<DspInputChannel> &channel : m_inputChannels)
        channel->route();
    for (std::unique_ptr<Dsp> &processor : m_processors)
        if (processor)
            processor->setupRouting();
    if (fpga)
        fpga->writeDspOutputSelection();
    DeadlineTimer::wait(bootSettleMilliseconds);
    // The processors are reset, each one is booted, and then all are started together.
    spiDspReset();
    for (std::unique_ptr<Dsp> &processor : m_processors)
        if (processor)
            processor->boot();
    spiDspStart();
    if (fpga) {
        // A vectorscope's points reach the program only through the sample
        // ring, which the FPGA feeds and runs only while it is told to.
        const bool scope = m_currentVscDsp || m_currentVscDualDsp;
        // Writes a receive count of zero when neither vectorscope program exists.
        fpga->setSampleMemoryReceiveCount(scope ? vectorscopeReceiveCount : 0);
        fpga->writeRoutingTable();
        fpga->update();
        // The rate is read after fpga->update(), so recalcSamplerateConfig below uses the current
        // rate.
        setDspSamplerate(fpga->getSamplerate());
    }
    std::printf("recalcSamplerateConfig, samplerate: %i\n", dspSamplerate());
    for (std::unique_ptr<Dsp> &processor : m_processors) {
        if (processor) {
            processor->recalcSamplerateConfig();
            processor->writeConfig();
        }
    }
    bool started = true;
    for (std::unique_ptr<Dsp> &processor : m_processors) {
        if (processor) {
            processor->initTasklist();
            // isTaskListStarted is evaluated first, so every processor's task list is still
            // initialised after one of them fails.
            started = processor->isTaskListStarted() && started;
        }
    }
    if (fpga)
        fpga->selectSyncReference();
    return started;
}

bool DspController::fetchTaskListData()
{
    // exchange clears the flag atomically. A change reported while the processors are being
    // updated sets the flag again and is applied at the following fetch.
    if (m_samplerateChanged.exchange(false))
        applySamplerateChange();
    int *buffers[SlotCount];
    for (int slot = 0; slot < SlotCount; ++slot)
        buffers[slot] = m_processors[slot] ? m_processors[slot]->dataBuffer() : nullptr;
    int frames = 0;
    if (spiFetchTaskListData(buffers, &frames) != 0) {
        // errno is read straight after the failing fetch.
        if (errno == SpiTimeoutError)
            std::printf("SPI_DSP_GET_TASKLIST_DATA: timeout error\n");
        else
            std::printf("SPI_DSP_GET_TASKLIST_DATA: unknown error: %i\n", errno);
        return false;
    }
    // The frame count is stored before the updates, so each processor sees this fetch's count.
    Dsp::setFetchedFrames(frames);
    for (std::unique_ptr<Dsp> &processor : m_processors)
        if (processor)
            processor->update();
    return true;
}

// Runs on the hardware-update thread under the hardware mutex. The
// processors' parameter blocks belong to the GUI thread, which builds,
// fetches and sets them up: they are reconfigured there, at the next fetch.
QString DspController::dspImageName(int index) const
{
    // Out-of-range indices and empty slots both give an empty string.
    if (unsigned(index) >= unsigned(SlotCount) || !m_processors[index])
        return QString();
    return QString::fromLatin1(m_processors[index]->getImageName());
}

bool DspController::writeProgramMeterDsp(int command, const std::vector<int> &words)
{
    if (!m_currentPpmDsp)
        return false;
    // The vector's size is passed as the word count.
    m_currentPpmDsp->writeData(command, words.data(), int(words.size()));
    return true;
}

bool DspController::writeLoudnessDsp(int command, const std::vector<int> &words)
{
    if (!m_currentSplDsp)
        return false;
    m_currentSplDsp->writeData(command, words.data(), int(words.size()));
    return true;
}

void DspController::onSamplerateChange()
{
    DspFpga *fpga = DspFpga::instance();
    // Without an FPGA the stored rate is left unchanged.
    if (fpga)
        setDspSamplerate(fpga->getSamplerate());
    std::printf("DspController::onSamplerateChange: %i\n", dspSamplerate());
    // Set only after the new rate is stored, so the fetch that sees the flag reconfigures the
    // processors with that rate.
    m_samplerateChanged = true;
    if (fpga) {
        fpga->writeAdcGains();
        fpga->updateAesStatusBlock();
    }
}

void DspController::applySamplerateChange()
{
    for (std::unique_ptr<Dsp> &processor : m_processors)
        if (processor)
            processor->onSamplerateChange();
}

int DspController::frameCount() const
{
    // The frame counters are static in Dsp and shared by every processor.
    return Dsp::fetchedFrames();
}

int DspController::latestFrame() const
{
    return Dsp::latestFrame();
}

void DspController::setLatestFrame(int frame)
{
    Dsp::setLatestFrame(frame);
}
