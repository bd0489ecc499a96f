#include "instrumentview/instrumentviews.h"

#include "instrument/gainreductioninstrument.h"
#include "instrumentview/buttonsview.h"
#include "instrumentview/gainreductionview.h"

InstrumentViews instrumentViews;

namespace {

using ViewCreate = Widget *(*)(Instrument *instrument, int x, int y, int width, int height);

template <class View, class Model>
Widget *createViewOf(Instrument *instrument, int x, int y, int width, int height)
{
    auto *model = dynamic_cast<Model *>(instrument);
    return model ? new View(x, y, width, height, model) : nullptr;
}

struct ViewClass
{
    const char *className;
    ViewCreate create;
};

// The view of each instrument class, by the instrument's class name.
const ViewClass viewClasses[] = {
    {"GainReductionInstrument", createViewOf<GainReductionView, GainReductionInstrument>},
};

} // namespace

Widget *InstrumentViews::createView(Instrument *instrument, int x, int y, int width, int height)
{
    if (!instrument)
        return nullptr;
    const QString className = instrument->getClassName();
    for (const ViewClass &row : viewClasses) {
        if (className == QLatin1String(row.className))
            return row.create(instrument, x, y, width, height);
    }
    return nullptr;
}

Widget *InstrumentViews::createButtonsView(Instrument *instrument, ButtonsConfig *config, int x,
                                           int y, int width, int height)
{
    return new ButtonsView(x, y, width, height, instrument, config);
}
