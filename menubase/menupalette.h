#ifndef MENUBASE_MENUPALETTE_H
#define MENUBASE_MENUPALETTE_H

#include "utility/installable.h"

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QPen>

class QPainter;
class QRect;

// Every menu size is multiplied by this factor where a widget uses it; the
// metrics below are stored without it.
constexpr int menuScale = 1;

// The colours, pens and sizes every menu widget takes: one fixed palette
// (it does not follow the device colour scheme) and metrics derived once
// from the logical screen height, so the whole menu scales with the screen.
// The menu frame is the palette the widgets read: it derives from this class
// and installs itself before it builds anything. Without an installed
// palette the widgets read the one of the 480 x 272 landscape screen.
class MenuPalette : public Installable<MenuPalette>
{
public:
    // From the current logical screen height and rotation.
    MenuPalette();
    MenuPalette(int screenHeight, bool portrait);
    virtual ~MenuPalette() = default;

    QColor m_frameColor;
    QColor m_backgroundColor;
    QColor m_panelColor;
    QColor m_labelColor;
    QColor m_titleColor;
    QColor m_blackColor;
    QColor m_highlightColor;
    QColor m_disabledColor;
    QColor m_buttonDarkColor;
    QColor m_buttonLightColor;
    QColor m_buttonPressedDarkColor;
    QColor m_buttonPressedLightColor;
    QColor m_sliderColor;
    QColor m_whiteColor;
    QColor m_iconFrameColor;

    QPen m_panelPen;
    QPen m_titlePen;
    QPen m_textPen;
    QPen m_highlightPen;
    QPen m_disabledPen;
    QPen m_whitePen;

    int m_rowHeight;
    int m_cornerRadius;
    int m_textSize;
    int m_buttonTextSize;
    int m_titleHeight;
    int m_labelPercent;
};

// The installed palette, else that of the default screen.
const MenuPalette &menuPalette();

// A 1-pixel solid pen: width 1.0, solid line, square cap, bevel join.
QPen solidPen(const QColor &color);

// The default font at the menu text size.
QFont menuFont();

// The outline of panels, keys and buttons: the rectangle (x, y, width,
// height) whose corners are cubic curves of size r with both control points
// on the corner.
QPainterPath roundedOutline(int x, int y, int width, int height, int r);

// Where every rectangle of the painter's clip that meets a panel of
// roundedOutline (corner size r, outline at most 1.0 wide) lies in the
// panel's plain middle, clear of the corners and the outline, fills those
// rectangles in the opaque colour and answers true: the pixels the panel's
// paths would give there, for a fraction of the work, as when one row of a
// page repaints. Otherwise paints nothing and answers false.
bool fillPlainPanelMiddle(QPainter *painter, const QRect &panel, int r, const QColor &fill);

// A panel of roundedOutline filled in an opaque colour and outlined with a
// pen at most 1.0 wide; within the plain middle by fillPlainPanelMiddle.
void paintRoundedPanel(QPainter *painter, int x, int y, int width, int height, int r, const QColor &fill,
                       const QPen &outline);

#endif
