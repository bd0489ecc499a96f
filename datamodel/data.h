#ifndef DATAMODEL_DATA_H
#define DATAMODEL_DATA_H

#include <vector>

class Attribute;
class ConfigXmlNode;

// A settings object: it saves its registered attributes into one element of a
// settings tree and loads them back. The attributes are member objects of the
// subclass; this list only points at them, in the order they registered, so
// two objects of one class have lists that correspond index by index.
class Data
{
public:
    Data();
    virtual ~Data();

    // Writes every registered attribute below node, in registration order.
    virtual void save(ConfigXmlNode *node);
    // Reads every registered attribute from node, except the ones that live in
    // the boot environment or are never read back.
    virtual void load(ConfigXmlNode *node);

    std::vector<Attribute *> getAttributes() const;

private:
    friend class Attribute;

    Data(const Data &) = delete;
    Data &operator=(const Data &) = delete;

    std::vector<Attribute *> attributes;
};

#endif // DATAMODEL_DATA_H
