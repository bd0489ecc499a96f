/*
 * A groupless information box whose view and menu come from the installed factories. It is never
 * offered for a group, and it reports itself as the info instrument so the screen can treat it
 * apart.
 */
#include "instrument/infoinstrument.h"

#include "instrument/groupbase.h"
#include "config/globalconfig.h"

#include <QCoreApplication>

InfoInstrument::InfoInstrument(NonAudioGroup *group)
    : Instrument(instrumentGroupOf(group))
{
}

InfoInstrument::~InfoInstrument()
{
    // The view reads this instrument while it goes.
    removeViews();
}

QString InfoInstrument::getLabel() const
{
    return QCoreApplication::translate("InfoInstrument", "Info");
}

int InfoInstrument::getMinPixelWidth()
{
    return 100;
}

int InfoInstrument::getMinPixelHeight()
{
    return 50;
}

Widget *InfoInstrument::createView(int x, int y, int width, int height)
{
    return makeView(x, y, width, height);
}

MenuScreen *InfoInstrument::createMenu()
{
    return makeMenu();
}

QString InfoInstrument::getClassName() const
{
    return QStringLiteral("InfoInstrument");
}

QString InfoInstrument::getIconFilename() const
{
    // With the OEM name "qy" the icon gets a "qy-" prefix, as in "../icons/qy-InfoInstrument" plus
    // the suffix plus ".png". Any other name gives the base class's form.
    const QString oem = globalConfig.getOemName() == QLatin1String("qy") ? QStringLiteral("qy-")
                                                                         : QString();
    return QStringLiteral("../icons/") + oem + getClassName() + getOrientationSuffix()
           + QStringLiteral(".png");
}

bool InfoInstrument::isInfoInstrument() const
{
    return true;
}

bool InfoInstrument::isAllowed(const NonAudioGroup *)
{
    return false;
}
