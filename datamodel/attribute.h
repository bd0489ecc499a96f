#ifndef DATAMODEL_ATTRIBUTE_H
#define DATAMODEL_ATTRIBUTE_H

#include <QString>

class ConfigXmlNode;
class Data;

// One persistent setting: a typed value with a key (its element name in
// settings files), a label for the menus and the flags that tell the device
// settings and the menus how to treat it. Owners set the flags directly after
// the typed init.
class Attribute
{
public:
    Attribute();
    virtual ~Attribute();

    // Stores key and label; with an owner, registers with it (appends to its
    // attribute list). Every kind has a typed init that starts with this one.
    void init(Data *owner, const QString &key, const QString &label);

    // The label translated in the context "Settings".
    QString getLabel() const;

    virtual QString getDisplayValue() const = 0;
    // Appends the attribute's element, named by the key, to parent.
    virtual void save(ConfigXmlNode *parent) = 0;
    // Reads the attribute's element below parent; a missing element leaves the
    // value unchanged.
    virtual void load(ConfigXmlNode *parent) = 0;
    virtual void initByString(const QString &text) = 0;
    virtual QString getAsString() const = 0;
    // Whether text is the stored form of a value the setting can hold, as
    // getAsString gives it: the check of a value from outside before it is
    // loaded, where a text of no value must keep the old one rather than
    // become what loading makes of it. A number beyond the limits is a
    // number (loading holds it to them). Any text, for the kinds that hold
    // any.
    virtual bool isValidString(const QString &text) const;

    QString key;
    QString label;

    bool offAllowed = false;
    bool restartOnChange = false;
    bool rebootOnChange = false;
    bool inBootEnvironment = false;
    bool skipLoad = false;
    bool exportable = false;
    bool importable = false;

private:
    Attribute(const Attribute &) = delete;
    Attribute &operator=(const Attribute &) = delete;
};

#endif // DATAMODEL_ATTRIBUTE_H
