#ifndef MENUBASE_BARCOLORSOURCE_H
#define MENUBASE_BARCOLORSOURCE_H

// The colour settings of one meter bar, as indexes into the instrument
// palette, read at paint time by the bar preview of the menus. The bar
// settings of the instrument model answer it.
class BarColorSource
{
public:
    virtual ~BarColorSource() = default;

    virtual int normalColorIndex() const = 0;
    virtual int operationColorIndex() const = 0;
    virtual int overColorIndex() const = 0;
    virtual int backgroundColorIndex() const = 0;
    virtual int peakholdColorIndex() const = 0;
};

#endif
