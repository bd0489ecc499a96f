#ifndef INSTRUMENT_BUTTONSCONFIG_H
#define INSTRUMENT_BUTTONSCONFIG_H

#include "datamodel/enumattribute.h"
#include "instrument/instrumentbase.h"

class Instrument;

enum ButtonsOrientation { ButtonsOrientationVertical, ButtonsOrientationHorizontal };

// Builds the ButtonsOrientation item list (once, at start-up, before any
// instrument exists).
void initButtonsConfigDefines();

// Where an instrument's key panel sits and which way its keys run. Every
// instrument owns one; the panel shows when it is visible and at least one
// action of the instrument has its key enabled.
class ButtonsConfig : public InstrumentBase
{
public:
    // In the instrument's group; the instrument owns the panel settings.
    explicit ButtonsConfig(Instrument *instrument);
    ~ButtonsConfig() override;

    QString getLabel() const override;
    int getMinPixelWidth() override;
    int getMinPixelHeight() override;
    // "../icons/" + class name + "Button" + orientation suffix + ".png".
    QString getIconFilename() const override;
    bool isKeyPanel() const override;
    // 1 horizontal, else 2: never 0.
    int getOrientation() const override;
    // 1 selects horizontal, anything else vertical.
    void setOrientation(int orientation) override;

    Instrument *getInstrument() const { return m_instrument; }

    EnumAttribute<ButtonsOrientation> Orientation;

private:
    Instrument *m_instrument;
};

#endif // INSTRUMENT_BUTTONSCONFIG_H
