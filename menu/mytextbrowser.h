#ifndef MENU_MYTEXTBROWSER_H
#define MENU_MYTEXTBROWSER_H

#include <QTextBrowser>

// The Qt text browser of the help page: it loads pages and their resources
// from its search paths, tries a link written with leading "../" also with
// fewer of them, and inlines the files that iframe elements name, which the
// text browser cannot show by itself.
class MyTextBrowser : public QTextBrowser
{
public:
    MyTextBrowser();
    QVariant loadResource(int type, const QUrl &url) override;

    // Replaces every iframe element that carries a double-quoted src
    // attribute by the content of that file, the included files' own
    // iframes too, to at most maxInlineDepth levels; an element without such
    // an attribute, or one beyond the depth, is removed.
    QByteArray inlineIframes(const QByteArray &content, int depth = 0);

    static const int maxInlineDepth = 8;

private:
    QVariant loadHelpResource(int type, const QUrl &url);
    static QString quotedSource(const QByteArray &element);
};

#endif
