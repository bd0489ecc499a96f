/*
 * Holds the test doubles the processor tests hand to the controller and its programs. A TestGroup
 * carries the channel layout that set-up code reads and, in plain public fields, the inputs,
 * outputs, processor pointers and indices it is handed, which tests then inspect; startDspConfig
 * empties those records before a new configuration. TestLoudnessType and TestMeter answer the
 * settings a set-up asks for from their fields or with fixed marker words. TestPrograms hands out
 * RecordingProgram objects built on a small command table, while TestFpga logs its calls in order
 * and TestConfiguration returns whatever its fields hold.
 */
#ifndef TESTS_DSP_TESTDOUBLES_H
#define TESTS_DSP_TESTDOUBLES_H

// Test doubles of what the processor layer asks of the layers around it:
// groups, instruments, loudness types, the FPGA, the preset and the other
// processor programs. Each records what it was told.

#include "dsp/dsp.h"
#include "dsp/dspaudiogroup.h"
#include "dsp/dspconfiguration.h"
#include "dsp/dspfpga.h"
#include "dsp/dspinputchannel.h"
#include "dsp/dsploudnesstype.h"
#include "dsp/dspprogrammeterinstrument.h"
#include "dsp/dspprograms.h"
#include "dsp/dspradarinstrument.h"
#include "dsp/sploutputdata.h"

#include <QList>
#include <QStringList>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

// Every override reads or writes a public field, so a test sets the layout before set-up and reads
// the reservations after it.
class TestGroup : public DspAudioGroup
{
public:
    // Stereo defaults to true; the fixture's addGroup passes true only for two channels.
    explicit TestGroup(int channels = 2, bool stereo = true) : channels(channels), stereo(stereo) {}

    int pairInstrumentCount() const override { return instruments; }
    bool holdsProgramMeter() const override { return programMeter; }
    // Counts each configuration start and empties the reservation lists, processor pointers and MC
    // index, so the next set-up starts with nothing reserved; settings such as channels, mode and
    // loudness type are kept.
    void startDspConfig() override
    {
        ++starts;
        inputs.clear();
        outputs.clear();
        ppm = nullptr;
        splInputs.clear();
        splOutputs.clear();
        loudnessOutputs.clear();
        spl = nullptr;
        mcIndex = -1;
    }
    int channelCount() const override { return channels; }
    // Every channel is offset by 32: channel 2 routes from 32 + 2 = 34.
    int calculateAudioInputRouting(int channel) const override { return 32 + channel; }
    bool isStereo() const override { return stereo; }
    bool isDigital() const override { return digital; }
    float dbFor0dbfs() const override { return db0dbfs; }
    int analogCalibration(int) const override { return calibration; }
    int getLastPpmStartOffset() const override
    {
        // Zero when no PPM inputs are held, else the processor channel of the first one.
        return inputs.isEmpty() ? 0 : inputs.first()->channel();
    }
    int mcDspGroupIndex() const override { return mcIndex; }
    void setMcDspGroupIndex(int index) override { mcIndex = index; }
    int channelModeType() const override { return modeType; }
    int layoutCode() const override { return layout; }
    bool isDownmixMonitoring() const override { return downmix; }
    QList<float> downmixWeightings() const override { return weightings; }
    QStringList logicalChannelLabels() const override { return labels; }
    // An unknown label gives -1 from indexOf.
    int logicalChannelIndex(const QString &label) const override { return labels.indexOf(label); }
    QList<DspInputChannel *> &ppmInputChannels() override { return inputs; }
    QList<OutputData *> &ppmOutputData() override { return outputs; }
    PpmDsp *ppmDsp() const override { return ppm; }
    void setPpmDsp(PpmDsp *dsp) override { ppm = dsp; }
    Dsp *splDsp() const override { return spl; }
    void setSplDsp(Dsp *dsp) override { spl = dsp; }
    QList<DspInputChannel *> &splInputChannels() override { return splInputs; }
    QList<SplOutputData *> &splOutputData() override { return splOutputs; }
    QList<OutputData *> &loudnessOutputData() override { return loudnessOutputs; }
    void setLoudnessSumIndex(int index) override { loudnessSumIndex = index; }
    int getLastSplStartOffset() const override
    {
        // Same rule for the SPL inputs: zero when none are held.
        return splInputs.isEmpty() ? 0 : splInputs.first()->channel();
    }
    DspLoudnessType *dspLoudnessType() const override { return loudnessType; }
    // Gains of -6 dB in Q20 (0x40000), one per channel.
    bool setupMonoDownmix(int *words) const override
    {
        // Refuses a negative mode type or a missing loudness type, which the dialnorm test relies
        // on; words must have room for one int per channel.
        if (modeType < 0 || !loudnessType)
            return false;
        for (int i = 0; i < channels; ++i)
            words[i] = 0x40000 + i;
        return true;
    }
    bool isIntegratedLoudnessUsed() const override { return integratedUsed; }
    bool isLoudnessRangeUsed() const override { return rangeUsed; }
    bool isLoudnessUsed() const override { return loudnessUsed; }
    DspRadarInstrument *activeRadarInstrument() const override { return radar; }

    int channels;
    bool stereo;
    int instruments = 1;
    bool programMeter = false;
    bool digital = true;
    float db0dbfs = 24.0f;
    // Tenths of dBu as the ballistics test uses it: 60 leaves the factor at 1, 160 lowers it by 10
    // dB.
    int calibration = 0;
    int mcIndex = -1;
    bool downmix = false;
    QList<float> weightings;
    QStringList labels;
    // Number of startDspConfig calls.
    int starts = 0;
    QList<DspInputChannel *> inputs;
    QList<OutputData *> outputs;
    PpmDsp *ppm = nullptr;
    Dsp *spl = nullptr;
    int modeType = 2; // stereo
    int layout = 1;
    QList<DspInputChannel *> splInputs;
    QList<SplOutputData *> splOutputs;
    QList<OutputData *> loudnessOutputs;
    // Stays -1 until setLoudnessSumIndex stores a sum's index.
    int loudnessSumIndex = -1;
    DspLoudnessType *loudnessType = nullptr;
    bool integratedUsed = true;
    bool rangeUsed = true;
    bool loudnessUsed = true;
    DspRadarInstrument *radar = nullptr;
};

class TestMeter : public DspProgramMeterInstrument
{
public:
    // Scale defaults to Dig60, the name the SPL tests pass as well.
    explicit TestMeter(TestGroup *group, const QString &scale = "Dig60")
        : group(group), scale(scale) {}

    DspAudioGroup *dspAudioGroup() const override { return group; }
    void setupDsp() override { ++setups; }
    void setupBallistik(int index, int *slot) override
    {
        // Marks each of the three words with the index (0x100, 0x200, 0x300 plus index) so a test
        // can see which slot got which channel.
        slot[0] = 0x100 + index;
        slot[1] = 0x200 + index;
        slot[2] = 0x300 + index;
    }
    void setPpmDsp(PpmDsp *dsp) override { ppm = dsp; }
    void setCorrelatorIndex(int index) override { correlator = index; }
    QString scaleName() const override { return scale; }
    int integrationTime() const override { return time; }
    int dcFilter() const override { return dc; }
    bool isVu() const override { return vu; }
    bool isMovingCoil() const override { return movingCoil; }
    bool spotCorrelatorEnabled() const override { return spot; }
    int barStyle() const override { return style; }
    void setSumDiffGroup(int *words, int firstChannel) override
    {
        // Keeps the caller's pointer; updateSumDiffGains writes through it, so it must run after
        // this.
        mix = words;
        mixChannel = firstChannel;
    }
    void updateSumDiffGains() override
    {
        // Words 2 and 3 of the sum/diff block get fixed marker gains.
        mix[2] = 0x111;
        mix[3] = 0x222;
    }
    void addPpmBalOutputData(OutputData *output) override { outputs.append(output); }
    void addSplOutputData(OutputData *output) override { splOutputs.append(output); }

    TestGroup *group;
    QString scale;
    int time = 2;
    int dc = 0;
    bool vu = false;
    bool movingCoil = false;
    bool spot = false;
    int setups = 0;
    PpmDsp *ppm = nullptr;
    // Stays -1 until a correlator index is set.
    int correlator = -1;
    int *mix = nullptr;
    int mixChannel = -1;
    QList<OutputData *> outputs;
    // 1 by default, which keeps the loudness type's scale; the SPL test sets 0 for a PPM bar,
    // which makes the meter's own scale count.
    int style = 1;
    QList<OutputData *> splOutputs;
};

// An instrument of a kind whose processor program another class provides.
class TestInstrument : public DspInstrument
{
public:
    explicit TestInstrument(TestGroup *group) : group(group) {}
    DspAudioGroup *dspAudioGroup() const override { return group; }
    // Counts setupDsp calls; the other setters only record their argument.
    void setupDsp() override { ++setups; }
    void setPpmDsp(PpmDsp *dsp) override { ppm = dsp; }
    void setCorrelatorIndex(int index) override { correlator = index; }

    TestGroup *group;
    int setups = 0;
    PpmDsp *ppm = nullptr;
    int correlator = -1;
};

class TestRadar : public DspRadarInstrument
{
public:
    // Belongs to no group; a group reaches it through its radar field.
    DspAudioGroup *dspAudioGroup() const override { return nullptr; }
    void setupDsp() override {}
    float getDescriptorValue(int descriptor) const override
    {
        // Descriptor 1 gives the programme value, 3 the range, any other 0.
        return descriptor == 1 ? programme : descriptor == 3 ? range : 0.0f;
    }
    float programme = -23.0f;
    float range = 0.0f;
};

class TestLoudnessType : public DspLoudnessType
{
public:
    explicit TestLoudnessType(TestGroup *group) : group(group) {}
    // Each getter returns its field; the defaults give a non-SPL, K-weighted type on the "Loud"
    // scale.
    DspAudioGroup *dspAudioGroup() const override { return group; }
    int shortWeightingTime() const override { return seconds; }
    QList<float> channelWeightings() const override { return weightings; }
    float channelWeightingOffset() const override { return weightingOffset; }
    float levelOffset() const override { return offset; }
    float alignmentOffset() const override { return alignment; }
    float numericOffset() const override { return numeric; }
    float analogCorrectionFactor() const override { return correctionFactor; }
    float silenceGate() const override { return absoluteGate; }
    float relativeGate() const override { return relative; }
    int integrationFrameStep() const override { return frameStep; }
    bool isSplLoudnessType() const override { return spl; }
    QString scaleName() const override { return scale; }
    int weightingFilter() const override { return filter; }
    int momentaryIntegrationTime() const override { return integration; }
    // Words that show whether an instrument was handed over (p1 0x1001).
    void calculateBallistik(DspInstrument *instrument, int &p1, int &p2, int &p3,
                            int &p4) const override
    {
        p1 = instrument ? 0x1001 : 0x1000;
        // The other three words are fixed markers the ballistics test finds at their parameter
        // positions.
        p2 = 0x2000;
        p3 = 0x3000;
        p4 = 0x4000;
    }

    TestGroup *group;
    int seconds = 3;
    // Two zeros suit a stereo group; addGroup replaces them with one per channel.
    QList<float> weightings{0.0f, 0.0f};
    float weightingOffset = 0.0f;
    float offset = 0.0f;
    float alignment = 0.0f;
    float numeric = 0.0f;
    float correctionFactor = 1.0f;
    float absoluteGate = -70.0f;
    float relative = -10.0f;
    int frameStep = 1;
    bool spl = false;
    QString scale = "Loud";
    int filter = 4; // K-weighting
    // 0 unless a test picks a code; the tests use 5, 8 and 10.
    int integration = 0;
};

// A processor program with the loudness program's frame layout as far as
// the output data read it: row 10 the momentary words, row 11 the sample
// count and the energies.
class RecordingProgram : public Dsp
{
public:
    static DspCommand *table()
    {
        // One static table serves every instance, so no object may change it; its twelve rows
        // match the count handed to Dsp.
        static DspCommand rows[12] = {
            {0, "Keepalive", 0, 4}, {0, "ProfileDsp", 1, 6}, {0, "R2", 2, 16},
            {0, "R3", 3, 32},       {0, "R4", 4, 32},         {0, "R5", 5, 16},
            {0, "R6", 6, 8},        {0, "R7", 7, 8},          {0, "R8", 8, 8},
            {0, "R9", 9, 8},        {0, "Momentary", 10, 16}, {0, "Samples", 11, 33},
        };
        return rows;
    }
    RecordingProgram(int program, int chip, int core)
        : Dsp("TEST.PBL", chip, core, table(), 12), program(program) {}
    void initTasklist() override
    {
        // The task list names rows 0 and 11 only, bracketed by beginTaskList and endTaskList.
        beginTaskList();
        addTask(0, 0);
        addTask(11, 0);
        endTaskList();
    }
    const char *getClassName() const override { return "RecordingProgram"; }
    // Counts configuration writes; onSamplerateChange counts rate changes.
    void writeConfig() override { ++configs; }
    void onSamplerateChange() override { ++samplerateChanges; }
    // Sets word `index` of row `row` in frame `frame`.
    void set(int row, int index, int value, int frame = 0)
    {
        // Frames lie wordsPerFrame() apart: row 11, word 2 of frame 1 sits at wordsPerFrame() +
        // row 11's offset + 2.
        dataBuffer()[frame * wordsPerFrame() + command(row).offset + index] = value;
    }

    int program;
    int configs = 0;
    int samplerateChanges = 0;
};

class TestPrograms : public DspPrograms
{
public:
    Dsp *create(Program program, int chip, int core) override
    {
        // Records each requested kind in order and returns a new RecordingProgram that the caller
        // then owns.
        created.push_back(program);
        return new RecordingProgram(program, chip, core);
    }
    bool setupAudioGroup(Dsp *spl, DspAudioGroup *group) override
    {
        // Casts without checking, so the group must be a TestGroup; it stores the processor and
        // reports success every time.
        static_cast<TestGroup *>(group)->spl = spl;
        ++groupSetups;
        return true;
    }
    bool setup(Setup setup, Dsp *, DspInstrument *) override
    {
        // Records each set-up kind and accepts it whatever the processor or instrument.
        setups.push_back(setup);
        return true;
    }
    bool isSsaMcPossible(Dsp *) override { return mcRoom; }

    std::vector<Program> created;
    std::vector<Setup> setups;
    int groupSetups = 0;
    // Answer of isSsaMcPossible, true unless a test clears it.
    bool mcRoom = true;
};

class TestFpga : public DspFpga
{
public:
    // Each call appends a line to log in call order, so a test can check the sequence of FPGA
    // writes.
    void clearRoutingTable() override { log.push_back("clear"); }
    void setDspOutputSelection(int index, int mask) override
    {
        log.push_back("select " + std::to_string(index) + " " + std::to_string(mask));
    }
    void routeOutput(int output, int source) override
    {
        // Routes are also kept as (output, source) pairs, besides the log line.
        routes.emplace_back(output, source);
        log.push_back("route " + std::to_string(output) + " " + std::to_string(source));
    }
    void updateInternalReferenceSamplerate() override { log.push_back("reference"); }
    void writeDspOutputSelection() override { log.push_back("writeSelection"); }
    void writeRoutingTable() override { log.push_back("writeRouting"); }
    void update() override { log.push_back("update"); }
    int getSamplerate() override { return samplerate; }
    void writeAdcGains() override { log.push_back("adcGains"); }
    void updateAesStatusBlock() override { log.push_back("aesStatus"); }
    void selectSyncReference() override { log.push_back("syncReference"); }
    void setSampleMemoryReceiveCount(int count) override { log.push_back("receive " + std::to_string(count)); }
    // Returns whatever the test put in individual, empty by default.
    std::vector<std::pair<int, int>> individualOutputRoutes() override { return individual; }

    int samplerate = 48000;
    std::vector<std::string> log;
    std::vector<std::pair<int, int>> routes;
    std::vector<std::pair<int, int>> individual;
};

class TestConfiguration : public DspConfiguration
{
public:
    // Each query returns its field; all default to false, zero or an empty group list.
    QList<Group> instrumentGroups() override { return groups; }
    bool hasTimecodeReader() override { return timecode; }
    bool hasLtcTimecodeReader() override { return ltc; }
    bool hasMonitoringInstrument() override { return monitoring; }
    int vectorscopeCount() override { return vectorscopes; }
    bool calibrationPresetLoaded() override { return calibration; }
    bool analogSpdifPresetLoaded() override { return analogSpdif; }
    bool auxInAesPresetLoaded() override { return auxIn; }

    QList<Group> groups;
    bool timecode = false;
    bool ltc = false;
    bool monitoring = false;
    int vectorscopes = 0;
    bool calibration = false;
    bool analogSpdif = false;
    bool auxIn = false;
};

#endif
