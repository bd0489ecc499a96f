/*
 * Adapts the global board controller to the preset interface, forwarding domain names, channel
 * counts, compatibility checks and output routing to boardControllerInstance and its domains.
 */
#include "hardware/board/boardpresetdomains.h"

#include "datamodel/configxmlnode.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/board/domain.h"

QStringList BoardPresetDomains::domainNames() const
{
    QStringList names;
    for (int index = 0; index < boardControllerInstance.getDomainCount(); ++index)
        names << boardControllerInstance.getDomain(index)->name.getValue();
    return names;
}

void BoardPresetDomains::saveDomain(const QString &name, ConfigXmlNode *element)
{
    // An unknown name leaves element untouched.
    if (const Domain *domain = boardControllerInstance.getDomainByName(name))
        domain->saveChannelCounts(element);
}

bool BoardPresetDomains::isDomainCompatible(ConfigXmlNode *element)
{
    // The element's content is taken as the domain name; an unknown name counts as incompatible.
    const Domain *domain = boardControllerInstance.getDomainByName(element->content);
    return domain && domain->isCompatible(element);
}

void BoardPresetDomains::saveOutputRouting(ConfigXmlNode *root)
{
    boardControllerInstance.saveOutputRouting(root);
}

void BoardPresetDomains::loadOutputRouting(ConfigXmlNode *root)
{
    boardControllerInstance.loadOutputRouting(root);
}
