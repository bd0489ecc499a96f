#include "datamodel/instrumentcolorattribute.h"

#include "config/configmanager.h"

InstrumentColorAttribute::InstrumentColorAttribute() = default;

InstrumentColorAttribute::~InstrumentColorAttribute() = default;

void InstrumentColorAttribute::init(Data *owner, const QString &key, const QString &label, int value)
{
    NumericAttribute<int>::init(owner, key, label, value, 0,
                                ConfigManager::getInstrumentColorCount() - 1, value, QString());
}
