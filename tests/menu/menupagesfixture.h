#ifndef TESTS_MENU_MENUPAGESFIXTURE_H
#define TESTS_MENU_MENUPAGESFIXTURE_H

#include "menubase/framefixture.h"

#include "framepicture.h"
#include "menusettings.h"

#include "config/globalconfig.h"
#include "menu/helpmenu.h"
#include "menu/menulockmenu.h"
#include "menubase/key.h"
#include "support/referenceimage.h"

#include <QImage>
#include <QPainter>

#include <QDir>

#include <fstream>

// The menu frame on the menu bench with the real lock and help pages
// of the menus; the other pages stay recorders.
class MenuPagesFixture : public FrameFixture
{
protected:
    class RealPages : public Pages
    {
    public:
        using Pages::Pages;
        MenuScreen *createHelpMenu(const QString &page, const QString &anchor) override
        {
            return new HelpMenu(page, anchor);
        }
        MenuScreen *createMenuLockMenu() override { return new MenuLockMenu; }
    };

    void SetUp() override
    {
        // The device settings as in a fresh program, whatever the test
        // before (on a menu device of its own) left in them.
        freshGlobalConfig();
        FrameFixture::SetUp();
        initMenuSettingsOnce();
        MenuPages::install(&m_realPages);
        // The menu paints in its frames (some pages open their content at
        // their first paint).
        m_bench.createBackBuffer(480, 272);
        m_pin = globalConfig.MenuLockPin.getValue();
        m_internal = globalConfig.MenuLockInternal.value;
        m_external = globalConfig.MenuLockExternal.value;
        m_helpDebug = globalConfig.HelpDebug.value;
        m_language = globalConfig.Language.getValue();
    }

    void TearDown() override
    {
        FrameFixture::TearDown();
        globalConfig.MenuLockPin.setValue(m_pin);
        globalConfig.MenuLockInternal.value = m_internal;
        globalConfig.MenuLockExternal.value = m_external;
        globalConfig.HelpDebug.value = m_helpDebug;
        globalConfig.Language.setValue(m_language);
    }

    // The button of the frame's tree with the text, or null.
    static MenuButton *findButton(const QString &text)
    {
        for (MenuButton *button : findWidgets<MenuButton>(menuFrame))
            if (button->m_visible && button->m_text == text)
                return button;
        return nullptr;
    }
    static Key *findKey(const QString &label)
    {
        for (Key *key : findWidgets<Key>(menuFrame))
            if (key->m_label == label)
                return key;
        return nullptr;
    }
    void tapText(const QString &text)
    {
        MenuButton *button = findButton(text);
        ASSERT_NE(button, nullptr) << text.toStdString();
        tapWidget(button);
    }
    void tapKeys(const QStringList &labels)
    {
        for (const QString &label : labels) {
            Key *key = findKey(label);
            ASSERT_NE(key, nullptr) << label.toStdString();
            tapWidget(key);
        }
    }
    static void writeFile(const std::string &path, const std::string &text)
    {
        QDir().mkpath(QFileInfo(QString::fromStdString(path)).path());
        std::ofstream(path) << text;
    }

    static QImage framePicture() { return menuFramePicture(); }
    static std::string reference(const std::string &name) { return menuPictureReference(name); }

    RealPages m_realPages{m_log};
    MenuLockPin m_pin = MenuLockPinOff;
    bool m_internal = false;
    bool m_external = false;
    bool m_helpDebug = false;
    QString m_language;
};

#endif
