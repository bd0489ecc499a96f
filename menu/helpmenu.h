#ifndef MENU_HELPMENU_H
#define MENU_HELPMENU_H

#include "menubase/event.h"
#include "menubase/menuscreen.h"

class TextBrowserWidget;

// One page of the device's HTML help in the whole content area, with
// buttons to scroll it and to go back and forth along the links followed.
class HelpMenu : public MenuScreen
{
public:
    using HelpMenuEvent = MemberEvent<HelpMenu>;
    using HelpMenuIntEvent = MemberIntEvent<HelpMenu>;

    // `page` is relative to the help folders; `anchor` may be empty.
    HelpMenu(const QString &page, const QString &anchor);

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    void updateMainButtons() override;

    void onPageUp();
    void onPageDown();
    void onLinkBackward();
    void onLinkForward();

    TextBrowserWidget *m_browserWidget;
    QString m_page;
    QString m_anchor;

private:
    TextBrowserWidget *browser();
};

#endif
