#ifndef PLATFORM_SIMBOARD_SIMDSPIMAGE_H
#define PLATFORM_SIMBOARD_SIMDSPIMAGE_H

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// The processor image one core of the simulated chip runs: it takes the
// blocks the program wrote, measures the audio of its 16 inputs frame by
// frame and answers the rows the task list fetches, in the words the
// program's processor classes decode.
class SimDspImage
{
public:
    using Blocks = std::map<int, std::vector<uint32_t>>;

    virtual ~SimDspImage() = default;

    // The image of a task list of that many words per frame, or null for an
    // image the simulator does not compute (its rows stay zero).
    static std::unique_ptr<SimDspImage> create(int wordsPerFrame);

    // The blocks written so far, by command number, at the sample rate.
    virtual void configure(const Blocks &blocks, int sampleRate) = 0;
    // One frame: `samples` samples of each of the 16 inputs.
    virtual void process(const float *const *inputs, int samples) = 0;
    // The command whose 16 words select the source of each input on the
    // mainboards where the processors, not the FPGA, pick their inputs.
    virtual int inputSelectionCommand() const = 0;
    // The words this frame puts into the FPGA's sample memory for the
    // program's receive ring, or null for an image that puts none.
    virtual const std::vector<uint32_t> *sampleMemoryWords() const { return nullptr; }
    // The words of the row of a command number this frame, or null.
    const std::vector<int32_t> *row(int command) const;

    // A level (1.0 full scale) as a processor word; at or above full scale
    // its reciprocal with bit 23 set.
    static int32_t levelWord(double level);
    // Word `index` of a block, or `fallback` when the block is shorter or
    // was not written.
    static int32_t blockWord(const Blocks &blocks, int command, int index, int32_t fallback = 0);
    // Field `index` of `bits` bits in the words of a block from `firstWord`
    // on: eight fields a word, field n at bit bits x (n mod 8); `fallback`
    // stands for a word not written.
    static int bitField(const Blocks &blocks, int command, int firstWord, int index, int bits,
                        int32_t fallback = 0);
    // A 24-bit two's-complement word as a fraction of full scale.
    static double signedFraction(uint32_t word);
    // A sample (1.0 full scale) as the converter delivers it: 24 bits in
    // two's complement, limited to full scale; the inverse of the sample
    // ring's and the wave files' 2^-23 per step.
    static int32_t sampleWord(float sample);

protected:
    void setRow(int command, int words) { m_rows[command].assign(size_t(words), 0); }
    std::vector<int32_t> &rowWords(int command) { return m_rows[command]; }

private:
    std::map<int, std::vector<int32_t>> m_rows;
};

#endif
