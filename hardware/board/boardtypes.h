#ifndef HARDWARE_BOARD_BOARDTYPES_H
#define HARDWARE_BOARD_BOARDTYPES_H

#include "hardware/board/board.h"
#include "hardware/board/boardwithtemperaturesensor.h"

// The board kinds. They differ only in the facts of one row of the table in
// boardtypes.cpp, so each class is a named row; like Qt's event classes,
// they share one header.

// One row of the board table.
struct BoardLayout
{
    const char *name;
    int analogInputs;
    int digitalInputs;
    int analogOutputs;
    int digitalOutputs;
    int referenceCount;
    // Reference code of input k: base + k x step + slot x slotStep.
    int referenceBase;
    int referenceStep;
    int referenceSlotStep;
    // -1: the mainboard's formula.
    int digitalInputOffset;
};

// A board whose facts are one row of the table, over Board or
// BoardWithTemperatureSensor.
template <class Base>
class LaidOutBoard : public Base
{
public:
    LaidOutBoard(int slot, const BoardLayout &layout) : Base(slot), m_layout(layout) {}

    QString getName() const override { return QString::fromLatin1(m_layout.name); }
    int getAnalogInputCount() const override { return m_layout.analogInputs; }
    int getDigitalInputCount() const override { return m_layout.digitalInputs; }
    int getAnalogOutputCount() const override { return m_layout.analogOutputs; }
    int getDigitalOutputCount() const override { return m_layout.digitalOutputs; }
    int getAesReferenceCount() const override { return m_layout.referenceCount; }
    int getAesReferenceIndex(int k) const override
    {
        return m_layout.referenceBase + k * m_layout.referenceStep
               + this->getSlot() * m_layout.referenceSlotStep;
    }
    int getDigitalInputOffset() const override
    {
        return m_layout.digitalInputOffset >= 0 ? m_layout.digitalInputOffset
                                                : Base::getDigitalInputOffset();
    }

private:
    const BoardLayout &m_layout;
};

class NoBoard : public LaidOutBoard<Board>
{
public:
    explicit NoBoard(int slot);
};

class AnalogIn2Board : public LaidOutBoard<Board>
{
public:
    explicit AnalogIn2Board(int slot);
};

class DigitalSpdifBoard : public LaidOutBoard<Board>
{
public:
    explicit DigitalSpdifBoard(int slot);
};

class DigitalAes6Board : public LaidOutBoard<Board>
{
public:
    explicit DigitalAes6Board(int slot);
};

class Kv5Sdi3gInBoard : public LaidOutBoard<Board>
{
public:
    explicit Kv5Sdi3gInBoard(int slot);
};

class Kv5SdiDigitalOutBoard : public LaidOutBoard<Board>
{
public:
    explicit Kv5SdiDigitalOutBoard(int slot);
};

class Kv5SdiAnalogOutBoard : public LaidOutBoard<Board>
{
public:
    explicit Kv5SdiAnalogOutBoard(int slot);
};

class MonitoringBoard : public LaidOutBoard<Board>
{
public:
    explicit MonitoringBoard(int slot);
};

class AuxInBoard : public LaidOutBoard<Board>
{
public:
    explicit AuxInBoard(int slot);
};

class XlrBoard : public LaidOutBoard<Board>
{
public:
    explicit XlrBoard(int slot);
};

class AnalogInBoard : public LaidOutBoard<BoardWithTemperatureSensor>
{
public:
    explicit AnalogInBoard(int slot);
};

class DigitalInOutBoard : public LaidOutBoard<BoardWithTemperatureSensor>
{
public:
    explicit DigitalInOutBoard(int slot);

protected:
    DigitalInOutBoard(int slot, const BoardLayout &layout);
};

class DigitalInOutBncBoard : public DigitalInOutBoard
{
public:
    explicit DigitalInOutBncBoard(int slot);
};

class AnalogInDigitalIoBoard : public LaidOutBoard<BoardWithTemperatureSensor>
{
public:
    explicit AnalogInDigitalIoBoard(int slot);
};

class SdiBoard : public LaidOutBoard<BoardWithTemperatureSensor>
{
public:
    explicit SdiBoard(int slot);
};

#endif
