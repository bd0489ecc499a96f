/*
 * Holds the settings of one bar block and answers the menus' BarBlock queries from them. The
 * constructor registers every setting with its starting value. configByGroup rebuilds the
 * per-channel BarAttribute list from a group's channel count, and the bar accessors index that
 * list, answering null outside it. Channel labels and the digital test go through the installed
 * InstrumentGroupQueries with the group stored at construction, not the one passed to
 * configByGroup. When either the group or the queries are missing, they fall back after printing a
 * warning.
 */
#include "instrument/barconfig.h"

#include "datamodel/enumitems.h"
#include "instrument/instrumentgroupqueries.h"
#include "utility/warnonce.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Prints with a BarConfig prefix and flushes at once; unlike warnOnce it prints again on every
// call.
void warn(const char *text)
{
    std::printf("warning: BarConfig::%s\n", text);
    std::fflush(stdout);
}

} // namespace

BarConfig::BarConfig(AudioGroup *group)
    : m_group(group)
{
    // Negative infinity stands for a switched-off scale marker; isScalemarkerEnabled tests for
    // exactly this value.
    const float off = -std::numeric_limits<float>::infinity();
    // BarAttribute starts empty; only configByGroup fills it, so the bar accessors answer null
    // until then.
    BarAttribute.init(this, "BarAttribute", QString());
    GridColorIndex.init(this, "GridColorIndex", QT_TRANSLATE_NOOP("Settings", "Grid"), 9);
    ScaleColorIndex.init(this, "ScaleColorIndex", QT_TRANSLATE_NOOP("Settings", "Scale Color"), 9);
    PeakholdFallbackTime.init(this, "PeakholdFallbackTime", QT_TRANSLATE_NOOP("Settings", "Peakhold"),
                              enumItems<::PeakholdFallbackTime>(), PeakholdFallbackTimeOff);
    OperationIndicatorArea.init(this, "OperationIndicatorArea", QT_TRANSLATE_NOOP("Settings", "Operation Range"), 0,
                                -20, 0, 0, "dB");
    IntegrationTime.init(this, "IntegrationTime", QT_TRANSLATE_NOOP("Settings", "Integration Time"),
                         enumItems<::IntegrationTime>(),
                         IntegrationTimeSample);
    PeakholdIntegrationTime.init(this, "PeakholdIntegrationTime",
                                 QT_TRANSLATE_NOOP("Settings", "Peakhold Integration Time"),
                                 enumItems<::PeakholdIntegrationTime>(), PeakholdIntegrationTimeSample);
    DcFilter.init(this, "DcFilter", QT_TRANSLATE_NOOP("Settings", "DC Filter"), enumItems<::DcFilter>(), DcFilterOff);
    Headroom.init(this, "Headroom", QT_TRANSLATE_NOOP("Settings", "Headroom"), -9, -20, 0, -9, "dB");
    Scale.init(this, "Scale", QT_TRANSLATE_NOOP("Settings", "Scale"), "Dig60");
    NhkReference.init(this, "NhkReference", QT_TRANSLATE_NOOP("Settings", "NHK Reference"), 24, 14, 24, 24, "dBu");
    Scalemarker.offAllowed = true;
    // The off value is both the starting and the default value here, with -30 and 0 dB as the
    // range.
    Scalemarker.init(this, "Scalemarker", QT_TRANSLATE_NOOP("Settings", "Scalemarker"), off, -30.0f, 0.0f, off, "dB");
}

BarConfig::~BarConfig() = default;

// Clearing first makes each call replace the list. With no group or no installed queries the count
// is 0 and the list stays empty. The group is used only for the count and is not stored in
// m_group.
void BarConfig::configByGroup(AudioGroup *group)
{
    BarAttribute.clear();
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    const int channels = queries && group ? queries->getChannelCount(group) : 0;
    for (int channel = 0; channel < channels; ++channel)
        BarAttribute.append(new ::BarAttribute());
}

QStringList BarConfig::getChannelLabels() const
{
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    // The stored group and an installed InstrumentGroupQueries are both needed; otherwise every
    // call warns and gives an empty list.
    if (!m_group || !queries) {
        warn("getChannelLabels: no group");
        return {};
    }
    return queries->getUserChannelLabels(m_group);
}

QString BarConfig::getChannelLabel(int index) const
{
    // The whole label list is fetched on each call, so the index is checked against the current
    // labels. For example, index 2 with two labels warns once and gives an empty string.
    const QStringList labels = getChannelLabels();
    if (index < 0 || index >= labels.size()) {
        warnOnce("warning: BarConfig::getChannelLabel: index too large: " + QByteArray::number(index));
        return QString();
    }
    return labels[index];
}

bool BarConfig::isDigital() const
{
    return isDigitalGroup(m_group);
}

bool BarConfig::isDigitalGroup(AudioGroup *group)
{
    const InstrumentGroupQueries *queries = InstrumentGroupQueries::instance();
    // An unknown group counts as digital, so callers never see false just because the group or the
    // queries are missing.
    if (!group || !queries) {
        warn("isDigital: no group");
        return true;
    }
    // The queries' isDigital takes an InstrumentGroup, so the audio group is converted first.
    return queries->isDigital(queries->asInstrumentGroup(group));
}

int BarConfig::getEnabledBarAttributesCount() const
{
    // Counts bars whose BargraphEnabled value is set. Entries are dereferenced directly, so the
    // list must hold only non-null pointers.
    const std::vector<::BarAttribute *> &bars = BarAttribute.getElements();
    return int(std::count_if(bars.begin(), bars.end(),
                             [](const ::BarAttribute *bar) { return bar->BargraphEnabled.value; }));
}

bool BarConfig::isScalemarkerEnabled() const
{
    // Only negative infinity disables the marker; positive infinity and NaN still count as
    // enabled. For example, -12 dB gives true and the off value gives false.
    return !(std::isinf(Scalemarker.value) && Scalemarker.value < 0);
}

::BarAttribute *BarConfig::barAttributeAt(int index) const
{
    // This bounds check is what lets getBarEnabled, getBarColor and getBarColors answer null for
    // any bad index.
    if (index < 0 || index >= BarAttribute.size())
        return nullptr;
    return BarAttribute.at(index);
}

int BarConfig::getBarCount() const
{
    return BarAttribute.size();
}

BoolAttribute *BarConfig::getBarEnabled(int i)
{
    ::BarAttribute *bar = barAttributeAt(i);
    return bar ? &bar->BargraphEnabled : nullptr;
}

InstrumentColorAttribute *BarConfig::getBarColor(int i, ColorKind kind)
{
    ::BarAttribute *bar = barAttributeAt(i);
    if (!bar)
        return nullptr;
    using BarColor = InstrumentColorAttribute(::BarAttribute::*);
    // A table of member pointers indexed by kind, so ColorKind values must map to Normal,
    // Operation, Over, Background and Peakhold in that order, and kind must lie in 0..4.
    const BarColor colors[] = {
        &::BarAttribute::NormalColorIndex, &::BarAttribute::OperationColorIndex, &::BarAttribute::OverColorIndex,
        &::BarAttribute::BackgroundColorIndex, &::BarAttribute::PeakholdColorIndex};
    return &(bar->*colors[kind]);
}

BarColorSource *BarConfig::getBarColors(int i)
{
    // A BarAttribute is itself a BarColorSource, so the element converts directly; the result is
    // null outside the list.
    return barAttributeAt(i);
}

QString BarConfig::getOperationRangeLabel() const
{
    return OperationIndicatorArea.getLabel();
}
