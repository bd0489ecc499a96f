#ifndef INSTRUMENTVIEW_HARDWARESTATUSVIEW_H
#define INSTRUMENTVIEW_HARDWARESTATUSVIEW_H

#include "instrumentview/instrumentview.h"
#include "instrumentview/textlines.h"

struct CycloneStatus;
class HardwareStatusInstrument;
class VramGlyphFont;

// The measured sample rate and, per digital input domain, a table of at
// most eight inputs with frequency, lock, parity, validity and the phase of
// each input pair, from one copy of the FPGA status per frame.
class HardwareStatusView : public InstrumentView
{
public:
    HardwareStatusView(int x, int y, int width, int height, HardwareStatusInstrument *instrument);
    ~HardwareStatusView() override;

    void paintStaticBackground() override;
    void paintStaticForeground() override;
    void paintDynamic() override;

    TextLines composeLines(const CycloneStatus &status) const;
    int unit() const { return m_unit; }
    const VramGlyphFont *font() const { return m_font; }

    // The phase of a pair, "" for an unlocked pair.
    static QByteArray phaseText(int phaseWord, int sampleRate);
    // The phase text cut after its last reading that ends within `width`.
    QByteArray fittedPhase(const QByteArray &phase, int width) const;
    // The rate a frequency counter stands for, "" outside 29951 to 249949 Hz.
    static QByteArray frequencyText(int counter);

private:
    HardwareStatusInstrument *m_hardwareStatus;
    VramGlyphFont *m_font;
    int m_unit;
};

#endif // INSTRUMENTVIEW_HARDWARESTATUSVIEW_H
