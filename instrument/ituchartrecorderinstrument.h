#ifndef INSTRUMENT_ITUCHARTRECORDERINSTRUMENT_H
#define INSTRUMENT_ITUCHARTRECORDERINSTRUMENT_H

#include "instrument/instrument.h"

// The place of a loudness chart recorder: name, size limits and a
// placeholder view, no settings, keys, processors or menu. No factory makes
// it and no loudness type offers it.
class ItuChartrecorderInstrument : public Instrument
{
public:
    explicit ItuChartrecorderInstrument(AudioGroup *group);
    ~ItuChartrecorderInstrument() override;

    QString getLabel() const override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    Widget *createView(int x, int y, int width, int height) override;
    MenuScreen *createMenu() override;
    QString getClassName() const override;

    // The loudness type's answer; false without one.
    static bool isAllowed(const AudioGroup *group, const LoudnessType *loudnessType);
};

#endif // INSTRUMENT_ITUCHARTRECORDERINSTRUMENT_H
