#ifndef INSTRUMENTVIEW_PROGRAMMETERCHANNELBARVIEW_H
#define INSTRUMENTVIEW_PROGRAMMETERCHANNELBARVIEW_H

#include "instrumentview/channelbarview.h"
#include "utility/numericmemorycalculator.h"

class ProgramMeterInstrument;

// One channel of a programme meter: the user's channel label on the over
// lamp (lit by the loudness processor's over flag, held), the PPM reading
// and the loudness reading as the numeric type asks, each with its
// remembered maximum while memory is shown.
class ProgramMeterChannelBarView : public ChannelBarView
{
public:
    ProgramMeterChannelBarView(int x, int y, int width, int height, int channelIndex,
                               std::shared_ptr<BarInstrumentDimension> dimension,
                               ProgramMeterInstrument *instrument, bool overIndicatorEnabled);

    void resetMemory() override;
    QString getChannelLabel() override;
    std::string getFirstNumLabel() override;
    std::string getSecondNumLabel() override;
    bool isOver() override;
    bool isOverHold() override;

    ProgramMeterInstrument *m_instrument;
    QString m_label;
    bool m_showPpmReading;
    bool m_showSplReading;
    bool m_ppmBarEnabled;
    bool m_splBarEnabled;
    NumericMemoryCalculator m_ppmMemory;
    NumericMemoryCalculator m_splMemory;

private:
    // A reading with its memory: the memory's text while memory is shown.
    std::string reading(const char *text, int numericWord, NumericMemoryCalculator &memory);
};

#endif
