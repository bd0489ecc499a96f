#ifndef INSTRUMENTVIEW_LOUDNESSNUMERICVIEW_H
#define INSTRUMENTVIEW_LOUDNESSNUMERICVIEW_H

#include "instrumentview/instrumentview.h"

#include <QByteArray>

#include <memory>

class LoudnessNumericInstrument;
class VramGlyphFont;

// The loudness values of a numeric loudness instrument as a table of large
// numbers: one line per enabled value with label, value (its decimal part
// smaller unless large decimals are set) and unit, centred and scaled to
// fill the view. Accumulating values show the running state by colour, the
// true-peak maximum turns to the over colour above the over level. All
// glyphs are rendered once, at construction.
class LoudnessNumericView : public InstrumentView
{
public:
    enum FontRole { Normal, Running, Stopped, Over, FontRoles };

    LoudnessNumericView(int x, int y, int width, int height, LoudnessNumericInstrument *instrument);
    ~LoudnessNumericView() override;

    void paintStaticBackground() override;
    void paintDynamic() override;

    // One line at top y: bar index, its label, the font pair.
    void paintValue(int y, int index, const QString &label, const VramGlyphFont *large,
                    const VramGlyphFont *small);

    // The value text of a line as shown: "----" without a value, "0.0" for
    // a bare zero. The buffer holds at least 16 bytes.
    void valueText(int index, char *buffer, size_t size) const;
    int largeSize() const { return m_largeSize; }
    int smallSize() const { return m_smallSize; }
    int contentWidth() const { return m_contentWidth; }
    const QByteArray &charset() const { return m_charset; }

    // The font pair of a line by its index, its text and the running state.
    FontRole fontRoleOf(int index, const char *text) const;

private:
    void fitColumns(int width, int height, int lines);

    LoudnessNumericInstrument *m_instrument;
    int m_availableWidth;
    int m_availableHeight;
    int m_contentWidth = 0;
    int m_labelColumnWidth = 30;
    int m_valueColumnWidth = 40;
    int m_unitColumnWidth = 30;
    int m_largeSize = 48;
    int m_smallSize = 32;
    QByteArray m_unitText;
    QByteArray m_charset;
    int m_numericOffset = 0;
    std::unique_ptr<VramGlyphFont> m_large[FontRoles];
    std::unique_ptr<VramGlyphFont> m_small[FontRoles];
};

#endif // INSTRUMENTVIEW_LOUDNESSNUMERICVIEW_H
