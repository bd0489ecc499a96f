#ifndef MENUBASE_BARBLOCK_H
#define MENUBASE_BARBLOCK_H

#include <QString>

class BarColorSource;
class BoolAttribute;
class InstrumentColorAttribute;

// One bar block of a bar instrument as the bar-configuration fields of the
// menus see it: its bars in channel order, each with its label, its shown
// flag and its five colour settings. The bar configuration of the
// instrument model answers it. Callers pass bar indexes from 0 to
// getBarCount() - 1 only.
class BarBlock
{
public:
    // The five colours of a bar.
    enum ColorKind { NormalColor, OperationColor, OverColor, BackgroundColor, PeakholdColor };

    virtual ~BarBlock() = default;

    virtual int getBarCount() const = 0;
    // The label of bar i; an index the block does not have gives an empty
    // text and a warning line.
    virtual QString getChannelLabel(int i) const = 0;
    // "BargraphEnabled" of bar i: the bar is shown.
    virtual BoolAttribute *getBarEnabled(int i) = 0;
    virtual InstrumentColorAttribute *getBarColor(int i, ColorKind kind) = 0;
    // The colours of bar i for a bar preview.
    virtual BarColorSource *getBarColors(int i) = 0;
    // The translated label of the block's "OperationIndicatorArea" setting.
    virtual QString getOperationRangeLabel() const = 0;
};

// Reaches the block held by a bar-configuration setting, afresh at every
// use, so that a field also works on a menu's private copy of a block.
using BarBlockReach = BarBlock *(*)(void *attribute);

#endif
