#include "instrument/instrumentbase.h"

#include "instrument/instrumentraster.h"
#include "view/screengeometry.h"

#include <QtGlobal>

#include <algorithm>

namespace {

// The fewest cells whose narrowest span holds `pixels` plus both borders and
// `title`. The spare pixels of the raster go to its first cells, so the
// narrowest span of n cells is that of its last n; past the raster's end
// every further cell counts as wide as the narrowest. An item of that many
// cells has its pixels wherever it lies.
int cellsFor(int pixels, int title, int (*cell)(int), int count)
{
    const int needed = pixels + 2 * InstrumentBase::instrumentBorderWidth + title;
    const int narrowest = count > 0 ? std::max(1, cell(count - 1)) : 1;
    int cells = 1;
    int span = count > 0 ? narrowest : 1;
    while (span < needed) {
        ++cells;
        span += cells <= count ? std::max(1, cell(count - cells)) : narrowest;
    }
    return cells;
}

int titleRow()
{
    return InstrumentRaster::isGroupTitlePermanent() ? InstrumentBase::groupTitleHeight : 0;
}

// Whether [a0, a0 + aw) and [b0, b0 + bw) share a cell.
// Wide arithmetic: loading does not clamp the raster fields.
bool spansShareCell(int a0, int aw, int b0, int bw)
{
    return qint64(b0) + bw - 1 >= a0 && qint64(a0) + aw - 1 >= b0;
}

} // namespace

InstrumentBase::InstrumentBase(InstrumentGroup *group)
    : m_instrumentGroup(group)
{
    Visible.init(this, "Visible", QT_TRANSLATE_NOOP("Settings", "Visible"), false);
    RasterX0.init(this, "RasterX0", QT_TRANSLATE_NOOP("Settings", "Raster x0"), 0, 0, rasterColumnCount() - 1, 0,
                  QString());
    RasterY0.init(this, "RasterY0", QT_TRANSLATE_NOOP("Settings", "Raster y0"), 0, 0, rasterRowCount() - 1, 0,
                  QString());
    RasterWidth.init(this, "RasterWidth", QT_TRANSLATE_NOOP("Settings", "Raster width"), 0, 0, rasterColumnCount(), 0,
                     QString());
    RasterHeight.init(this, "RasterHeight", QT_TRANSLATE_NOOP("Settings", "Raster height"), 0, 0, rasterRowCount(), 0,
                      QString());
    PixelX0.init(this, "PixelX0", QT_TRANSLATE_NOOP("Settings", "Pixel x0"), 0, 0, 0, 0, QString());
    PixelY0.init(this, "PixelY0", QT_TRANSLATE_NOOP("Settings", "Pixel y0"), 0, 0, 0, 0, QString());
    PixelWidth.init(this, "PixelWidth", QT_TRANSLATE_NOOP("Settings", "Pixel width"), 0, 0, 0, 0, QString());
    PixelHeight.init(this, "PixelHeight", QT_TRANSLATE_NOOP("Settings", "Pixel height"), 0, 0, 0, 0, QString());
}

InstrumentBase::~InstrumentBase() = default;

int InstrumentBase::rasterColumnCount()
{
    return gridColumns;
}

int InstrumentBase::rasterRowCount()
{
    return gridRows;
}

int InstrumentBase::getDefaultPixelWidth()
{
    return getMinPixelWidth();
}

int InstrumentBase::getDefaultPixelHeight()
{
    return getMinPixelHeight();
}

bool InstrumentBase::isInfoInstrument() const
{
    return false;
}

int InstrumentBase::getOrientation() const
{
    return 0;
}

void InstrumentBase::setOrientation(int)
{
}

bool InstrumentBase::isKeyPanel() const
{
    return false;
}

void InstrumentBase::toggleOrientation()
{
    const int orientation = getOrientation();
    if (orientation == 1)
        setOrientation(2);
    else if (orientation == 2)
        setOrientation(1);
}

QString InstrumentBase::getOrientationSuffix() const
{
    switch (getOrientation()) {
    case 1:
        return QStringLiteral("_hor");
    case 2:
        return QStringLiteral("_ver");
    default:
        return QString();
    }
}

int InstrumentBase::getMinRasterWidth()
{
    return cellsFor(getMinPixelWidth(), 0, InstrumentRaster::columnWidth, rasterColumnCount());
}

int InstrumentBase::getMinRasterHeight()
{
    return cellsFor(getMinPixelHeight(), titleRow(), InstrumentRaster::rowHeight, rasterRowCount());
}

int InstrumentBase::getDefaultRasterWidth()
{
    return cellsFor(getDefaultPixelWidth(), 0, InstrumentRaster::columnWidth, rasterColumnCount());
}

int InstrumentBase::getDefaultRasterHeight()
{
    return cellsFor(getDefaultPixelHeight(), titleRow(), InstrumentRaster::rowHeight, rasterRowCount());
}

bool InstrumentBase::overlaps(const InstrumentBase *other) const
{
    if (!other || other == this || !Visible.value || !other->Visible.value)
        return false;
    return spansShareCell(RasterX0.value, RasterWidth.value, other->RasterX0.value,
                          other->RasterWidth.value)
           && spansShareCell(RasterY0.value, RasterHeight.value, other->RasterY0.value,
                             other->RasterHeight.value);
}
