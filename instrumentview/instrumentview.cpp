/*
 * Implements the base of every instrument view. The constructor takes the frame colour from the
 * instrument's group through the view host and builds four rounded corner sprites. paintUpdate
 * clears the area and draws the ring, the frame, the corners, the group marker and the title.
 * paintDynamicRecursive either passes the dynamic pass to the children or, for a view below its
 * instrument's minimum size, draws a notice once per screen page; m_noticePages tracks those pages
 * until repaint or shown content clears it. Presses go to the children first and then to the host.
 */
#include "instrumentview/instrumentview.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "instrument/instrument.h"
#include "instrument/instrumentgroupqueries.h"
#include "instrumentview/colorroles.h"
#include "instrumentview/instrumentviewhost.h"
#include "menubase/controlbar.h"
#include "view/fastfont.h"
#include "view/linuxfbdev.h"
#include "view/sm502instructionemulation.h"
#include "view/vramsprite.h"

#include <QByteArray>
#include <QList>
#include <QPainter>

#include <algorithm>
#include <iterator>

namespace {

const int border = InstrumentBase::instrumentBorderWidth;
// Half the border: the frame line runs through the middle of the margin around the drawing area.
const int ring = border / 2;
const int titleRowHeight = InstrumentBase::groupTitleHeight;
const int titleIndent = 17;
const int screenRole = 0;
const int noGroupRole = 2;
const char tooSmallNotice[] =
    "instrument too small\nselect edit current view in\nMain Menu for readjustment";
// The built-in preset is never edited, so its main menu offers no view
// editor: the notice then gives no advice that cannot be followed.
const char tooSmallNoticeOnly[] = "instrument too small";

// The lines of the notice that the view's height holds, from the first:
// a lower view shows fewer of them, one lower than a line none.
QByteArray tooSmallText(int height, int lineHeight)
{
    // An editable preset gets the three-line notice with advice; otherwise only its first line.
    const QByteArray text =
        configManager.isCurrentPresetEditable() ? tooSmallNotice : tooSmallNoticeOnly;
    const QList<QByteArray> lines = text.split('\n');
    // E.g. height 25 with a 10-pixel line holds 2 lines, the first two of three; a line height of
    // 0 or below shows nothing instead of dividing by zero.
    const int shown = lineHeight > 0 ? std::min(int(lines.size()), height / lineHeight) : 0;
    return lines.mid(0, std::max(shown, 0)).join('\n');
}

bool titlesShown()
{
    // Titles take their row only in the permanent group-title mode; every other mode leaves no
    // room above the view.
    return globalConfig.GroupTitleMode.getValue() == GroupTitleModePermanent;
}

Widget *rootWidget()
{
    InstrumentViewHost *host = InstrumentViewHost::instance();
    // Without an installed host the view is created without a parent.
    return host ? host->instrumentRoot() : nullptr;
}

} // namespace

InstrumentView::InstrumentView(int x0, int y0, int width, int height, Instrument *instrument)
    : Widget(x0, y0, width, height, rootWidget())
    , m_instrument(instrument)
    , m_groupMarker(nullptr)
    , m_frameColor(ConfigManager::getSM502SchemeColor(noGroupRole))
    , m_frameCorners{}
    , m_focus(false)
    , m_highlight(false)
{
    // A view without an instrument, group or host keeps the no-group colour.
    const InstrumentGroup *group = instrument ? instrument->getInstrumentGroup() : nullptr;
    const InstrumentViewHost *host = InstrumentViewHost::instance();
    if (group && host)
        m_frameColor = ConfigManager::getSM502IdentifierColor(host->groupIdentifierColorIndex(group));
    for (int corner = 0; corner < 4; ++corner)
        m_frameCorners[size_t(corner)] = createEdge(corner, fromRgb565(m_frameColor));
    if (m_instrument)
        m_instrument->updateButtons();
}

InstrumentView::~InstrumentView()
{
    delete m_groupMarker;
    for (VramSprite *corner : m_frameCorners)
        delete corner;
}

bool InstrumentView::isFocusable()
{
    return true;
}

int InstrumentView::getControlbarButtonCount()
{
    return controlbarSlots;
}

QString InstrumentView::iconFile() const
{
    return m_instrument ? m_instrument->getIconFilename() : QString();
}

bool InstrumentView::isTooSmall()
{
    if (!m_instrument)
        return false;
    // The view is too small if either side is below the instrument's minimum; a view without an
    // instrument never is.
    return getWidth() < m_instrument->getMinPixelWidth()
        || getHeight() < m_instrument->getMinPixelHeight();
}

int InstrumentView::titleHeight() const
{
    const bool info = m_instrument && m_instrument->isInfoInstrument();
    // The info instrument never gets a title row, even in permanent title mode.
    return titlesShown() && !info ? titleRowHeight : 0;
}

// The notice is all a view too small for its instrument shows: the other
// passes leave the view alone, so that none paints over the notice.
bool InstrumentView::isContentShown()
{
    return !isTooSmall();
}

void InstrumentView::paintDynamicRecursive()
{
    if (!m_visible)
        return;
    if (isContentShown()) {
        // Cleared while content shows, so if the view turns too small again the notice goes anew
        // on every page.
        m_noticePages = 0;
        Widget::paintDynamicRecursive();
        return;
    }
    paintTooSmallNotice();
}

void InstrumentView::paintTooSmallNotice()
{
    // A page index outside screenPages maps to no bit: the check below never stops the drawing,
    // and the notice is drawn on each call.
    const bool onPage = drawPageIndex >= 0 && drawPageIndex < int(std::size(screenPages));
    const unsigned page = onPage ? 1u << drawPageIndex : 0u;
    if (m_noticePages & page)
        return;
    setClipping();
    clearBackground();
    paintDynamicPost();
    // Without the 10-pixel font no text is drawn, but the area is still cleared.
    const QByteArray text = fastFont10 ? tooSmallText(m_height, fastFont10->pixelSize()) : QByteArray();
    if (!text.isEmpty() && drawBuffer)
        fastFont10->drawMultiLineText(m_x0, m_y0, m_width, m_height,
                                      ConfigManager::getSM502SchemeColor(textRole), text.constData(),
                                      FastFont::AlignCenter, drawBuffer, framebufferDims);
    m_noticePages |= page;
}

// A full repaint clears the screen pages: the notice goes on them again.
void InstrumentView::repaint()
{
    Widget::repaint();
    // Reset after Widget::repaint, so the next dynamic passes draw the notice on each page again.
    m_noticePages = 0;
}

void InstrumentView::paintUpdate()
{
    // The background is cleared first so that the border and marker are drawn on top of it.
    clearBackground();
    paintBorder();
    paintInstrumentGroupMarker();
}

void InstrumentView::paintBorder()
{
    const int t = titleHeight();
    // With a border of 8 (ring 4), no title row and a view at x0 100, width 200: left is 96 and
    // right is 304; a title row moves the top edge up by its height.
    const int left = m_x0 - ring;
    const int right = m_x0 + m_width + ring;
    const int top = m_y0 - ring - t;
    const int bottom = m_y0 + m_height + ring;
    const uint16_t background = ConfigManager::getSM502SchemeColor(backgroundRole);
    // The four strips of the ring are filled with background (top with the title row, right,
    // bottom, left) so that an old frame or title vanishes before the new lines go on.
    fillRect(left, top, m_width + border, ring + t, background);
    fillRect(m_x0 + m_width, top, ring, m_height + border + t, background);
    fillRect(left, m_y0 + m_height, m_width + border, ring, background);
    fillRect(left, top, ring, m_height + border + t, background);
    drawLine(left, top, right, top, m_frameColor);
    drawLine(right, top, right, bottom, m_frameColor);
    drawLine(right, bottom, left, bottom, m_frameColor);
    drawLine(left, bottom, left, top, m_frameColor);
    const int cornerX[] = {left, right, right, left};
    const int cornerY[] = {top, top, bottom, bottom};
    // Each corner sprite is centred on its frame corner, in the same order (top-left, top-right,
    // bottom-right, bottom-left) as the offsets in createEdge.
    for (int corner = 0; corner < 4; ++corner) {
        if (m_frameCorners[size_t(corner)])
            m_frameCorners[size_t(corner)]->drawKeyedCentered(cornerX[corner], cornerY[corner]);
    }
    paintInstrumentGroupMarker();
    if (t != 0)
        paintTitle(top + 2);
}

void InstrumentView::paintInstrumentGroupMarker()
{
    if (!m_groupMarker || (m_instrument && m_instrument->isInfoInstrument()))
        return;
    // The marker sits at the top-left corner of the ring, above the title row while titles show.
    m_groupMarker->drawKeyed(m_x0 - ring, m_y0 - ring - (titlesShown() ? titleRowHeight : 0));
}

VramSprite *InstrumentView::createEdge(int corner, const QColor &color)
{
    // The sprite is one border square; it is filled with the screen colour, and the rounded shape
    // gets the frame pen and a background fill.
    auto *sprite = new VramSprite(border, border, ConfigManager::getSM502SchemeColor(backgroundRole));
    QPainter *painter = sprite->getPainter();
    if (painter) {
        painter->fillRect(0, 0, border, border, ConfigManager::getQColorSchemeColor(screenRole));
        painter->setPen(QPen(QBrush(color), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->setBrush(ConfigManager::getQColorSchemeColor(backgroundRole));
        // Each offset shifts the rounded rectangle by half a border toward one side, so that only
        // the part that bends round the given corner lies in the sprite.
        const int offsetX[] = {ring, -ring, -ring, ring};
        const int offsetY[] = {ring, ring, -ring, -ring};
        // A corner outside 0 to 3 is drawn as corner 0.
        const int i = corner >= 0 && corner < 4 ? corner : 0;
        painter->drawRoundedRect(QRectF(offsetX[i], offsetY[i], border, border), border, border,
                                 Qt::AbsoluteSize);
    }
    sprite->finishPainting();
    return sprite;
}

QString InstrumentView::getGroupName() const
{
    const InstrumentViewHost *host = InstrumentViewHost::instance();
    const InstrumentGroup *group = m_instrument ? m_instrument->getInstrumentGroup() : nullptr;
    // Empty without a host or a group.
    return host && group ? host->groupName(group) : QString();
}

LoudnessType *InstrumentView::getLoudnessType() const
{
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    AudioGroup *group = m_instrument ? m_instrument->getAudioGroup() : nullptr;
    return queries && group ? queries->getLoudnessType(group) : nullptr;
}

QString InstrumentView::getLoudnessStandardInfo() const
{
    const LoudnessType *type = getLoudnessType();
    if (!type)
        return QString();
    // The unit of the target level; the SPL type has none.
    const auto *programme = dynamic_cast<const LoudnessLoudnessType *>(type);
    const QString unit = programme ? programme->TargetLevel.unit : QString();
    // E.g. a type labelled "R128" with a target of -23 and unit "LUFS" gives "(R128 -23 LUFS)";
    // with no unit, a space is left before the closing bracket.
    return QStringLiteral("(") + type->getLabel() + QLatin1Char(' ')
        + QString::number(type->getTargetLevel()) + QLatin1Char(' ') + unit + QLatin1Char(')');
}

QString InstrumentView::getTitleText() const
{
    // With loudness info on, the title is "name - info", so a group without a loudness type reads
    // "name - ".
    if (!globalConfig.LoudnessStandardInfoEnabled.value)
        return getGroupName();
    return getGroupName() + QStringLiteral(" - ") + getLoudnessStandardInfo();
}

void InstrumentView::paintTitle(int y)
{
    // Without the font or a draw buffer no title is drawn.
    if (!fastFont10 || !drawBuffer)
        return;
    const QByteArray text = getTitleText().toLatin1();
    // The text starts 17 pixels right of the frame corner and is drawn in the frame colour.
    fastFont10->drawMultiLineText(m_x0 + titleIndent, y, m_width - titleIndent, titleRowHeight,
                                  m_frameColor, text.constData(), FastFont::AlignLeft, drawBuffer,
                                  framebufferDims);
}

void InstrumentView::setFocus(bool focus, bool notify)
{
    m_focus = focus;
    // The focus flag is always stored; only gaining focus with notify starts the focus timer, sets
    // the highlight, refreshes the buttons and repaints the view. Losing focus leaves m_highlight
    // as it is.
    if (!focus || !notify)
        return;
    m_focusTimer.start();
    m_highlight = true;
    if (m_instrument)
        m_instrument->updateButtons();
    repaint();
}

bool InstrumentView::mousePressed(int x, int y)
{
    if (Widget::mousePressed(x, y))
        return true;
    // A press outside returns false so that other widgets can take it; a press inside that no
    // child took goes to the host and is consumed even when no host is installed.
    if (!isInside(x, y))
        return false;
    if (InstrumentViewHost *host = InstrumentViewHost::instance())
        host->viewPressed(this);
    return true;
}

bool InstrumentView::mouseReleased(int x, int y)
{
    const bool taken = Widget::mouseReleased(x, y);
    // The children always get the release first; the release is consumed if a child took it or it
    // lies inside the view.
    return taken || isInside(x, y);
}
