#ifndef DSP_DSPCONTROLLER_H
#define DSP_DSPCONTROLLER_H

#include "config/presetprocessorreset.h"
#include "hardware/board/dspcontrollerhost.h"

#include <atomic>
#include <memory>
#include <vector>

class Dsp;
class DspAudioGroup;
class DspInputChannel;
class DspInstrument;
class DspProgramMeterInstrument;
class OutputData;
class PpmDsp;

// The single owner of the signal processors: decides which program runs on
// which core, creates the programs as instruments ask for them, answers
// whether one more instrument or group fits, boots both cores with the
// routing that feeds them, fetches their frames once per painted frame and
// tells them of a new sample rate. It owns every input channel and every
// output-data object of the configuration. The preset manager resets it
// (startConfig) before it deletes the groups it was configured for; the
// FPGA objects reach it as their DspControllerHost.
class DspController : public PresetProcessorReset, public DspControllerHost
{
public:
    static constexpr int SlotCount = 2; // one chip, two cores: slot = chip x 2 + core

    DspController();
    ~DspController() override;
    DspController(const DspController &) = delete;
    DspController &operator=(const DspController &) = delete;

    // Back to the empty state: no processor, input channel or output data.
    void startConfig() override;

    bool isNextCorePossible() const;
    bool isOneDspPossible() const;
    // The next internal (computed) channel of the programme-meter and
    // loudness pair, taken.
    int reserveInternalPpmSplChannelIndex();
    // Registration of the objects the controller owns (made with new).
    void addDspInputChannel(DspInputChannel *channel);
    void addOutputData(OutputData *output);

    Dsp *getDsp(int slot) const;
    int getData(int slot, int row, int index) const;
    PpmDsp *currentPpmDsp() const { return m_currentPpmDsp; }
    Dsp *currentSplDsp() const { return m_currentSplDsp; }
    Dsp *currentMcDsp() const { return m_currentMcDsp; }
    Dsp *currentRtaDsp() const { return m_currentRtaDsp; }
    Dsp *currentVscDsp() const { return m_currentVscDsp; }
    Dsp *currentVscDualDsp() const { return m_currentVscDualDsp; }
    int nextInternalChannel() const { return m_nextInternalChannel; }
    const std::vector<std::unique_ptr<OutputData>> &outputData() const { return m_outputData; }
    const std::vector<std::unique_ptr<DspInputChannel>> &inputChannels() const
    {
        return m_inputChannels;
    }

    // The set-ups return false when nothing was set up (no processor, no
    // free core); the reason is printed.
    bool setupAudioGroup(DspAudioGroup *group);
    bool setupProgramMeter(DspProgramMeterInstrument *instrument);
    bool setupAesEbuStatus(DspInstrument *instrument);
    bool setupDialnorm(DspInstrument *instrument);
    bool setupSplSum(DspInstrument *instrument);
    bool setupLra(DspInstrument *instrument);
    bool setupLoudnessNumeric(DspInstrument *instrument);
    bool setupLoudnessSum(DspInstrument *instrument);
    bool setupRadar(DspInstrument *instrument);
    bool setupMulticorrelator(DspInstrument *instrument);
    bool setupSsa(DspInstrument *instrument);
    bool setupVsc(DspInstrument *instrument);
    bool setupRta(DspInstrument *instrument);

    bool isAudioGroupPossible(int channels) const;
    bool isProgramMeterInstrumentPossible(DspAudioGroup *group) const;
    bool isMovingCoilInstrumentPossible(DspAudioGroup *group) const;
    bool isMulticorrelatorInstrumentPossible(DspAudioGroup *group) const;
    bool isSsaInstrumentPossible(DspAudioGroup *group) const;
    bool isVectorscopeInstrumentPossible() const;
    bool isRtaInstrumentPossible() const;
    bool isRadarInstrumentPossible(DspAudioGroup *group) const;
    bool isLoudnessNumericInstrumentPossible(DspAudioGroup *group) const;
    bool isLoudnessSumInstrumentPossible(DspAudioGroup *group) const;
    bool isLraInstrumentPossible() const;
    bool isDialnormInstrumentPossible() const;
    bool isSplSumInstrumentPossible() const;
    bool isAesEbuStatusInstrumentPossible() const;
    bool isMonitoringInstrumentPossible() const;
    bool isGainReductionInstrumentPossible() const;

    // Rebuilds the allocation of the loaded preset with the processors
    // reset and not booted, for the possibility tests.
    void createInstrumentsForResourceTest();
    // Routes, boots and configures the processors set up; false when a
    // task list could not be started.
    bool bootDSPs();
    // Hands the frames gathered since the last fetch to the processors;
    // false on a link error, which leaves the last values readable.
    bool fetchTaskListData();
    // A new sample rate reported by the FPGA (hardware-update thread, under
    // the hardware mutex); the processors are reconfigured at the next
    // fetch on the GUI thread, before it reads their frames.
    void onSamplerateChange() override;
    // DspControllerHost: the image of a slot ("" when empty or outside), and
    // command words for the current programme-meter and loudness processors.
    QString dspImageName(int index) const override;
    bool writeProgramMeterDsp(int command, const std::vector<int> &words) override;
    bool writeLoudnessDsp(int command, const std::vector<int> &words) override;
    bool isSamplerateChangePending() const { return m_samplerateChanged; }

    int frameCount() const;
    int latestFrame() const;
    void setLatestFrame(int frame);

private:
    void nextCore();
    bool reserveNextPpmSpl();
    // A new program on the core nextCore() chose; null after a warning
    // when that core is taken.
    Dsp *createOnNextCore(int program);
    Dsp *createMcDsp();
    void applySamplerateChange();

    std::unique_ptr<Dsp> m_processors[SlotCount];
    PpmDsp *m_currentPpmDsp = nullptr;
    Dsp *m_currentSplDsp = nullptr;
    Dsp *m_currentMcDsp = nullptr;
    Dsp *m_currentRtaDsp = nullptr;
    Dsp *m_currentVscDsp = nullptr;
    Dsp *m_currentVscDualDsp = nullptr;
    int m_radarCount = 0;
    int m_vectorscopeCount = 0;
    int m_nextCore = 0;
    int m_nextChip = 0;
    std::vector<std::unique_ptr<OutputData>> m_outputData;
    std::vector<std::unique_ptr<DspInputChannel>> m_inputChannels;
    int m_nextInternalChannel = 0;
    std::atomic<bool> m_samplerateChanged{false};
};

// The one controller, made on first use and destroyed at exit.
DspController &dspControllerInstance();
// The per-frame fetch of the painted frame.
void fetchDspData();

#endif
