#ifndef HARDWARE_BOARD_CYCLONE_H
#define HARDWARE_BOARD_CYCLONE_H

// The one interface through which the program talks to the audio hardware
// around the signal processors: the routing of every audio destination to
// its source, the signal-processor output selection, the AES channel status
// of the digital outputs, the status of the digital inputs, the sample rate
// and sync lock, and the five remote pins. Every operation has a default, so
// a variant overrides only what its hardware has.
//
// Routing numbers: destinations 0 to 15 auxiliary outputs, 16 to 31 AES
// outputs, 32 to 63 SDI or output-board outputs, 64 to 191 signal-processor
// inputs, 192 to 207 sample-acquisition outputs; sources 0 to 15 analog, 16
// to 31 AES, 32 to 63 SDI, 64 to 191 signal-processor outputs, 192 to 254
// sample memory; 255 is no source.
class Board;
struct CycloneStatus;

class Cyclone
{
public:
    virtual void updateAesStatusBlock();
    virtual void clearRoutingTable();
    virtual void routeOutput(unsigned destination, int source);
    virtual int getRoutedInput(unsigned destination);
    virtual void writeRoutingTable();
    virtual void routeBoardInputsToSam(Board *board);
    virtual void writeAdcGains();
    virtual void setDspOutputSelection(unsigned index, int value);
    virtual int getDspOutputSelection(unsigned index);
    virtual void writeDspOutputSelection();
    virtual void setAesStatus(unsigned byteIndex, int value);
    virtual void writeAesStatus();
    virtual int getStatusByte(unsigned index);
    virtual int getAesHwStatusByte(unsigned index);
    virtual int getAesPhaseByte(unsigned pair);
    virtual int getAesFreqCounter(unsigned pair);
    virtual void readStatus();
    virtual int getSamplerate();
    virtual bool isSyncLocked();
    virtual bool hasSyncError();
    virtual void update();
    virtual void printRouting();
    virtual void updateInternalReferenceSamplerate();
    virtual int getInternalReferenceSamplerate();
    virtual void setGpioMode(int pin, int mode);
    virtual int getGpioMode(int pin);
    virtual void setGpioOutputs(int levels);
    virtual int getGpioInputs();
    virtual void applyGpioModes();
    virtual bool isSdiSignalPresent();
    virtual int getSdiStatus();
    virtual bool isSdiGroupPresent(unsigned group);
    virtual void selectSyncReference();
    // The inputs' status in one copy; the default asks the getters one by
    // one, a variant whose status another thread refreshes copies it under
    // its lock at once.
    virtual void takeStatus(CycloneStatus *status);

protected:
    // Sample rate and SDI state of takeStatus, from their getters.
    void fillWordStatus(CycloneStatus *status);

    // The object lives until the program ends and is never deleted through
    // this interface.
    ~Cyclone() = default;
};

// The FPGA object of the mainboard, created once at start-up
// (initCycloneInstance) and never deleted; null before.
extern Cyclone *cycloneInstance;

#endif
