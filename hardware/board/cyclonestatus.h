#ifndef HARDWARE_BOARD_CYCLONESTATUS_H
#define HARDWARE_BOARD_CYCLONESTATUS_H

#include <cstdint>

// One consistent copy of the digital inputs' status as the FPGA object last
// published it, for the status views: taken once per frame, so a view never
// shows bytes of two refreshes side by side. Reads outside the tables give 0.
struct CycloneStatus
{
    static constexpr int ReceiverChannels = 48;
    static constexpr int StatusBlockSize = 32;
    static constexpr int StatusBytes = ReceiverChannels * StatusBlockSize;
    static constexpr int PhasePairs = 10;
    static constexpr int FrequencyCounters = 20;
    static constexpr int SdiGroups = 8;

    uint8_t statusBytes[StatusBytes] = {};
    uint8_t hwStatus[ReceiverChannels] = {};
    int phase[PhasePairs] = {};
    int freqCounter[FrequencyCounters] = {};
    int sampleRate = 0;
    bool sdiLocked = false;
    int sdiStatusWord = 0;
    bool sdiGroupPresent[SdiGroups] = {};

    int statusByte(int index) const;
    int hwStatusByte(int index) const;
    int phaseByte(int pair) const;
    int frequencyCounter(int pair) const;
    bool isSdiGroupPresent(int group) const;
};

#endif // HARDWARE_BOARD_CYCLONESTATUS_H
