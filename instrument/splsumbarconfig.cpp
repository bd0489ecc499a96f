/*
 * Configures the SPL sum's bar block with a single bar and takes its labels from the loudness
 * type's shared helper.
 */
#include "instrument/splsumbarconfig.h"

#include "instrument/loudnesstypelabels.h"

namespace {

const int sumBarColor = 31;

} // namespace

SplSumBarConfig::SplSumBarConfig(AudioGroup *group)
    : BarConfig(group)
{
}

SplSumBarConfig::~SplSumBarConfig() = default;

void SplSumBarConfig::configByGroup(AudioGroup *)
{
    // Clearing first keeps the block at one bar when configByGroup runs again.
    BarAttribute.clear();
    BarAttribute.append(new ::BarAttribute());
    for (::BarAttribute *bar : getBarAttributes())
        bar->NormalColorIndex.value = sumBarColor;
}

QStringList SplSumBarConfig::getChannelLabels() const
{
    return loudnessTypeBarLabels(m_group, "SplSumBarConfig");
}
