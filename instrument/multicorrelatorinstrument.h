#ifndef INSTRUMENT_MULTICORRELATORINSTRUMENT_H
#define INSTRUMENT_MULTICORRELATORINSTRUMENT_H

#include "datamodel/enumattribute.h"
#include "instrument/multicorrelatordefines.h"
#include "instrument/ssamcinstrument.h"
#include "menubase/event.h"

#include <vector>

class ChannelMode;

// The phase correlation of loudspeaker pairs of one audio group. On a stereo
// group it is the stereo correlator, one bar from -1 to +1 with a
// minimum-hold memory; on any other group up to 18 correlators around the
// loudspeaker layout, and on a layout with an LFE channel an LFE mode that
// shows every channel's correlation with the LFE channel.
class MulticorrelatorInstrument : public SsaMcInstrument
{
public:
    using MulticorrelatorInstrumentEvent = MemberEvent<MulticorrelatorInstrument>;
    using MulticorrelatorInstrumentIntEvent = MemberIntEvent<MulticorrelatorInstrument>;

    // The correlation word of +1, the memory's starting point.
    static constexpr int HighestCorrelation = 0x7FFFFF;

    explicit MulticorrelatorInstrument(AudioGroup *group);
    ~MulticorrelatorInstrument() override;

    QString getLabel() const override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    int getDefaultPixelWidth() override;
    int getDefaultPixelHeight() override;
    QString getIconFilename() const override;
    int getOrientation() const override;
    Widget *createView(int x, int y, int width, int height) override;
    void setupDsp() override;
    MenuScreen *createMenu() override;
    QString getClassName() const override;
    QString getHelpName() const override;
    std::vector<ActionPtr> getCurrentControlbarActions() override;
    std::vector<ActionPtr> getAllActions() override;
    void initActionCallbacks() override;

    // On a stereo group correlator 0 tracks the lowest value read since the
    // last reset, and reads it while Memory is held.
    int getSsaCorrDat(int i) override;
    int getLfeCorrDat(int i) const { return getMcData(McLfeCorrelationRow, i); }
    int getLfeFlagDat(int i) const { return getMcData(McLfeFlagRow, i); }

    // The group's channel mode has an LFE channel.
    bool hasLfe() const;
    bool isMemoryHeld() const { return m_memory; }
    int getMemoryMinimum() const { return m_memoryMinimum; }

    void onMemoryPressed();
    void onMemoryReleased();
    void onResetMemory();
    void onMode();

    // A stereo group.
    static bool isAllowed(const AudioGroup *group, const LoudnessType *loudnessType);

    EnumAttribute<MulticorrelatorMode> Mode;

private:
    const ChannelMode *channelMode() const;

    ActionPtr m_memoryAction;
    ActionPtr m_resetMemoryAction;
    ActionPtr m_normalLfeAction;
    bool m_memory = false;
    // Starts where a reset puts it, so a memory shown before the first
    // reset holds the lowest value actually read.
    int m_memoryMinimum = HighestCorrelation;
};

#endif // INSTRUMENT_MULTICORRELATORINSTRUMENT_H
