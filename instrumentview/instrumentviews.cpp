#include "instrumentview/instrumentviews.h"

#include "instrument/loudnessnumericinstrument.h"
#include "instrument/radarinstrument.h"
#include "instrument/loudnesssuminstrument.h"
#include "instrumentview/buttonsview.h"
#include "instrumentview/loudnessnumericview.h"
#include "instrumentview/radarview.h"
#include "instrumentview/loudnesssumview.h"

InstrumentViews instrumentViews;

namespace {

template <class View, class Model>
Widget *makeView(Instrument *instrument, int x, int y, int width, int height)
{
    auto *model = dynamic_cast<Model *>(instrument);
    return model ? new View(x, y, width, height, model) : nullptr;
}

// The view class of each instrument class that has one.
const struct
{
    const char *className;
    Widget *(*create)(Instrument *instrument, int x, int y, int width, int height);
} viewClasses[] = {
    {"LoudnessSumInstrument", makeView<LoudnessSumView, LoudnessSumInstrument>},
    {"LoudnessNumericInstrument", makeView<LoudnessNumericView, LoudnessNumericInstrument>},
    {"RadarInstrument", makeView<RadarView, RadarInstrument>},
};

} // namespace

Widget *InstrumentViews::createView(Instrument *instrument, int x, int y, int width, int height)
{
    if (!instrument)
        return nullptr;
    const QString className = instrument->getClassName();
    for (const auto &row : viewClasses) {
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
