#ifndef INSTRUMENTVIEW_MESSAGEBOXVIEW_H
#define INSTRUMENTVIEW_MESSAGEBOXVIEW_H

#include "instrumentview/instrumentview.h"

#include <QByteArray>

#include <vector>

class MessageBoxInstrument;

// The diagnostics page: sample rate, temperatures, paint time, the last
// touch, processor load, frame rate and the signal processors' keep-alive
// and profile words. It also makes the artificial loads the instrument's
// two settings ask for, each limited to its setting's range.
class MessageBoxView : public InstrumentView
{
public:
    struct Line
    {
        int x;
        int y;
        QByteArray text;
    };

    MessageBoxView(int x, int y, int width, int height, MessageBoxInstrument *instrument);
    ~MessageBoxView() override;

    void paintStaticForeground() override;
    void paintDynamic() override;

    std::vector<Line> composeLines() const;
    // The loads of one pass, the settings clamped to 0 to 100.
    int fillCount() const;
    int calculationRounds() const;

private:
    MessageBoxInstrument *m_messageBox;
};

#endif // INSTRUMENTVIEW_MESSAGEBOXVIEW_H
