#ifndef DSP_DSP_H
#define DSP_DSP_H

#include "dsp/dspcommand.h"
#include "dsp/dsptask.h"

#include <QStringList>

#include <atomic>
#include <memory>
#include <vector>

// Set from the device setting Demo whenever a processor object is made:
// while set the processors answer with generated demo values and the
// loudness results leave out their level offset.
extern std::atomic<bool> dspDemoDataMode;

// The driver of one processor core: the base of every processor program.
// It owns what all programs share: the command table that says which words
// the core sends back each frame, the buffer the per-frame fetch fills, the
// task list, the writes of control words, the boot of the image and the
// meter scales whose tables the core needs. The programs derive from it with
// their own table and image.
class Dsp
{
public:
    // Frames the data buffer holds: the most one fetch delivers.
    static constexpr int MaxFrames = SpiMaxFrames;
    // Surround-to-stereo groups and their parameter words.
    static constexpr int MaxSurround2StereoGroups = 4;
    static constexpr int Surround2StereoWords = 76;

    // `commands` is the class's shared table (rowCount rows); its offsets
    // are filled in here, the same for every object of a class.
    Dsp(const char *imageName, int chip, int core, DspCommand *commands, int rowCount);
    virtual ~Dsp();
    Dsp(const Dsp &) = delete;
    Dsp &operator=(const Dsp &) = delete;

    // Word `index` of row `row` in the latest frame; 0 after a message when
    // either lies outside the table.
    virtual int getData(int row, int index);
    virtual void writeConfig();
    virtual void recalcSamplerateConfig();
    virtual void onSamplerateChange();
    virtual const char *getImageName() const;
    virtual void initTasklist() = 0;
    virtual void setupRouting();
    virtual const char *getClassName() const = 0;
    // Per-fetch work after the buffer was filled.
    virtual void update();

    // Sends words to the program's own command number (not a row index).
    void writeData(int command, const int *words, int count);
    void beginTaskList();
    void addTask(int row, int mode);
    // Starts the link's task list with the entries added so far; false when
    // the link refused it. The entries stay.
    bool endTaskList();
    // Whether the last endTaskList started the task list.
    bool isTaskListStarted() const { return m_taskListStarted; }
    void boot();
    void writeScales();
    // Index of `name` in the scale-name list, or -1.
    int getScaleIndex(const QString &name) const;
    void appendScaleName(const QString &name) { m_scaleNames.append(name); }
    const QStringList &scaleNames() const { return m_scaleNames; }
    // Words of the next free surround-to-stereo group of 3 + 2 x channels
    // words, or null (see the source for how the groups count).
    int *addSurround2StereoGroup(int channels);
    // The group count followed by the 76 parameter words: the block the
    // programme-meter and loudness programs send unchanged.
    const int *surround2StereoBlock() const { return m_surround2Stereo; }
    void dumpData();

    int chip() const { return m_chip; }
    int core() const { return m_core; }
    int rowCount() const { return m_rowCount; }
    int wordsPerFrame() const { return m_wordsPerFrame; }
    const DspCommand &command(int row) const { return m_commands[row]; }
    const std::vector<DspTask> &taskList() const { return m_taskList; }
    // The buffer the fetch fills: MaxFrames frames of wordsPerFrame() words.
    int *dataBuffer() { return m_data.get(); }
    // The processor input the next routed channel takes, and taking it.
    int nextInputChannel() const { return m_nextInputChannel; }
    int takeInputChannel() { return m_nextInputChannel++; }

    // The routing-RAM entry of a processor input (no object needed); add 64
    // for the FPGA routing output that feeds the channel.
    static int getDspRoutingRamOffset(int chip, int core, int channel);
    // A processor level word as dB text in a static buffer that the next
    // call overwrites.
    static const char *displayNum(int word);

    // The frame of the last fetch that getData reads: the newest after each
    // fetch; a reader that needs every frame steps it from 0. Kept inside
    // the buffers.
    static int latestFrame();
    static void setLatestFrame(int frame);
    // The frames the last fetch delivered; setting them makes the newest
    // the latest frame.
    static int fetchedFrames();
    static void setFetchedFrames(int frames);

private:
    std::vector<DspTask> m_taskList;
    DspCommand *m_commands;
    int m_rowCount;
    int m_wordsPerFrame = 0;
    std::unique_ptr<int[]> m_data;
    const char *m_imageName;
    int m_chip;
    int m_core;
    QStringList m_scaleNames; // name i belongs to processor command i + 2
    int m_nextInputChannel = 0;
    // Group count, then the parameter words: one block.
    int m_surround2Stereo[1 + Surround2StereoWords] = {};
    int m_surround2StereoUsed = 0;
    bool m_taskListStarted = false;
};

#endif
