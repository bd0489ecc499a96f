#ifndef MENUBASE_MESSAGEMENU_H
#define MENUBASE_MESSAGEMENU_H

#include "menubase/menuscreen.h"

// A page that shows one text in the middle of the menu window and offers
// only the Back button, which reads Back, Done or OK.
class MessageMenu : public MenuScreen
{
public:
    explicit MessageMenu(const QString &text);

    // Opens a message page with the text on top of the menu's history.
    static void push(const QString &text);

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    QString getBackText() override;
    void updateMainButtons() override;
    // 0 Back, 1 Done, 2 OK; read when the frame shows the page.
    virtual void setButtonType(int type);

    QString m_text;
    int m_buttonType;
};

#endif
