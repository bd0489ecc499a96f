#include "menu/mytextbrowser.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

MyTextBrowser::MyTextBrowser()
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QTextBrowser::sourceChanged, this, [this] { hyphenateCutWords(); });
}

void MyTextBrowser::resizeEvent(QResizeEvent *event)
{
    QTextBrowser::resizeEvent(event);
    hyphenateCutWords();
}

// The lines are taken from the top: a hyphen moves the rest of its word
// to the next line, which may then be cut further on.
void MyTextBrowser::hyphenateCutWords()
{
    int from = 0;
    for (int cut = nextCutWord(from); cut >= 0; cut = nextCutWord(from)) {
        const int hyphen = hyphenateBefore(cut);
        from = std::max(from + 1, hyphen >= 0 ? hyphen + 1 : cut + 1);
    }
}

// The document position of the first line end at or after `from` that falls
// inside a word, -1 when there is none.
int MyTextBrowser::nextCutWord(int from)
{
    QAbstractTextDocumentLayout *documentLayout = document()->documentLayout();
    for (QTextBlock block = document()->findBlock(from); block.isValid(); block = block.next()) {
        documentLayout->blockBoundingRect(block); // lays the block out
        const QTextLayout *layout = block.layout();
        const QString text = block.text();
        for (int i = 0; i + 1 < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int end = line.textStart() + line.textLength();
            if (block.position() + end >= from && text.at(end - 1).isLetterOrNumber() && !text.at(end).isSpace())
                return block.position() + end;
        }
    }
    return -1;
}

// Puts a soft hyphen a letter before the cut, or further back where the
// hyphen is wider than the letters it replaces, so that the line ends with
// it. Returns its position, -1 when none fits: no hyphen stays where the
// line does not break, as the layout would break there rather than inside
// the word later on.
int MyTextBrowser::hyphenateBefore(int cut)
{
    QTextCursor cursor(document());
    for (int at = cut - 1; at > cut - 1 - maxHyphenBack; --at) {
        if (!document()->characterAt(at - 1).isLetterOrNumber())
            return -1;
        cursor.setPosition(at);
        cursor.insertText(QString(QChar::SoftHyphen));
        if (isLineEnd(at + 1))
            return at;
        cursor.setPosition(at);
        cursor.deleteChar();
    }
    return -1;
}

bool MyTextBrowser::isLineEnd(int position)
{
    const QTextBlock block = document()->findBlock(position);
    document()->documentLayout()->blockBoundingRect(block);
    const QTextLine line = block.layout()->lineForTextPosition(position - block.position() - 1);
    return line.isValid() && line.textStart() + line.textLength() == position - block.position();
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
