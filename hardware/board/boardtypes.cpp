/*
 * Defines one BoardLayout row per board kind and gives each kind a constructor that binds its slot
 * to that row. LaidOutBoard keeps a reference to the row, so the rows are namespace-scope
 * constants that outlive every board. A board's reference codes come from its row as base + k x
 * step + slot x slotStep. A digital input offset of -1 falls back to Board's slot formula.
 */
#include "hardware/board/boardtypes.h"

namespace {

// name, analog in, digital in, analog out, digital out, reference count,
// reference code base, step per input, step per slot, digital input offset
const BoardLayout noBoard = {"not populated", 0, 0, 0, 0, 0, 0, 0, 0, -1};
// In the standard set these rows give reference codes 1 for the analog board, 2 for S/PDIF and 3
// to 5 for AES, all in slot 0.
const BoardLayout analogIn2Board = {"2 channel analog", 2, 0, 0, 0, 1, 1, 1, 0, -1};
const BoardLayout digitalSpdifBoard = {"2 channel SPDIF", 0, 2, 0, 0, 1, 2, 1, 0, -1};
const BoardLayout digitalAes6Board = {"6 channel AES", 0, 6, 0, 0, 3, 3, 1, 0, -1};
// The fixed digital input offset of 32 replaces the slot formula; the monitoring and AuxIn rows
// fix it at 0.
const BoardLayout kv5Sdi3gInBoard = {"3G SDI", 0, 16, 0, 0, 1, 0, 0, 0, 32};
const BoardLayout kv5SdiDigitalOutBoard = {"AES out", 0, 0, 0, 16, 1, 0, 0, 0, -1};
const BoardLayout kv5SdiAnalogOutBoard = {"Analog out", 0, 0, 2, 0, 1, 0, 0, 0, -1};
const BoardLayout monitoringBoard = {"Monitoring", 0, 2, 0, 0, 1, 0, 0, 0, 0};
const BoardLayout auxInBoard = {"AuxIn", 1, 0, 0, 0, 0, 0, 0, 0, 0};
// With slot step 4, an XLR board in slot 2 gives codes 8 and 9 for k = 0 and 1.
const BoardLayout xlrBoard = {"XLR 4 channel digital IO", 0, 4, 0, 4, 2, 0, 1, 4, -1};
const BoardLayout analogInBoard = {"8 channel analog in", 8, 0, 0, 0, 0, 0, 0, 0, -1};
const BoardLayout digitalInOutBoard = {"8 channel digital IO", 0, 8, 0, 8, 4, 0, 1, 4, -1};
// Same counts as the plain digital IO row; only the name differs.
const BoardLayout digitalInOutBncBoard = {"8 channel digital IO BNC", 0, 8, 0, 8, 4, 0, 1, 4, -1};
const BoardLayout analogInDigitalIoBoard = {"4 analog in / 4 digital IO", 4, 4, 0, 4, 2, 0, 1, 4,
                                            -1};
const BoardLayout sdiBoard = {"SDI: 32 channel digital in", 0, 32, 0, 0, 1, 0, 0, 0, -1};

} // namespace

NoBoard::NoBoard(int slot) : LaidOutBoard(slot, noBoard) {}

AnalogIn2Board::AnalogIn2Board(int slot) : LaidOutBoard(slot, analogIn2Board) {}

DigitalSpdifBoard::DigitalSpdifBoard(int slot) : LaidOutBoard(slot, digitalSpdifBoard) {}

DigitalAes6Board::DigitalAes6Board(int slot) : LaidOutBoard(slot, digitalAes6Board) {}

Kv5Sdi3gInBoard::Kv5Sdi3gInBoard(int slot) : LaidOutBoard(slot, kv5Sdi3gInBoard) {}

Kv5SdiDigitalOutBoard::Kv5SdiDigitalOutBoard(int slot) : LaidOutBoard(slot, kv5SdiDigitalOutBoard) {}

Kv5SdiAnalogOutBoard::Kv5SdiAnalogOutBoard(int slot) : LaidOutBoard(slot, kv5SdiAnalogOutBoard) {}

MonitoringBoard::MonitoringBoard(int slot) : LaidOutBoard(slot, monitoringBoard) {}

AuxInBoard::AuxInBoard(int slot) : LaidOutBoard(slot, auxInBoard) {}

XlrBoard::XlrBoard(int slot) : LaidOutBoard(slot, xlrBoard) {}

AnalogInBoard::AnalogInBoard(int slot) : LaidOutBoard(slot, analogInBoard) {}

DigitalInOutBoard::DigitalInOutBoard(int slot) : LaidOutBoard(slot, digitalInOutBoard) {}

DigitalInOutBoard::DigitalInOutBoard(int slot, const BoardLayout &layout)
    : LaidOutBoard(slot, layout)
{
}

// Uses DigitalInOutBoard's protected constructor, so the BNC board is a DigitalInOutBoard carrying
// its own row.
DigitalInOutBncBoard::DigitalInOutBncBoard(int slot) : DigitalInOutBoard(slot, digitalInOutBncBoard) {}

AnalogInDigitalIoBoard::AnalogInDigitalIoBoard(int slot) : LaidOutBoard(slot, analogInDigitalIoBoard) {}

SdiBoard::SdiBoard(int slot) : LaidOutBoard(slot, sdiBoard) {}
