#ifndef CONFIG_PRESETDOMAINS_H
#define CONFIG_PRESETDOMAINS_H

#include "utility/installable.h"

#include <QString>
#include <QStringList>

class ConfigXmlNode;

// What a preset holds of the board, which lives in a layer above the preset
// manager: the input domains with their channel counts, and the output
// routing. The board controller's layer installs it; without it a preset
// names no domain and carries no routing.
class PresetDomains : public Installable<PresetDomains>
{
public:
    virtual ~PresetDomains() = default;

    // The Names of the board controller's domains, in its order.
    virtual QStringList domainNames() const = 0;
    // The domain of that Name writes its channel counts into the element.
    virtual void saveDomain(const QString &name, ConfigXmlNode *element) = 0;
    // Whether a domain of the element's name has at least the stored input
    // and output channel counts; false also when there is no such domain.
    virtual bool isDomainCompatible(ConfigXmlNode *element) = 0;
    // Appends "OutputRouting" to a preset's root, and reads it back.
    virtual void saveOutputRouting(ConfigXmlNode *root) = 0;
    virtual void loadOutputRouting(ConfigXmlNode *root) = 0;
};

#endif
