#ifndef HARDWARE_BOARD_CYCLONEHARDWARE_H
#define HARDWARE_BOARD_CYCLONEHARDWARE_H

#include "hardware/board/cyclone.h"
#include "hardware/board/remotepincontrol.h"

#include <atomic>
#include <cstdint>
#include <mutex>

// The FPGA interface over the FPGA control link: a host-side image of
// everything it writes (ADC gains, routing table, AES status block,
// signal-processor output selection) and of everything it reads (channel
// status of the 48 receiver channels, receiver status, phase and frequency
// of the ten input pairs, status words). Writes stay in the image until the
// matching write operation sends them.
//
// Threads: update() runs on the hardware update thread and the configuration
// on the GUI thread, both under the application's hardware mutex; the GUI
// thread, the command thread and the views read the images without it. The
// images are therefore published under m_imageMutex, a lock taken alone for
// a copy and never held across a bus transfer or a call out, and the words
// read once per frame are atomics.
class CycloneHardware : public Cyclone
{
public:
    static const int AdcGainWords = 16;
    static const int RoutingEntries = 208;
    static const int AesStatusBytes = 48;
    static const int DspOutputSelections = 3;
    static const int ReceiverChannels = 48;
    static const int StatusBlockSize = 32;
    static const int StatusBytes = ReceiverChannels * StatusBlockSize;
    static const int InputPairs = 10;
    static const int FrequencyCounters = 20;
    static const int FrequencyHistory = 5;

    CycloneHardware();
    ~CycloneHardware();

    void updateAesStatusBlock() override;
    void clearRoutingTable() override;
    void routeOutput(unsigned destination, int source) override;
    int getRoutedInput(unsigned destination) override;
    void writeRoutingTable() override;
    void routeBoardInputsToSam(Board *board) override;
    void writeAdcGains() override;
    void setDspOutputSelection(unsigned index, int value) override;
    int getDspOutputSelection(unsigned index) override;
    void writeDspOutputSelection() override;
    void setAesStatus(unsigned byteIndex, int value) override;
    void writeAesStatus() override;
    int getStatusByte(unsigned index) override;
    int getAesHwStatusByte(unsigned index) override;
    int getAesPhaseByte(unsigned pair) override;
    int getAesFreqCounter(unsigned pair) override;
    void readStatus() override;
    int getSamplerate() override;
    bool isSyncLocked() override;
    bool hasSyncError() override;
    void update() override;
    void printRouting() override;
    void updateInternalReferenceSamplerate() override;
    int getInternalReferenceSamplerate() override;
    void setGpioMode(int pin, int mode) override;
    int getGpioMode(int pin) override;
    void setGpioOutputs(int levels) override;
    int getGpioInputs() override;
    void applyGpioModes() override;
    bool isSdiSignalPresent() override;
    int getSdiStatus() override;
    bool isSdiGroupPresent(unsigned group) override;
    void selectSyncReference() override;
    void takeStatus(CycloneStatus *status) override;

    // Called by update() after the status reads.
    virtual void onStatusRead();

    // The AES status block as last built (tests and the status views).
    void aesStatusBlock(uint8_t out[AesStatusBytes]) const;
    // The ADC gain block as last built.
    void adcGainBlock(uint8_t out[2 * AdcGainWords]) const;

private:
    void readStatusArea(int address, int length, uint8_t *image);
    void stepFrequencyHistory();
    void readChannelStatusBlocks();
    void checkSamplerateChange();

    mutable std::mutex m_imageMutex;
    uint8_t m_adcGains[2 * AdcGainWords];
    uint8_t m_routingTable[RoutingEntries];
    uint8_t m_aesStatus[AesStatusBytes];
    int m_dspOutputSelection[DspOutputSelections];
    uint8_t m_statusBytes[StatusBytes];
    uint8_t m_aesHwStatus[ReceiverChannels];
    uint8_t m_aesFreqRaw[FrequencyCounters];
    uint8_t m_aesPhase[FrequencyCounters];
    int m_aesFreqHistory[FrequencyCounters][FrequencyHistory];
    int m_historyIndex = 0;
    int m_aesFreqCounter[FrequencyCounters];
    int m_statusBlockIndex = 0;
    std::atomic<uint32_t> m_status{0};
    std::atomic<uint32_t> m_sdiStatus{0};
    int m_lastSamplerate = 0;
    std::atomic<int> m_internalReferenceSamplerate{48000};
    RemotePinControl m_remotePins;
};

#endif
