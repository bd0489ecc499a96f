#ifndef HARDWARE_BOARD_BOARD_H
#define HARDWARE_BOARD_BOARD_H

#include <QString>

#include <cstdint>

// One I/O board of the device: its channel counts, where its channels appear
// in the FPGA's source and destination numbering (a channel number plus the
// board's offset), the sync-reference inputs it offers, its name, and the
// level corrections of its analog-to-digital converters in hundredths of a
// dB, one per analog input channel.
class Board
{
public:
    static const int AdcChannels = 8;
    static const int RecordSize = 256;

    explicit Board(int slot);
    virtual ~Board();

    virtual QString getName() const = 0;
    virtual void update();
    virtual float getTemperature() const;
    virtual int getAnalogInputCount() const = 0;
    virtual int getDigitalInputCount() const = 0;
    virtual int getAnalogOutputCount() const = 0;
    virtual int getDigitalOutputCount() const = 0;
    virtual int getAesReferenceCount() const;
    virtual int getAesReferenceIndex(int k) const;
    virtual int getAnalogInputOffset() const;
    virtual int getDigitalInputOffset() const;
    virtual int getAnalogOutputOffset() const;
    virtual int getDigitalOutputOffset() const;

    int getSlot() const { return m_slot; }

    void setAdcCorrection(int channel, float value);
    float getAdcCorrection(int channel) const;
    // The stored correction of a channel, hundredths of a dB; 0 outside 0 to 7.
    int getAdcCorrectionHundredths(int channel) const;
    void storeAdcCorrection();
    // This device keeps no board record, so the corrections stay as they are.
    void loadAdcCorrection();
    // The corrections of a board record: big-endian 16-bit values at bytes
    // 8 to 23.
    void loadAdcCorrection(const uint8_t record[RecordSize]);

private:
    int m_slot;
    int16_t m_adcCorrection[AdcChannels];
};

#endif
