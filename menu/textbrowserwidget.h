#ifndef MENU_TEXTBROWSERWIDGET_H
#define MENU_TEXTBROWSERWIDGET_H

#include "menubase/group.h"

#include <QString>

#include <memory>

class MyTextBrowser;

// A widget of the menu's tree that owns a help text browser: it opens the
// page at its first paint, renders the browser into the menu painter and
// passes touches on to it, so that links can be followed.
class TextBrowserWidget : public Group
{
public:
    TextBrowserWidget(Widget *parent, const QString &page, const QString &anchor);
    ~TextBrowserWidget() override;

    void paint(QPainter *painter) override;
    bool mousePressed(int x, int y) override;
    bool mouseReleased(int x, int y) override;

    void pageUp();
    void pageDown();
    void forward();
    void backward();

    std::unique_ptr<MyTextBrowser> m_browser;
    QString m_page;
    QString m_anchor;

private:
    void openBrowser();
    void scrollPage(bool down);
    bool onMouse(int x, int y, bool press);
};

#endif
