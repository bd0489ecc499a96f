#ifndef INSTRUMENTVIEW_SDIINTERFACEVIEW_H
#define INSTRUMENTVIEW_SDIINTERFACEVIEW_H

#include "instrumentview/instrumentview.h"
#include "instrumentview/textlines.h"

struct CycloneStatus;
class SdiInterfaceInstrument;
class VramGlyphFont;

// The SDI input as a few lines of text: lock, SDI format and video format
// decoded from the FPGA's SDI status word, and which embedded audio groups
// are present.
class SdiInterfaceView : public InstrumentView
{
public:
    SdiInterfaceView(int x, int y, int width, int height, SdiInterfaceInstrument *instrument);
    ~SdiInterfaceView() override;

    void paintStaticBackground() override;
    void paintStaticForeground() override;
    void paintDynamic() override;

    // The lines for one copy of the FPGA status.
    TextLines composeLines(const CycloneStatus &status) const;
    int unit() const { return m_unit; }
    const VramGlyphFont *font() const { return m_font; }

    // "" while unlocked or for a code without a row.
    static QByteArray sdiFormatName(const CycloneStatus &status);
    static QByteArray videoFormatName(const CycloneStatus &status);

private:
    VramGlyphFont *m_font;
    int m_unit;
};

#endif // INSTRUMENTVIEW_SDIINTERFACEVIEW_H
