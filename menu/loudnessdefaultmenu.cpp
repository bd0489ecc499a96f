/*
 * Shows one button per entry of defaultsEntries. A press calls the matching LoudnessLoudnessType
 * setter on the group's current type and then goes back one page. A missing type, or one of
 * another class, is left unchanged, but the page still goes back.
 */
#include "menu/loudnessdefaultmenu.h"

#include "config/loudnesstype/loudnessloudnesstype.h"
#include "menubase/group.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"

#include <QCoreApplication>

namespace {

// The buttons in their order, and the defaults each loads.
struct DefaultsEntry
{
    const char *text;
    void (LoudnessDefaultMenu::*handler)();
};

// Texts are only marked here and are translated in show under the same context; the table order is
// the button order.
const DefaultsEntry defaultsEntries[] = {
    {QT_TRANSLATE_NOOP("LoudnessDefaultMenu", "EBU"), &LoudnessDefaultMenu::onEbu},
    {QT_TRANSLATE_NOOP("LoudnessDefaultMenu", "ITU"), &LoudnessDefaultMenu::onItu},
    {QT_TRANSLATE_NOOP("LoudnessDefaultMenu", "ATSC"), &LoudnessDefaultMenu::onAtsc},
};

void applyAndReturn(LoudnessType *type, void (LoudnessLoudnessType::*setter)())
{
    // dynamic_cast yields null for a null type or one of another class, so the setter is skipped
    // instead of being called on the wrong object.
    if (auto *loudness = dynamic_cast<LoudnessLoudnessType *>(type))
        (loudness->*setter)();
    menuFrame->onBackButton();
}

} // namespace

LoudnessDefaultMenu::LoudnessDefaultMenu(AudioGroup *group) : LoudnessBaseMenu(group) {}

QString LoudnessDefaultMenu::getTitle()
{
    return QCoreApplication::translate("LoudnessDefaultMenu", "Select Loudness type");
}

QString LoudnessDefaultMenu::getHelpName()
{
    return QStringLiteral("LoudnessDefaultMenu");
}

void LoudnessDefaultMenu::show()
{
    createMainAndDetailContent(true);
    startLocalToolbarAdd();
    for (const DefaultsEntry &entry : defaultsEntries) {
        auto *button = new MenuButton(m_mainList, QCoreApplication::translate("LoudnessDefaultMenu", entry.text));
        button->m_pressedEvents.addEvent(LoudnessDefaultMenuEvent::createEvent(this, entry.handler));
    }
    finishContent();
}

void LoudnessDefaultMenu::onEbu()
{
    applyAndReturn(getLoudnessType(), &LoudnessLoudnessType::setEbuDefaults);
}

void LoudnessDefaultMenu::onItu()
{
    applyAndReturn(getLoudnessType(), &LoudnessLoudnessType::setItuDefaults);
}

void LoudnessDefaultMenu::onAtsc()
{
    applyAndReturn(getLoudnessType(), &LoudnessLoudnessType::setAtscDefaults);
}
