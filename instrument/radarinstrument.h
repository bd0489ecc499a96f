#ifndef INSTRUMENT_RADARINSTRUMENT_H
#define INSTRUMENT_RADARINSTRUMENT_H

#include "datamodel/enumattribute.h"
#include "datamodel/numericattribute.h"
#include "dsp/dspradarinstrument.h"
#include "instrument/loudnessinstrument.h"
#include "instrument/radarenginebinding.h"
#include "instrument/radarinstrumentdefines.h"
#include "utility/stopwatch.h"

#include <QString>

// The view's side of the radar: the instrument asks it to clear and
// restart its drawing. The radar view implements it and registers itself
// while it lives.
class RadarViewLink
{
public:
    virtual ~RadarViewLink() = default;
    virtual void resetRadar() = 0;
};

// The loudness radar of an audio group: it feeds its loudness engine frame
// by frame with the group's momentary and short-term loudness and true-peak
// level, and offers the engine's descriptors, history and measuring time to
// its view and to the group's radar outputs.
class RadarInstrument : public LoudnessInstrument
{
public:
    using RadarInstrumentEvent = MemberEvent<RadarInstrument>;
    using RadarInstrumentIntEvent = MemberIntEvent<RadarInstrument>;

    explicit RadarInstrument(AudioGroup *group);
    ~RadarInstrument() override;

    QString getLabel() const override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    int getOrientation() const override;
    Widget *createView(int x, int y, int width, int height) override;
    void setupDsp() override;
    MenuScreen *createMenu() override;
    // GUI thread: queues the values of every frame of the last fetch.
    void update() override;
    // Update thread: hands the queued values to the engine.
    void updateInThread() override;
    QString getClassName() const override;
    std::vector<ActionPtr> getCurrentControlbarActions() override;
    std::vector<ActionPtr> getAllActions() override;
    void initActionCallbacks() override;
    bool isIntegratedNeeded() override;
    bool isLraNeeded() override;
    bool isMaxNeeded() override;
    void start() override;
    void stop() override;
    void resetLoudness() override;
    DspAudioGroup *dspAudioGroup() const override;

    static bool isAllowed(const AudioGroup *group, const LoudnessType *loudnessType);

    // Keys.
    void onInstrumentMode();
    void onSpeed();
    void onResolution();
    void onClose();
    void onSpeedSelect(int index);
    void onResolutionSelect(int index);

    // Values for the view and the radar outputs, from a copy of the engine's
    // results taken under the engine's lock.
    float getDescriptorValue(int descriptor) const;
    QString getDescriptorUnit(int descriptor) const;
    QString getDescriptorText(int descriptor) const;
    QString getDescriptor1Text() const;
    QString getDescriptor2Text() const;
    QString getDescriptorLabel(int descriptor) const;
    QString getTruePeakMaxText() const;
    bool isTruePeakOver() const;
    int getMomentaryTenths() const;
    ElapsedTime getElapsedTime() const;
    int getHistory(RadarHistory &history);
    // "-" for values outside -90 .. 200, else one decimal.
    static QString formatRadarValue(float value);
    // A descriptor's value as the view shows it: never "-0.0", and ">0.0"
    // for a level of 0 on an absolute scale.
    static QString formatDescriptor(int descriptor, float value, bool lufs);

    // The engine refused to start: the view shows that instead of values.
    bool isEngineFailed() const;
    QString unitText() const { return m_unitText; }
    bool isLufs() const { return m_isLufs; }
    int controlbarPage() const { return m_controlbarPage; }
    void setView(RadarViewLink *view) { m_view = view; }
    // The radar as the group's radar outputs read it.
    DspRadarInstrument *dspRadar() { return &m_dspSide; }
    RadarEngineBinding &engine() { return m_engine; }

    EnumAttribute<::RadarInstrumentMode> InstrumentMode;
    EnumAttribute<::QySlidingLoudness> SlidingLoudness;
    EnumAttribute<::QyLoudnessMax> LoudnessMax;
    EnumAttribute<::RadarResolution> Resolution;
    EnumAttribute<::RadarSpeed> Speed;
    EnumAttribute<::RadarDescriptor> Descriptor1;
    EnumAttribute<::RadarDescriptor> Descriptor2;
    NumericAttribute<int> LowLevelBelow;

private:
    class DspSide : public DspRadarInstrument
    {
    public:
        explicit DspSide(RadarInstrument *radar) : m_radar(radar) {}
        DspAudioGroup *dspAudioGroup() const override { return m_radar->dspAudioGroup(); }
        void setupDsp() override { m_radar->setupDsp(); }
        float getDescriptorValue(int descriptor) const override { return m_radar->getDescriptorValue(descriptor); }

    private:
        RadarInstrument *m_radar;
    };

    void bindKey(const ActionPtr &action, void (RadarInstrument::*method)());
    void updateControlbar();
    void resetView();
    void setupEngine();
    // The momentary word of the radar row of the loudness processor.
    int momentaryBin() const;
    int highestTruePeak() const;
    template <class E>
    std::vector<ActionPtr> listActions(const EnumAttribute<E> &setting, void (RadarInstrument::*select)(int));

    int m_controlbarPage = 0;
    ActionPtr m_instrumentModeAction;
    ActionPtr m_speedAction;
    ActionPtr m_resolutionAction;
    ActionPtr m_closeAction;
    QString m_unitText = QStringLiteral("LU");
    bool m_isLufs = false;
    Stopwatch m_stopwatch;
    RadarEngineBinding m_engine;
    RadarViewLink *m_view = nullptr;
    int m_radarNumericOffset = 0;
    DspSide m_dspSide{this};
};

#endif
