#ifndef INSTRUMENT_HARDWARESTATUSINSTRUMENT_H
#define INSTRUMENT_HARDWARESTATUSINSTRUMENT_H

#include "instrument/instrument.h"
#include "menubase/event.h"

#include <vector>

// A service page listing the digital inputs with lock, parity, validity,
// frequency and phase. One key selects the AES inputs; on the SDI mainboard
// four more select a pair of SDI audio groups (eight channels) at a time.
// No factory makes it.
class HardwareStatusInstrument : public Instrument
{
public:
    using HardwareStatusInstrumentEvent = MemberEvent<HardwareStatusInstrument>;
    using HardwareStatusInstrumentIntEvent = MemberIntEvent<HardwareStatusInstrument>;

    explicit HardwareStatusInstrument(InstrumentGroup *group);
    ~HardwareStatusInstrument() override;

    QString getLabel() const override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    Widget *createView(int x, int y, int width, int height) override;
    MenuScreen *createMenu() override;
    QString getClassName() const override;
    std::vector<ActionPtr> getCurrentControlbarActions() override;
    std::vector<ActionPtr> getAllActions() override;
    void initActionCallbacks() override;

    void onDigital();
    void onSdiGroup12();
    void onSdiGroup34();
    void onSdiGroup56();
    void onSdiGroup78();

    bool isSdiSelected() const { return m_sdiSelected; }
    int getSdiChannelOffset() const { return m_sdiChannelOffset; }

    static bool isAllowed(const NonAudioGroup *group);

private:
    void select(bool sdi, int offset);
    // The keys the mainboard has: Digital, and the SDI group pairs on the
    // SDI mainboard.
    int keyCount() const;

    ActionPtr m_keys[5];
    bool m_sdiSelected = false;
    int m_sdiChannelOffset = 0;
};

#endif // INSTRUMENT_HARDWARESTATUSINSTRUMENT_H
