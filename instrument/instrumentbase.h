#ifndef INSTRUMENT_INSTRUMENTBASE_H
#define INSTRUMENT_INSTRUMENTBASE_H

#include "datamodel/boolattribute.h"
#include "datamodel/data.h"
#include "datamodel/numericattribute.h"
#include "menubase/iconobject.h"

#include <QImage>
#include <QString>

class InstrumentGroup;

// Where an item of the measuring screen (an instrument or its key panel)
// sits: either cells of the layout raster (32 x 18, turned to 18 x 32 on a
// portrait screen) or, when both pixel sizes
// are set, absolute screen pixels. It answers the size questions of the
// screen builder and the layout editor and names the item's icon; it places
// nothing itself.
class InstrumentBase : public Data, public IconObject
{
public:
    // The application's layout raster: its columns and rows swap on a
    // portrait screen, so a portrait preset reaches the whole screen.
    static int rasterColumnCount();
    static int rasterRowCount();
    // Kept free on every side of an item's rectangle for its border.
    static const int instrumentBorderWidth = 8;
    // Kept above an item for the group title while titles show permanently.
    static const int groupTitleHeight = 15;

    // group may be null (the application's own information box).
    explicit InstrumentBase(InstrumentGroup *group);
    ~InstrumentBase() override;

    virtual QString getLabel() const = 0;
    virtual int getMinPixelWidth() = 0;
    virtual int getMinPixelHeight() = 0;
    virtual int getDefaultPixelWidth();
    virtual int getDefaultPixelHeight();
    QString getIconFilename() const override = 0;
    virtual bool isInfoInstrument() const;
    // 0: no orientation, 1 horizontal, 2 vertical.
    virtual int getOrientation() const;
    virtual void setOrientation(int orientation);

    bool isKeyPanel() const override;

    // Swaps horizontal and vertical; an item without orientation stays.
    void toggleOrientation();
    // "_hor", "_ver" or "" by getOrientation; icon names end with it.
    QString getOrientationSuffix() const;
    // The sizes in raster cells, with both borders and, while group titles
    // show permanently, the title row: the fewest cells that hold the pixels
    // wherever the item lies (counted on the narrowest cells).
    int getMinRasterWidth();
    int getMinRasterHeight();
    int getDefaultRasterWidth();
    int getDefaultRasterHeight();
    // Both visible, different items, sharing a raster cell in both
    // directions; pixel geometry is not considered.
    bool overlaps(const InstrumentBase *other) const;

    InstrumentGroup *getInstrumentGroup() const { return m_instrumentGroup; }

    BoolAttribute Visible;
    NumericAttribute<int> RasterX0;
    NumericAttribute<int> RasterY0;
    NumericAttribute<int> RasterWidth;
    NumericAttribute<int> RasterHeight;
    NumericAttribute<int> PixelX0;
    NumericAttribute<int> PixelY0;
    NumericAttribute<int> PixelWidth;
    NumericAttribute<int> PixelHeight;

    // The icon scaled to the item's size, kept by the view-layout menu.
    QImage m_previewImage;

protected:
    InstrumentGroup *m_instrumentGroup;
};

#endif // INSTRUMENT_INSTRUMENTBASE_H
