#include "instrument/itubarconfig.h"

#include "config/loudnesstype/loudnesstype.h"
#include "instrument/instrumentgroupqueries.h"

#include <cstdio>

namespace {

const int loudnessBarColor = 31;
const int levelBars = 3;
const int maxBars = 3;

void warn(const char *what)
{
    std::printf("warning: ItuBarConfig::getChannelLabels: %s\n", what);
    std::fflush(stdout);
}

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
    BarAttribute.clear();
    for (int i = 0; i < levelBars; ++i)
        BarAttribute.append(new ::BarAttribute());
    const int switchedOff = (m_withLraBar ? 1 : 0) + (m_withMaxBars ? maxBars : 0);
    for (int i = 0; i < switchedOff; ++i) {
        auto *bar = new ::BarAttribute();
        bar->BargraphEnabled.setValue(false);
        BarAttribute.append(bar);
    }
    for (::BarAttribute *bar : getBarAttributes())
        bar->NormalColorIndex.value = loudnessBarColor;
}

QStringList ItuBarConfig::getChannelLabels() const
{
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    if (!m_group || !queries) {
        warn("no group");
        return {};
    }
    const LoudnessType *type = queries->getLoudnessType(m_group);
    if (!type) {
        warn("no loudnessType");
        return {};
    }
    return type->getChannelLabels();
}
