#ifndef INSTRUMENT_SSAINSTRUMENT_H
#define INSTRUMENT_SSAINSTRUMENT_H

#include "datamodel/boolattribute.h"
#include "instrument/ssamcinstrument.h"
#include "menubase/event.h"

#include <vector>

// The surround sound analyser of a stereo or surround group: around the
// loudspeaker layout a level display that is always shown, and the image
// position, dominance, correlator and LFE phase displays, each switched by
// a key and a setting. No factory creates it.
class SsaInstrument : public SsaMcInstrument
{
public:
    using SsaInstrumentEvent = MemberEvent<SsaInstrument>;
    using SsaInstrumentIntEvent = MemberIntEvent<SsaInstrument>;

    explicit SsaInstrument(AudioGroup *group);
    ~SsaInstrument() override;

    QString getLabel() const override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    int getDefaultPixelWidth() override;
    int getDefaultPixelHeight() override;
    int getOrientation() const override;
    Widget *createView(int x, int y, int width, int height) override;
    // The processors' set-up, then each key's toggle state from its setting.
    void setupDsp() override;
    MenuScreen *createMenu() override;
    QString getClassName() const override;
    std::vector<ActionPtr> getCurrentControlbarActions() override;
    std::vector<ActionPtr> getAllActions() override;
    void initActionCallbacks() override;

    // The multicorrelator processor's correlators on every group, stereo
    // included.
    int getSsaCorrDat(int i) override;
    virtual int getLfeCorrDat(int i) { return getMcData(McLfeCorrelationRow, i); }
    virtual int getLfeFlagDat(int i) { return getMcData(McLfeFlagRow, i); }

    void onPsi();
    void onDmi();
    void onCorrelator();
    void onLfePhase();

    // A stereo or surround channel mode.
    static bool isAllowed(const AudioGroup *group, const LoudnessType *loudnessType);

    BoolAttribute PsiEnabled;
    BoolAttribute DmiEnabled;
    BoolAttribute CorrelatorEnabled;
    BoolAttribute LfePhaseEnabled;

private:
    struct Display
    {
        BoolAttribute SsaInstrument::*setting;
        ActionPtr SsaInstrument::*action;
        const char *name;
        // The key's text while the display is on, and while it is off.
        const char *onLabel;
        const char *offLabel;
    };
    static const Display displays[];
    void toggle(BoolAttribute &setting);

    ActionPtr m_psiAction;
    ActionPtr m_dmiAction;
    ActionPtr m_corAction;
    ActionPtr m_lfeAction;
};

#endif // INSTRUMENT_SSAINSTRUMENT_H
