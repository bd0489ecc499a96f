#ifndef PLATFORM_BOARDINTERFACE_DSPWORDS_H
#define PLATFORM_BOARDINTERFACE_DSPWORDS_H

#include <cstdint>

// The words of the processor images, as the program writes and fetches
// them: the command numbers of their blocks and rows, the layout of the
// blocks and rows, and the number formats. The one definition the program's
// processor classes and the simulated chip both use, so that a row or a
// block word moved on one side moves on the other.
namespace DspWords {

// A processor word: 24 bits carried in 32; full scale 0x7FFFFF. A level at
// or above full scale is sent as its reciprocal with bit 23 set.
const int32_t FullScale = 0x7FFFFF;
const int32_t ReciprocalBit = 0x800000;
const double Q20 = 1048576.0;
const double Q16 = 65536.0;
const double Q21 = 2097152.0;

// The level words of the scale tables the programme-meter and spectrum
// images read stand 25 dB above the level they mark (the program adds the
// scale's 25 dB reference to every breakpoint; an analogue scale carries its
// converter's offset on top of that): those images compare a level with the
// table 25 dB up. The loudness image reads its tables as they stand; the
// loudness scales and ballistics words carry their reference themselves.
const double ScaleTableReferenceDb = 25.0;

// Images, told apart by the words per frame of their task lists.
const int ProgrammeMeterWordsPerFrame = 233; // "BASISA.PBL"
const int LoudnessWordsPerFrame = 239;       // "BASISB.PBL"
const int MulticorrelatorWordsPerFrame = 100; // "MULTICOR.PBL"
const int SpectrumWordsPerFrame = 77;         // "RTA.PBL"
const int VectorscopeWordsPerFrame = 10;      // "VECSCOPE.PBL", "VECDUAL.PBL"

const int Inputs = 16;   // processor inputs of one core
const int MaxFrameSamples = 192000 / 24; // the most samples one frame takes (192 kHz, 24 frames a second)
const int Channels = 32; // inputs and internal (computed) channels

// Programme-meter image: blocks written.
enum ProgrammeMeterCommand : int {
    PpmStart = 0,           // 2 words: the start pattern before the parameters
    PpmScaleTableFirst = 2, // 2..5: scale tables, scale index 0..3
    PpmScaleTableLast = 5,
    PpmParameters = 6,      // 163 words
    PpmMode = 7,            // 2 words
    PpmSurroundToStereo = 8, // the surround-to-stereo downmix block
    PpmSumDifference = 10,  // 25 words
    PpmCorrelators = 11,    // 21 words
    PpmGains = 12,          // 16 words, Q16
    PpmInputSelection = 13, // 16 words: the source of each input (mainboards without FPGA routing)
    PpmTimecodeReader = 14, // 2 words: 1 reads LTC; the input it reads
    PpmDownmix = 15,
    PpmSpdif = 22,          // 1 word: the S/PDIF output's source
    PpmTruePeakCorrection = 24, // 16 words, Q21
};
// Parameter block words.
const int PpmHighpassPairs = 0;      // 4 pairs (b, a): 5, 10, 20, 100 Hz
const int PpmHighpassCodes = 8;      // words 8, 9: 3 bits per input
const int PpmScaleIndexes = 10;      // words 10..13: 2 bits per channel
const int PpmIntegrationIndexes = 14; // words 14..17: 3 bits per channel
const int PpmBallisticsPairs = 18;   // pair i: second at 18 + 2i, first at 19 + 2i
const int PpmChannelSlots = 34;      // 4 words per channel: bar gain, bar reference, numeric reference
const int PpmProgramMeterWord = 162;
const int PpmParameterWords = 163;
const int PpmBallisticsPairCount = 8;

// Programme-meter image: rows fetched.
enum ProgrammeMeterRow : int {
    PpmKeepalive = 0,
    PpmProfile = 1,
    PpmSampleBar = 3,      // 16: sample peak, scale position
    PpmBar = 4,            // 32: programme level, scale position
    PpmBarNumeric = 5,     // 32: programme level word
    PpmSampleNumeric = 6,  // 16: sample peak level word
    PpmCorrelation = 7,    // 8: correlation per correlator
    PpmOverNull = 10,      // 48
    PpmMovingBits = 12,    // 32
    PpmTruePeak = 16,      // 16: true peak, half-scale level word
    PpmTruePeakNumeric = 19, // 16: true peak, half-scale level word
    PpmTimecode = 22,      // 7: the last timecode read, 3 words of digits
};
// The timecode row's first word while no timecode is read.
const int32_t PpmInvalidTimecode = 0xAFAFAF;

// Loudness image: blocks written.
enum LoudnessCommand : int {
    SplOver = 1,                 // 20 words, below
    SplScaleTableFirst = 2,
    SplScaleTableLast = 5,
    SplParameters = 7,           // 198 words
    SplWeightingFirst = 8,       // 8..11: weighting filters of positions 0..3
    SplWeightingLast = 11,
    SplMonoSums = 12,            // 221 words
    SplSurroundToStereo = 14,    // the surround-to-stereo downmix block
    SplLeqGroups = 17,           // 101 words, laid out as the mono sums
    SplLeqControl = 18,          // 10 words: the Leq groups' control words
    SplLoudnessSums = 19,        // 41 words
    SplMomentaryWindows = 20,    // 33 words
    SplInputSelection = 21,      // 16 words, as the programme meter's
    SplAdcCorrection = 23,       // 2 words
};
const int SplOverWords = 20;
const int SplMonoSumWords = 221;
const int SplLeqGroupWords = 101;
const int SplLoudnessSumWords = 41;
const int SplMomentaryWindowWords = 33;
const int SplAdcCorrectionWords = 2;
// Over block: the sample-over threshold (a 24-bit sample magnitude), the
// run of samples at or above it that makes an over, and from word 4 on
// the true-peak over threshold of each input (a half-scale level word; 0:
// the input has none).
const int SplOverThreshold = 1;
const int SplOverSamples = 2;
const int SplTruePeakOverThresholds = 4;
// The input selection word that selects nothing.
const int InputSelectionNone = 16;
// Parameter block words.
const int SplWeightingFilterIndexes = 0; // words 0, 1: 2 bits per input
const int SplRmsAveraging = 2;
const int SplScaleIndexes = 18;      // words 18..22: 2 bits per channel
const int SplRmsTcSpl = 25;          // words 25, 26: 3 bits per input
const int SplRmsTcSsa = 27;          // words 27, 28: 3 bits per input
const int SplChannelBallistics = 29; // channel n: p1 at 29 + 3n, p2 at 30 + 3n
const int SplInputBallistics = 149;  // input n: p3 at 149 + 3n, p4 at 150 + 3n
const int SplConfigDone = 197;
const int SplParameterWords = 198;

// Loudness image: rows fetched.
enum LoudnessRow : int {
    SplKeepalive = 0,
    SplProfile = 1,          // 20 words (the 6-word profile row is its start)
    SplBar = 8,              // 32: scale position
    SplBarNumeric = 9,       // 32: level word over the numeric reference
    SplOverFlag = 10,        // 16: 1 while an input is over, else 0
    SplTruePeakOverFlag = 11, // 16: 1 while an input's true peak is over, else 0
    SplSsaScale = 13,        // 16
    SplSsaNumeric = 14,      // 16
    SplSsaLinear = 15,       // 16
    SplLoudness = 18,        // 32: momentary level word
    SplEbuSamples = 21,      // 33: blocks of the frame, then per input a 48-bit sum
};
// The loudness-samples row: word 0 the samples of the frame; input e's
// 48-bit sum stands high word first at 1 + 2e, its low 24 bits at 2 + 2e.
const int EbuSamplesCount = 0;
const int EbuSamplesFirstSum = 1;
const int EbuSamplesLowBits = 24;

// Loudness: samples per block of the momentary windows and of the
// short-term sums.
const int LoudnessBlock = 128;
// The short-term sums carry a channel's block mean squares scaled by this
// many units: the program weights each channel with -3.01 dB, which with
// this scale gives the -0.691 dB of BS.1770 (2.319 dB = 3.01 - 0.691).
const double LoudnessUnit = 1.7056896; // 10^(2.319 / 10)
const double EbuSampleScale = 549755813888.0; // 2^39

// K-weighting block as the loudness processor class sends it.
const int KWeightingWords = 14;
const int32_t KWeightingGainWord = 0x3CCCCC;

// Multicorrelator image: group blocks 0 and 1 (10 words each), rows of
// group 0 (those of group 1 are 4 further).
const int McStereoControl = 8017;
const int McLayoutCode = 1;     // block word: the layout code of the group's channel mode
const int McFirstInput = 2;     // block word: processor input of the group's first channel
const int McCorrelationB = 4;   // block words 4, 5: b, a of the correlation low-pass
const int McLfeB = 6;           // block words 6, 7: b, a of the 200 Hz LFE low-pass
const int McBlockWords = 10;
enum MulticorrelatorRow : int {
    McKeepalive = 0,
    McProfile = 1,
    McCorrelation = 3,    // 18: correlator words
    McPosition = 4,       // 11
    McLfeCorrelation = 5, // 8: channel i against the LFE channel
    McLfeFlag = 6,        // 8
    McSecondGroupRows = 4,
    McSecondCorrelation = McCorrelation + McSecondGroupRows,
    McSecondPosition = McPosition + McSecondGroupRows,
    McSecondLfeCorrelation = McLfeCorrelation + McSecondGroupRows,
    McSecondLfeFlag = McLfeFlag + McSecondGroupRows,
};
const int McCorrelators = 18;
const int McPositions = 11;
const int McLfeValues = 8;

// Spectrum image: blocks written, rows fetched.
enum SpectrumCommand : int {
    RtaScale = 0,
    RtaDownmix = 1,   // 18 words: input gains Q21, 0x10000, reference word Q20
    RtaFilters = 2,   // band-filter table
    RtaAverage = 3,   // 23 words: averaging low-pass per stage, decay
    RtaControl = 4,   // control word, 0
};
const int RtaReferenceWord = 17;
const int RtaDecayWord = 20;
const int RtaHighRate = 0x1;        // control: rate above 60 kHz, the bands run at half of it
const int RtaWeightingA = 0x6;      // control bits 1, 2: A; bit 1 alone: C
const int RtaWeightingC = 0x2;
const int RtaSixthOctave = 0x1000;
enum SpectrumRow : int {
    RtaKeepalive = 0,
    RtaProfile = 1,
    RtaBands = 2, // 62: scale position of each band
    RtaData = 3,  // 1
    RtaTest = 4,  // 4
};
const int RtaBandWords = 62;
// Band-filter table: band count and sections per band, then per band its
// stage and five words (b0, b1, a1, b2, a2) per section.
const int RtaTableBands = 3;
const int RtaTableSections = 4;
const int RtaTableHeader = 5;
const int RtaStages = 5;

// Vectorscope image: blocks written, rows fetched.
enum VectorscopeCommand : int {
    VscControl = 0,  // 7 words
    VscDownmix = 2,  // 16 words: per input its weight into the X and the Y signal
};
enum VectorscopeRow : int {
    VscKeepalive = 0,
    VscProfile = 1,
};
const int VscTwoTraces = 0x8;      // control word 0
const int VscRadiusWord = 5;       // the radius of a trace as a fraction of 2048 pixels
const int32_t VscUnityWeight = 0x400000;
// A point word: trace in bit 0, horizontal offset in bits 1..11, vertical
// offset (downwards) in bits 13..23, both signed pixels.
const int VscOffsetLimit = 1023;

} // namespace DspWords

#endif
