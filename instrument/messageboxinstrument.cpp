/*
 * Implements the diagnostics instrument. It has a fixed label and class name, needs at least 300
 * by 100 pixels, and builds its view and menu with the shared makeView and makeMenu helpers. Its
 * two integer settings are registered when it is constructed, and the instrument is offered only
 * while AppDebug is on.
 */
#include "instrument/messageboxinstrument.h"

#include "instrument/groupbase.h"
#include "config/globalconfig.h"

#include <QCoreApplication>

MessageBoxInstrument::MessageBoxInstrument(NonAudioGroup *group)
    : Instrument(instrumentGroupOf(group))
{
    // Each setting is registered with this instrument as its owner, under a storage key and a
    // translatable label, with ms as its unit.
    m_sm502Last.init(this, "Sm502Last", QT_TRANSLATE_NOOP("Settings", "SM502 Last"), 0, 0, 100, 0, "ms");
    m_atmelLast.init(this, "AtmelLast", QT_TRANSLATE_NOOP("Settings", "Atmel Last"), 0, 0, 100, 0, "ms");
}

MessageBoxInstrument::~MessageBoxInstrument()
{
    // The view reads this instrument while it goes.
    removeViews();
}

QString MessageBoxInstrument::getLabel() const
{
    return QCoreApplication::translate("MessageBoxInstrument", "Message Box");
}

int MessageBoxInstrument::getMinPixelWidth()
{
    return 300;
}

int MessageBoxInstrument::getMinPixelHeight()
{
    return 100;
}

Widget *MessageBoxInstrument::createView(int x, int y, int width, int height)
{
    return makeView(x, y, width, height);
}

MenuScreen *MessageBoxInstrument::createMenu()
{
    return makeMenu();
}

QString MessageBoxInstrument::getClassName() const
{
    return QStringLiteral("MessageBoxInstrument");
}

bool MessageBoxInstrument::isAllowed(const NonAudioGroup *)
{
    // The group is ignored: only the unit's debug switch decides.
    return globalConfig.AppDebug.value;
}
