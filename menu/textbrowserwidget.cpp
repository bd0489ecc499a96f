/*
 * Embeds a help text browser in the menu's widget tree. The browser is created at the first paint,
 * sized to the widget and rendered into the menu painter at the widget's screen origin. The page
 * and history calls scroll or navigate it. Touches inside the widget become left-button mouse
 * events on its viewport, so links can be followed.
 */
#include "menu/textbrowserwidget.h"

#include "config/globalconfig.h"
#include "menu/helpfiles.h"
#include "menu/mytextbrowser.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QUrl>

#include <cstdio>

TextBrowserWidget::TextBrowserWidget(Widget *parent, const QString &page, const QString &anchor)
    : Group(parent), m_page(page), m_anchor(anchor)
{
}

TextBrowserWidget::~TextBrowserWidget() = default;

void TextBrowserWidget::openBrowser()
{
    const QStringList paths = HelpFiles::searchPaths();
    m_browser = std::make_unique<MyTextBrowser>();
    m_browser->setSearchPaths(paths);
    m_browser->setGeometry(0, 0, getWidth(), getHeight());
    // When no help page is found, the browser shows a translated notice instead, and the missing
    // page name is added only while HelpDebug is on.
    if (!HelpFiles::findHelpPage(m_page, paths).isEmpty()) {
        QString source = m_page;
        if (!m_anchor.isEmpty())
            source += QLatin1Char('#') + m_anchor;
        m_browser->setSource(QUrl(source));
        std::printf("help file: %s\n", qPrintable(source));
        return;
    }
    std::printf("help file not found: %s\n", qPrintable(m_page));
    QString text = QCoreApplication::translate("HelpMenu", "No help available for this page.");
    if (globalConfig.HelpDebug.value)
        text += QStringLiteral("\nhelp file missing: ") + m_page;
    m_browser->setPlainText(text);
}

void TextBrowserWidget::paint(QPainter *painter)
{
    if (!m_browser)
        openBrowser();
    painter->save();
    painter->translate(getScreenX0(), getScreenY0());
    // Clipping to the widget's own rectangle keeps the browser's rendering off the neighbouring
    // widgets.
    painter->setClipRect(0, 0, getWidth(), getHeight());
    m_browser->render(painter, QPoint(0, 0), QRegion(),
                      QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter->setClipping(false);
    painter->restore();
}

void TextBrowserWidget::scrollPage(bool down)
{
    if (QScrollBar *bar = m_browser ? m_browser->verticalScrollBar() : nullptr) {
        // A page step of three quarters of the visible height keeps part of the previous view on
        // screen; a 400-pixel widget scrolls 300 pixels per step.
        bar->setPageStep(getHeight() * 3 / 4);
        bar->triggerAction(down ? QAbstractSlider::SliderPageStepAdd : QAbstractSlider::SliderPageStepSub);
    }
    repaint();
}

void TextBrowserWidget::pageUp()
{
    scrollPage(false);
}

void TextBrowserWidget::pageDown()
{
    scrollPage(true);
}

void TextBrowserWidget::forward()
{
    if (m_browser)
        m_browser->forward();
    repaint();
}

void TextBrowserWidget::backward()
{
    if (m_browser)
        m_browser->backward();
    repaint();
}

bool TextBrowserWidget::onMouse(int x, int y, bool press)
{
    // Any touch inside the widget counts as handled, even before the browser exists; coordinates
    // become widget-local, matching the origin used in paint.
    if (!isInside(x, y))
        return false;
    if (m_browser) {
        const QPoint point(x - getScreenX0(), y - getScreenY0());
        QMouseEvent event(press ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, point, Qt::LeftButton,
                          press ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_browser->viewport(), &event);
    }
    repaint();
    return true;
}

bool TextBrowserWidget::mousePressed(int x, int y)
{
    return onMouse(x, y, true);
}

bool TextBrowserWidget::mouseReleased(int x, int y)
{
    return onMouse(x, y, false);
}
