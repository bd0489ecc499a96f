/*
 * The spacer constructors fix one dimension and set its expand factor to zero, so layouts leave it
 * at that size. The percent spacer recomputes its width from the parent on each call. The two line
 * classes fill their whole rectangle in the label colour.
 */
#include "menubase/spacer.h"

#include "menubase/menupalette.h"

#include <QPainter>

HorizontalSpacer::HorizontalSpacer(int width, Widget *parent) : Widget(0, 0, width, 0, parent)
{
    m_expandHorizontal = 0;
}

VerticalSpacer::VerticalSpacer(int height, Widget *parent) : Widget(0, 0, 0, height, parent)
{
    m_expandVertical = 0;
}

ParentHorizontalPercentSpacer::ParentHorizontalPercentSpacer(int percent, Widget *parent)
    : Widget(0, 0, 0, 0, parent), m_percent(percent)
{
    m_expandHorizontal = 0;
}

int ParentHorizontalPercentSpacer::getWidth()
{
    // With a parent 399 wide at 25 percent, 399 * 25 / 100 truncates to 99; with no parent the
    // width is 0.
    return m_parent ? m_parent->getWidth() * m_percent / 100 : 0;
}

void VerticalLine::paint(QPainter *painter)
{
    painter->fillRect(getScreenX0(), getScreenY0(), m_width, m_height, menuPalette().m_labelColor);
}

void HorizontalLine::paint(QPainter *painter)
{
    painter->fillRect(getScreenX0(), getScreenY0(), m_width, m_height, menuPalette().m_labelColor);
}
