#ifndef HARDWARE_BOARD_CYCLONEUCORVANE_H
#define HARDWARE_BOARD_CYCLONEUCORVANE_H

#include "hardware/board/cyclone.h"
#include "hardware/board/remotepincontrol.h"

#include <cstdint>
#include <mutex>
#include <vector>

class Ak4113Receiver;

// The audio hardware of the mainboards without an FPGA: three AK4113
// receivers (0 the master, 1 and 2) bring in the digital inputs, the signal
// processors select their inputs themselves from the routing words this
// object writes to them, and the remote pins sit on the same port expander
// as on the SDI mainboard. Everything else keeps the defaults.
//
// Threads: update() runs on the hardware update thread, the configuration
// and the sync-reference choice on the GUI thread, both under the
// application's hardware mutex, so the receivers are never used by two
// threads at once. The status views and the processors read the receivers'
// status without that mutex, so update() publishes a snapshot of it once
// per frame under m_snapshotMutex, a lock taken alone for a copy.
class CycloneUCorvane : public Cyclone
{
public:
    static const int RoutingEntries = 16;
    static const int Receivers = 3;

    CycloneUCorvane();
    virtual ~CycloneUCorvane();

    void clearRoutingTable() override;
    void routeOutput(unsigned channel, int source) override;
    int getRoutedInput(unsigned channel) override;
    void writeRoutingTable() override;
    int getStatusByte(unsigned index) override;
    int getAesHwStatusByte(unsigned channel) override;
    int getAesPhaseByte(unsigned pair) override;
    int getAesFreqCounter(unsigned pair) override;
    int getSamplerate() override;
    void update() override;
    void setGpioMode(int pin, int mode) override;
    int getGpioMode(int pin) override;
    void setGpioOutputs(int levels) override;
    int getGpioInputs() override;
    void applyGpioModes() override;
    void selectSyncReference() override;
    void takeStatus(CycloneStatus *status) override;

    // The reference codes the last sync-reference choice collected.
    const std::vector<int> &referenceList() const { return m_referenceList; }

private:
    // What the receivers last reported, as the other threads read it.
    struct ReceiverSnapshot
    {
        uint8_t channelStatus[2][8]; // subframes a and b
        uint8_t status;              // first status register
        int sampleRate;
    };

    // The status getters' answers from one copy of the snapshot.
    static int statusByteOf(const ReceiverSnapshot *snapshot, unsigned index);
    static int hwStatusOf(const ReceiverSnapshot *snapshot, unsigned channel);

    void refreshReceivers();
    void publishSnapshot();
    void setReference(int reference);

    int m_routing[RoutingEntries];
    Ak4113Receiver *m_receivers[Receivers];
    mutable std::mutex m_snapshotMutex;
    ReceiverSnapshot m_snapshot[Receivers];
    RemotePinControl m_remotePins;
    int m_lastSamplerate = 0;
    std::vector<int> m_referenceList;
};

#endif
