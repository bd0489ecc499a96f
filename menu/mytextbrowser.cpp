#include "menu/mytextbrowser.h"

#include <QTextDocument>

MyTextBrowser::MyTextBrowser()
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QVariant MyTextBrowser::loadResource(int type, const QUrl &url)
{
    const QVariant result = loadHelpResource(type, url);
    if (type != QTextDocument::HtmlResource || result.isNull())
        return result;
    return QString::fromUtf8(inlineIframes(result.toByteArray()));
}

QVariant MyTextBrowser::loadHelpResource(int type, const QUrl &url)
{
    QUrl current = url;
    for (;;) {
        const QVariant result = QTextBrowser::loadResource(type, current);
        if (!result.isNull())
            return result;
        const QString path = current.path();
        if (!path.startsWith(QLatin1String("../")))
            return result;
        current = QUrl(path.mid(3));
    }
}

QByteArray MyTextBrowser::inlineIframes(const QByteArray &content, int depth)
{
    static const QByteArray open("<iframe");
    static const QByteArray close("</iframe>");
    QByteArray result = content;
    int from = 0;
    for (;;) {
        const int start = result.indexOf(open, from);
        const int end = start < 0 ? -1 : result.indexOf(close, start);
        if (end < 0)
            return result;
        const QByteArray element = result.mid(start, end + close.size() - start);
        QByteArray inner;
        const QString source = quotedSource(element);
        if (!source.isEmpty() && depth < maxInlineDepth)
            inner = inlineIframes(loadHelpResource(QTextDocument::HtmlResource, QUrl(source)).toByteArray(),
                                  depth + 1);
        result = result.left(start) + inner + result.mid(end + close.size());
        // The inlined text has had its own elements inlined already.
        from = start + inner.size();
    }
}

// The file name of the first src="..." part of the element, empty when
// there is none.
QString MyTextBrowser::quotedSource(const QByteArray &element)
{
    const QString text = QString::fromUtf8(element).simplified();
    for (const QString &part : text.split(QLatin1Char(' '))) {
        const QStringList pieces = part.split(QLatin1Char('='));
        if (pieces.size() != 2)
            continue;
        const QString value = pieces.at(1).trimmed();
        if (pieces.at(0).trimmed().toLower() == QLatin1String("src") && value.size() > 2
            && value.startsWith(QLatin1Char('"')))
            return value.mid(1, value.size() - 2);
    }
    return QString();
}
