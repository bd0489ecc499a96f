/*
 * Rebuilds a loudness instrument's bars each time configByGroup runs and takes their labels from
 * the group's loudness type.
 */
#include "instrument/itubarconfig.h"

#include "instrument/loudnessbarconfig.h"
#include "instrument/loudnesstypelabels.h"

namespace {

const int levelBars = 3;
const int maxBars = 3;

} // namespace

ItuBarConfig::ItuBarConfig(AudioGroup *group, bool withLraBar, bool withMaxBars)
    : BarConfig(group),
      m_withLraBar(withLraBar),
      m_withMaxBars(withMaxBars)
{
}

ItuBarConfig::~ItuBarConfig() = default;

void ItuBarConfig::configByGroup(AudioGroup *)
{
    // Clearing first makes a repeated call start over rather than add bars to the existing ones.
    BarAttribute.clear();
    for (int i = 0; i < levelBars; ++i)
        BarAttribute.append(new ::BarAttribute());
    // Example: with both flags there are 1 + 3 = 4 switched-off bars, seven in all; with neither,
    // only the three level bars.
    const int switchedOff = (m_withLraBar ? 1 : 0) + (m_withMaxBars ? maxBars : 0);
    for (int i = 0; i < switchedOff; ++i) {
        auto *bar = new ::BarAttribute();
        bar->BargraphEnabled.setValue(false);
        BarAttribute.append(bar);
    }
    // The colour is set after every bar has been appended, so the switched-off bars get it too.
    for (::BarAttribute *bar : getBarAttributes())
        bar->NormalColorIndex.value = LoudnessBarConfig::BarColor;
}

QStringList ItuBarConfig::getChannelLabels() const
{
    return loudnessTypeBarLabels(m_group, "ItuBarConfig");
}
