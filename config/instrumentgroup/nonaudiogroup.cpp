/*
 * Defines the non-audio group: a fixed list of four instrument class names, which the installed
 * GroupInstrumentFactory filters for offers and creates on demand, plus a menu from the installed
 * GroupMenus. Without those installations the group offers nothing, creates nothing and has no
 * menu.
 */
#include "config/instrumentgroup/nonaudiogroup.h"

#include "config/instrumentgroup/groupinstrumentfactory.h"
#include "config/instrumentgroup/groupmenus.h"

namespace {

// The order of this list is the offer order.
const char *const instrumentClassNames[] = {
    "InfoInstrument",
    "TimecodeReaderInstrument",
    "SdiInterfaceInstrument",
    "GlobalKeyboardInstrument",
};

} // namespace

NonAudioGroup::NonAudioGroup()
{
    // The default name of a new group; load replaces it with the stored name.
    setName(QStringLiteral("NON AUDIO"));
}

NonAudioGroup::~NonAudioGroup() = default;

bool NonAudioGroup::isAudioGroup() const
{
    return false;
}

MenuScreen *NonAudioGroup::createMenu()
{
    const GroupMenus *menus = GroupMenus::instance();
    return menus ? menus->createNonAudioGroupMenu(this) : nullptr;
}

QString NonAudioGroup::getTypeName() const
{
    return QStringLiteral("NonAudioGroup");
}

QStringList NonAudioGroup::getInstrumentClassNames() const
{
    QStringList names;
    const GroupInstrumentFactory *factory = GroupInstrumentFactory::instance();
    if (!factory)
        return names;
    for (const char *className : instrumentClassNames) {
        // isAllowed decides per class, so a class listed here may still not be offered.
        if (factory->isAllowed(QString::fromLatin1(className), this))
            names << QString::fromLatin1(className);
    }
    return names;
}

Instrument *NonAudioGroup::createInstrument(const QString &className)
{
    const GroupInstrumentFactory *factory = GroupInstrumentFactory::instance();
    return factory ? factory->createByType(className, this) : nullptr;
}
