/*
 * Declares the timecode reader's settings and forwards view and menu creation; it binds no
 * processor itself. It is offered only while the global AppDebug setting is on, and its input
 * domain is found by name on the board controller at each request.
 */
#include "instrument/timecodereaderinstrument.h"

#include "config/globalconfig.h"
#include "datamodel/enumitems.h"
#include "hardware/board/boardcontroller.h"
#include "instrument/groupbase.h"

#include <QCoreApplication>

TimecodeReaderInstrument::TimecodeReaderInstrument(NonAudioGroup *group)
    : Instrument(instrumentGroupOf(group))
{
    // TimecodeType starts at LTC; the other settings take the defaults passed here.
    TimecodeType.init(this, "TimecodeType", QT_TRANSLATE_NOOP("Settings", "Type"), enumItems<::TimecodeType>(),
                      TimecodeTypeLtc);
    DomainName.init(this, "DomainName", QT_TRANSLATE_NOOP("Settings", "Domain"), QString());
    DomainIndex.init(this, "DomainIndex", QT_TRANSLATE_NOOP("Settings", "Input Routing"), 0, 0, 32, 0, QString());
    Color.init(this, "Color", QT_TRANSLATE_NOOP("Settings", "Color"), 31);
}

// Views are removed while the settings they may read still exist.
TimecodeReaderInstrument::~TimecodeReaderInstrument()
{
    removeViews();
}

bool TimecodeReaderInstrument::isAllowed(const NonAudioGroup *)
{
    return globalConfig.AppDebug.value;
}

Domain *TimecodeReaderInstrument::getDomain() const
{
    // Nothing is cached: each call searches the board controller by the current DomainName, so a
    // name it does not know yields null.
    return boardControllerInstance.getDomainByName(DomainName.getValue());
}

QString TimecodeReaderInstrument::getLabel() const
{
    return QCoreApplication::translate("TimecodeReaderInstrument", "Timecode Reader");
}

int TimecodeReaderInstrument::getMinPixelWidth()
{
    return 100;
}

int TimecodeReaderInstrument::getMinPixelHeight()
{
    return 50;
}

Widget *TimecodeReaderInstrument::createView(int x, int y, int width, int height)
{
    return makeView(x, y, width, height);
}

MenuScreen *TimecodeReaderInstrument::createMenu()
{
    return makeMenu();
}

QString TimecodeReaderInstrument::getClassName() const
{
    return QStringLiteral("TimecodeReaderInstrument");
}
