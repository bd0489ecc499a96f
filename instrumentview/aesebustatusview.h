#ifndef INSTRUMENTVIEW_AESEBUSTATUSVIEW_H
#define INSTRUMENTVIEW_AESEBUSTATUSVIEW_H

#include "instrumentview/instrumentview.h"
#include "instrumentview/textlines.h"
#include "menubase/event.h"

#include <cstdint>

class AesEbuStatusInstrument;
struct CycloneStatus;
class VramGlyphFont;

// The four pages of the AES3 status instrument as text: the decoded channel
// status of the current channel, its raw bytes, a summary line per channel
// and the 24 audio bits per channel. The receiver status comes from one copy
// of the FPGA status per frame, kept in the view's caches for the locked
// channels; a channel whose input lies on no board or past the status
// tables shows as not available.
class AesEbuStatusView : public InstrumentView
{
public:
    using AesEbuStatusViewEvent = MemberEvent<AesEbuStatusView>;
    using AesEbuStatusViewIntEvent = MemberIntEvent<AesEbuStatusView>;

    static constexpr int StatusBytes = 1536;
    static constexpr int HwStatusBytes = 48;
    static constexpr int ChannelStatusBytes = 24;

    AesEbuStatusView(int x, int y, int width, int height, AesEbuStatusInstrument *instrument);
    ~AesEbuStatusView() override;

    void paintDynamic() override;

    // Refreshes the caches from one copy of the FPGA status.
    void updateData(const CycloneStatus &status);
    // The page's lines; none without a group, domain or channel mode.
    TextLines composeLines(const CycloneStatus &status) const;

    // The channel's first channel-status byte and receiver-status byte in
    // the FPGA tables, -1 when the channel has none there.
    int getStatusIndex(int channel) const;
    int getHwStatusIndex(int channel) const;
    int unit() const { return m_unit; }
    const int *columns() const { return m_column; }

    // The decoded lines of a channel-status block, label and value.
    struct Decoded
    {
        QByteArray label;
        QByteArray value;
        int extraGap; // in hundredths of U beyond the line step
    };
    static std::vector<Decoded> decode(const uint8_t *bytes, bool sdiMainboard);

private:
    void repaintView();
    int cachedHwStatus(int channel) const;
    int header(TextLines &lines, int y, int channel, bool withValues) const;
    void statusPage(TextLines &lines, int y, int channel) const;
    void binaryPage(TextLines &lines, int y, int channel) const;
    void commonPage(TextLines &lines, int y, const CycloneStatus &status) const;
    void audioPage(TextLines &lines, int y, int offset) const;
    // "Channel data not available" when the channel is not locked.
    bool notAvailable(TextLines &lines, int channel) const;

    AesEbuStatusInstrument *m_aes;
    VramGlyphFont *m_font;
    int m_unit;
    int m_column[5];
    uint8_t m_statusBytes[StatusBytes] = {};
    uint8_t m_hwStatus[HwStatusBytes] = {};
};

#endif // INSTRUMENTVIEW_AESEBUSTATUSVIEW_H
