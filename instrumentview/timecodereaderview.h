#ifndef INSTRUMENTVIEW_TIMECODEREADERVIEW_H
#define INSTRUMENTVIEW_TIMECODEREADERVIEW_H

#include "instrumentview/instrumentview.h"

#include <QByteArray>
#include <QTime>

class TimecodeReaderInstrument;
class VramGlyphFont;

// One centred line: the LTC time the programme-meter processor decodes, a
// notice while it has none, the VITC caption, or in demo mode the device's
// own clock in the same form.
class TimecodeReaderView : public InstrumentView
{
public:
    // The processor row of the three timecode words.
    static constexpr int TimecodeRow = 11;
    static constexpr int InvalidTimecode = 0xAFAFAF;

    TimecodeReaderView(int x, int y, int width, int height, TimecodeReaderInstrument *instrument);
    ~TimecodeReaderView() override;

    void paintDynamic() override;

    // The text for the reader's type, the processor words and the clock.
    QByteArray composeText(const int words[3], bool demo, const QTime &now) const;
    int fontPixelSize() const;

    // "LTC = hh:mm:ss.ff" from the words' digit fields, or the notice.
    static QByteArray ltcText(const int words[3]);
    static QByteArray clockText(const QTime &now);

private:
    TimecodeReaderInstrument *m_timecodeReader;
    VramGlyphFont *m_font;
};

#endif // INSTRUMENTVIEW_TIMECODEREADERVIEW_H
