#ifndef HARDWARE_BOARD_BOARDPRESETDOMAINS_H
#define HARDWARE_BOARD_BOARDPRESETDOMAINS_H

#include "config/presetdomains.h"

// What a preset holds of the board, answered by the board controller's
// domains and output routing. Installed by start-up.
class BoardPresetDomains : public PresetDomains
{
public:
    QStringList domainNames() const override;
    void saveDomain(const QString &name, ConfigXmlNode *element) override;
    bool isDomainCompatible(ConfigXmlNode *element) override;
    void saveOutputRouting(ConfigXmlNode *root) override;
    void loadOutputRouting(ConfigXmlNode *root) override;
};

#endif // HARDWARE_BOARD_BOARDPRESETDOMAINS_H
