#ifndef CONFIG_INSTRUMENTGROUP_NONAUDIOGROUP_H
#define CONFIG_INSTRUMENTGROUP_NONAUDIOGROUP_H

#include "config/instrumentgroup/instrumentgroup.h"

// The group of the instruments that read no audio channels: the info
// display, the timecode reader, the SDI interface display and the global
// keyboard.
class NonAudioGroup : public InstrumentGroup
{
public:
    NonAudioGroup();
    ~NonAudioGroup() override;

    bool isAudioGroup() const override;
    MenuScreen *createMenu() override;
    QString getTypeName() const override;
    // The four classes in order, each when its class allows it.
    QStringList getInstrumentClassNames() const override;
    // The non-audio factory, which knows exactly the four classes (so a
    // stored info display loads although it is never offered).
    Instrument *createInstrument(const QString &className) override;
};

#endif // CONFIG_INSTRUMENTGROUP_NONAUDIOGROUP_H
