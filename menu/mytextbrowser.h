#ifndef MENU_MYTEXTBROWSER_H
#define MENU_MYTEXTBROWSER_H

#include <QTextBrowser>

// The Qt text browser of the help page: it loads pages and their resources
// from its search paths, tries a link written with leading "../" also with
// fewer of them, and inlines the files that iframe elements name, which the
// text browser cannot show by itself. A word too long for a line is broken
// with a hyphen, never bare.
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

    // How many letters back from a cut a hyphen is tried.
    static const int maxHyphenBack = 4;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Gives each line that ends inside a word (a word wider than a whole
    // line, which the layout cuts where the line is full) a soft hyphen near
    // its end, where the line then breaks and shows a hyphen. Runs whenever
    // a page is shown or the width changes.
    void hyphenateCutWords();
    int nextCutWord(int from);
    int hyphenateBefore(int cut);
    bool isLineEnd(int position);
    QVariant loadHelpResource(int type, const QUrl &url);
    static QString quotedSource(const QByteArray &element);
};

#endif
