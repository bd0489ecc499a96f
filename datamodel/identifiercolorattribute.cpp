#include "datamodel/identifiercolorattribute.h"

#include "config/configmanager.h"

IdentifierColorAttribute::IdentifierColorAttribute() = default;

IdentifierColorAttribute::~IdentifierColorAttribute() = default;

void IdentifierColorAttribute::init(Data *owner, const QString &key, const QString &label, int value)
{
    NumericAttribute<int>::init(owner, key, label, value, 0,
                                ConfigManager::getIdentifierColorCount() - 1, value, QString());
}
