/*
 * Settings of an instrument's key panel. It lives in the owning instrument's group and keeps only
 * the key orientation. It answers the layout questions with a fixed one-key size. Its icon file
 * name is built from the owning instrument's class name and the orientation suffix.
 */
#include "instrument/buttonsconfig.h"

#include "datamodel/enumitems.h"
#include "instrument/instrument.h"

namespace {

// Registered under "ButtonsOrientation" by initButtonsConfigDefines, which must run before any
// ButtonsConfig is built.
const EnumItemRecord<ButtonsOrientation> buttonsOrientationItems[] = {
    {ButtonsOrientationVertical, "ButtonsOrientationVertical",
     QT_TRANSLATE_NOOP("SettingsButtonsOrientation", "vertical")},
    {ButtonsOrientationHorizontal, "ButtonsOrientationHorizontal",
     QT_TRANSLATE_NOOP("SettingsButtonsOrientation", "horizontal")},
};

// The smallest panel: one key.
const int minimumPanelSize = 30;

} // namespace

void initButtonsConfigDefines()
{
    addEnumItems(buttonsOrientationItems, "ButtonsOrientation");
}

// A null instrument gives a null group here and an icon name without a class name.
ButtonsConfig::ButtonsConfig(Instrument *instrument)
    : InstrumentBase(instrument ? instrument->getInstrumentGroup() : nullptr),
      m_instrument(instrument)
{
    Orientation.init(this, "Orientation", QT_TRANSLATE_NOOP("Settings", "Orientation"), enumItems<ButtonsOrientation>(),
                     ButtonsOrientationVertical);
}

ButtonsConfig::~ButtonsConfig() = default;

QString ButtonsConfig::getLabel() const
{
    return QString();
}

// Both minima are the one-key size of 30 pixels, whatever the orientation.
int ButtonsConfig::getMinPixelWidth()
{
    return minimumPanelSize;
}

int ButtonsConfig::getMinPixelHeight()
{
    return minimumPanelSize;
}

QString ButtonsConfig::getIconFilename() const
{
    // Without an instrument the class name is empty, giving "../icons/Button" plus suffix plus
    // ".png".
    const QString className = m_instrument ? m_instrument->getClassName() : QString();
    return QStringLiteral("../icons/") + className + QStringLiteral("Button")
           + getOrientationSuffix() + QStringLiteral(".png");
}

bool ButtonsConfig::isKeyPanel() const
{
    return true;
}

int ButtonsConfig::getOrientation() const
{
    return Orientation.getValue() == ButtonsOrientationHorizontal ? 1 : 2;
}

void ButtonsConfig::setOrientation(int orientation)
{
    Orientation.setValue(orientation == 1 ? ButtonsOrientationHorizontal
                                          : ButtonsOrientationVertical);
}
