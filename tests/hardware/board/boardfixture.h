#ifndef TESTS_HARDWARE_BOARD_BOARDFIXTURE_H
#define TESTS_HARDWARE_BOARD_BOARDFIXTURE_H

#include "support/hardwarefixture.h"

#include "hardware/board/dspcontrollerhost.h"
#include "hardware/board/presetgroupdomains.h"

#include <QString>

#include <map>
#include <utility>
#include <vector>

class Cyclone;
class SimFpgaI2c;
class SimGpio;
class SimI2cBus;

// What the FPGA objects asked of the signal-processor controller.
class RecordingDspHost : public DspControllerHost
{
public:
    void onSamplerateChange() override { ++samplerateChanges; }
    QString dspImageName(int index) const override
    {
        const auto found = images.find(index);
        return found == images.end() ? QString() : found->second;
    }
    bool writeProgramMeterDsp(int command, const std::vector<int> &words) override
    {
        if (hasProgramMeter)
            programMeterWrites.emplace_back(command, words);
        return hasProgramMeter;
    }
    bool writeLoudnessDsp(int command, const std::vector<int> &words) override
    {
        if (hasLoudness)
            loudnessWrites.emplace_back(command, words);
        return hasLoudness;
    }

    int samplerateChanges = 0;
    std::map<int, QString> images;
    bool hasProgramMeter = true;
    bool hasLoudness = true;
    std::vector<std::pair<int, std::vector<int>>> programMeterWrites;
    std::vector<std::pair<int, std::vector<int>>> loudnessWrites;
};

// The domains a test's preset measures.
class FixedGroupDomains : public PresetGroupDomains
{
public:
    std::vector<const Domain *> measuredDomains() const override { return domains; }
    std::vector<const Domain *> domains;
};

// The hardware fixture with the board layer's globals as at program start:
// an empty board controller, no FPGA object, the settings the layer reads at
// their defaults, and a recording signal-processor controller installed.
class BoardFixture : public HardwareFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The simulated SDI mainboard (second FPGA address answering) or the
    // standard mainboard, devices open.
    void sdiBoard();
    void standardBoard();
    // The board controller's fixed set for the mainboard chosen.
    void initBoardController();

    SimI2cBus &bus();
    SimFpgaI2c &fpga();
    SimGpio &gpio();

    RecordingDspHost m_dspHost;
    FixedGroupDomains m_groupDomains;
};

// The one-copy status equals what the getters answer one by one.
void expectStatusMatchesGetters(Cyclone &cyclone);

#endif
