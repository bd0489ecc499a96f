#ifndef CONFIG_METERSCALEMANAGER_H
#define CONFIG_METERSCALEMANAGER_H

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

class MeterScale;

// Every meter scale of the program: the scale files of "../scale/" and the
// built-in loudness-range scales. The one instance, meterScaleManagerInstance,
// is filled once at start-up (loadScales) before any other thread exists and
// only read afterwards, without a lock.
class MeterScaleManager
{
public:
    MeterScaleManager();
    ~MeterScaleManager();
    MeterScaleManager(const MeterScaleManager &) = delete;
    MeterScaleManager &operator=(const MeterScaleManager &) = delete;

    // Reads the scale files, adds the built-in scales and sorts the list.
    // A reading starts afresh: what an earlier one registered is forgotten,
    // so no scale is listed twice. Needs the IntegrationTime items and the
    // device settings' host (the frame rate of the fall-back steps).
    void loadScales();
    // Forgets every scale, as before the first reading.
    void clear();
    void addLinearScale(const QString &name, int minimum, int maximum, int labelStep);

    // The scale of that name, else "Dig60", else the built-in fallback scale:
    // never null. The registry keeps the scale.
    const MeterScale *getScale(const QString &name) const;
    // The name a user reads for the scale registered under the name (its
    // file's ScaleName), else the name itself. Unlike getScale it never
    // falls back to another scale: a list shows what it holds.
    QString getScaleDisplayName(const QString &name) const;
    // In list order, the scales offered for a loudness standard.
    QStringList getScaleNamesForLoudness(const QString &standardName) const;
    // In list order, the bar scales of a domain kind: no SPL scale and no
    // name that begins with "vu" in any letter case.
    QStringList getScaleNamesForDomain(int kind) const;

    // The scales in display order.
    std::vector<const MeterScale *> getScales() const;
    // The scale every lookup ends at when neither its name nor "Dig60" is
    // registered: a digital scale of 60 dB built into the program.
    static const MeterScale *fallbackScale();

private:
    void addScale(std::unique_ptr<MeterScale> scale);
    void sortScales();

    std::map<QString, const MeterScale *> m_map;
    // Owns every scale, also one whose name a later scale took in the map.
    std::vector<std::unique_ptr<MeterScale>> m_list;
};

extern MeterScaleManager meterScaleManagerInstance;

#endif // CONFIG_METERSCALEMANAGER_H
