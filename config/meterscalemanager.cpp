/*
 * Builds and serves the registry of meter scales. loadScales reads each ".ska" file of the scale
 * folder, adds the built-in linear loudness-range scales, then sorts the owning list by order and
 * by upper-cased scale name. addScale records each scale both in the name map and in the list, so
 * a later scale of the same name replaces the earlier one in lookups while the list keeps both.
 * Lookups by name fall back to "Dig60", then to a scale built once from lines held in the program.
 */
#include "config/meterscalemanager.h"

#include "config/globalconfig.h"
#include "config/meterscale.h"
#include "utility/directory.h"

#include <QDebug>

#include <algorithm>
#include <cstdio>
#include <iterator>

MeterScaleManager meterScaleManagerInstance;

namespace {

const char *const scaleFolder = "../scale/";
const char *const defaultScaleName = "Dig60";

struct LinearScale
{
    const char *name;
    int minimum;
    int maximum;
    int labelStep;
};

// The loudness-range scales, added after the files in this order.
const LinearScale linearScales[] = {
    {"LRA6ABS", 0, 6, 1},     {"LRA6", -3, 3, 1},     {"LRA10ABS", 0, 11, 2},
    {"LRA10", -5, 5, 2},      {"LRA20ABS", 0, 20, 3}, {"LRA20", -11, 11, 3},
    {"LRA30ABS", 0, 31, 5},   {"LRA30", -16, 16, 5},
};

// The fallback scale in the scale-file format: digital full scale at the top,
// 60 dB below it at the bottom, labelled every 10 dB.
const char *const fallbackScaleLines[] = {
    "@ScaleName Dig60",
    "@ShortName dBFS",
    "@Domain DIGITAL",
    "@unit dBFS",
    ":-60, 0, , *, , , , -60",
    ":-50, 167, , *, , , , -50",
    ":-40, 333, , *, , , , -40",
    ":-30, 500, , *, , , , -30",
    ":-20, 667, , *, , , , -20",
    ":-10, 833, , *, , , , -10",
    ":0, 1000, *, *, , , , 0",
};

} // namespace

MeterScaleManager::MeterScaleManager() = default;

MeterScaleManager::~MeterScaleManager() = default;

const MeterScale *MeterScaleManager::fallbackScale()
{
    // The function-local static is built on the first call and is not owned by the registry, so
    // clear and a later loadScales leave the returned pointer valid.
    static const std::unique_ptr<MeterScale> scale = [] {
        auto built = std::make_unique<MeterScale>();
        built->loadLines(QLatin1String(defaultScaleName), fallbackScaleLines,
                         int(std::size(fallbackScaleLines)));
        return built;
    }();
    return scale.get();
}

void MeterScaleManager::loadScales()
{
    qDebug("loading scales...");
    clear();
    const QString folder = QLatin1String(scaleFolder);
    const QStringList names = getDirectoryEntries(folder, DirectoryFiles);
    // An empty folder only prints the message; reading goes on, and the eight linear scales are
    // still registered.
    if (names.isEmpty()) {
        std::printf("No scale found application will crash :-(. Current path is: %s \n",
                    qPrintable(getAbsoluteFilePath(folder, QString())));
    }
    for (const QString &name : names) {
        if (!name.endsWith(QLatin1String(".ska")))
            continue;
        auto scale = std::make_unique<MeterScale>();
        // A file that cannot be opened is skipped and the loop moves on to the next name.
        if (!scale->loadFile(name)) {
            std::printf("error loading scale file %s\n", qPrintable(name));
            continue;
        }
        // A scale marked debug is dropped unless the application's debug setting is on.
        if (scale->isDebug() && !globalConfig.AppDebug.value)
            continue;
        addScale(std::move(scale));
    }
    // These are added after the files, so a file "LRA6.ska" (name "LRA6") loses its map entry to
    // the linear LRA6, though both stay in the list.
    for (const LinearScale &linear : linearScales)
        addLinearScale(QLatin1String(linear.name), linear.minimum, linear.maximum, linear.labelStep);
    // Sorting moves only the unique_ptrs, so the scales' addresses and the map's pointers to them
    // stay valid.
    sortScales();
    if (m_map.find(QLatin1String(defaultScaleName)) == m_map.end()) {
        std::printf("warning: MeterScaleManager::loadScales: no scale \"%s\", every unknown "
                    "scale name gets the built-in one\n", defaultScaleName);
    }
    qDebug("%d scales loaded", int(m_list.size()));
}

void MeterScaleManager::clear()
{
    m_map.clear();
    m_list.clear();
}

void MeterScaleManager::addLinearScale(const QString &name, int minimum, int maximum, int labelStep)
{
    auto scale = std::make_unique<MeterScale>();
    scale->initLinear(name, minimum, maximum, labelStep);
    addScale(std::move(scale));
}

void MeterScaleManager::addScale(std::unique_ptr<MeterScale> scale)
{
    m_map[scale->getName()] = scale.get();
    m_list.push_back(std::move(scale));
}

void MeterScaleManager::sortScales()
{
    // Scales without an Order share 999 and sort after any with a lower order. stable_sort keeps
    // load order for equal order and equal upper-cased name, e.g. "dig60" beside "DIG60".
    std::stable_sort(m_list.begin(), m_list.end(),
                     [](const std::unique_ptr<MeterScale> &a, const std::unique_ptr<MeterScale> &b) {
                         if (a->getOrder() != b->getOrder())
                             return a->getOrder() < b->getOrder();
                         return a->getScaleName().toUpper() < b->getScaleName().toUpper();
                     });
}

const MeterScale *MeterScaleManager::getScale(const QString &name) const
{
    auto found = m_map.find(name);
    if (found == m_map.end())
        found = m_map.find(QLatin1String(defaultScaleName));
    // The pointer comes from the map or from fallbackScale, so it is never null.
    return found != m_map.end() ? found->second : fallbackScale();
}

QString MeterScaleManager::getScaleDisplayName(const QString &name) const
{
    const auto found = m_map.find(name);
    // A scale with an empty ScaleName shows its registered name.
    return found != m_map.end() && !found->second->getScaleName().isEmpty() ? found->second->getScaleName() : name;
}

QStringList MeterScaleManager::getScaleNamesForLoudness(const QString &standardName) const
{
    QStringList names;
    for (const auto &scale : m_list) {
        if (scale->getLoudness().contains(standardName))
            names << scale->getName();
    }
    return names;
}

QStringList MeterScaleManager::getScaleNamesForDomain(int kind) const
{
    QStringList names;
    for (const auto &scale : m_list) {
        // The "vu" test looks at the registered name, not at the ScaleName shown to users.
        if (scale->getDomain() == kind && !scale->isSpl()
            && !scale->getName().toLower().startsWith(QLatin1String("vu")))
            names << scale->getName();
    }
    return names;
}

std::vector<const MeterScale *> MeterScaleManager::getScales() const
{
    std::vector<const MeterScale *> scales;
    // The pointers stay owned by the registry and are valid only until the next clear or
    // loadScales.
    for (const auto &scale : m_list)
        scales.push_back(scale.get());
    return scales;
}
