/*
 * Walks the attribute list in registration order, handing each attribute the same element to write
 * or read its own key.
 */
#include "datamodel/data.h"

#include "datamodel/attribute.h"

Data::Data() = default;

Data::~Data() = default;

void Data::save(ConfigXmlNode *node)
{
    for (Attribute *attribute : attributes)
        attribute->save(node);
}

void Data::load(ConfigXmlNode *node)
{
    for (Attribute *attribute : attributes) {
        // Skipped attributes keep their current values.
        if (!attribute->inBootEnvironment && !attribute->skipLoad)
            attribute->load(node);
    }
}

std::vector<Attribute *> Data::getAttributes() const
{
    return attributes;
}
