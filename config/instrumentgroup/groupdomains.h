#ifndef CONFIG_INSTRUMENTGROUP_GROUPDOMAINS_H
#define CONFIG_INSTRUMENTGROUP_GROUPDOMAINS_H

#include "utility/installable.h"

#include <QString>

class Domain;

// The input domains of the board controller, as an audio group uses them.
// Nothing installed: no domain is found by name, and a group's domain
// counts no inputs and is not digital.
class GroupDomains : public Installable<GroupDomains>
{
public:
    // BoardControllerBase::getDomainByName: the domain of that Name, or null.
    virtual Domain *getDomainByName(const QString &name) const = 0;
    virtual QString getName(const Domain *domain) const = 0;
    // Domain::getInputChannelCount.
    virtual int getInputChannelCount(const Domain *domain) const = 0;
    // The domain's digital test.
    virtual bool isDigital(const Domain *domain) const = 0;
    // The FPGA input that the domain maps its input channel to.
    virtual int getFpgaInput(const Domain *domain, int inputChannel) const = 0;

protected:
    ~GroupDomains() = default;
};

#endif // CONFIG_INSTRUMENTGROUP_GROUPDOMAINS_H
