#ifndef DATAMODEL_NUMERICATTRIBUTE_H
#define DATAMODEL_NUMERICATTRIBUTE_H

#include "datamodel/attribute.h"

#include <limits>

// An int or float setting with limits, default and unit for the number
// editors. For float, minus infinity means "off". A number that arrives as
// text (load from a settings file, initByString) is held to the limits, and a
// float that is not a number or is infinite is refused with a warning (the
// value stays), except minus infinity where offAllowed is set; so no file can
// hand the program a number its users do not expect. What the editors and the
// owners write into `value` directly is theirs to keep within the limits.
template <typename T>
class NumericAttribute : public Attribute
{
public:
    NumericAttribute() = default;
    ~NumericAttribute() override = default;

    void init(Data *owner, const QString &key, const QString &label, T value, T minimum,
              T maximum, T defaultValue, const QString &unit);

    QString getDisplayValue() const override;
    void save(ConfigXmlNode *parent) override;
    void load(ConfigXmlNode *parent) override;
    void initByString(const QString &text) override;
    QString getAsString() const override;
    // A decimal number that the type holds: for int a whole number within
    // the int range, for float a finite one (minus infinity too where
    // offAllowed is set), within or beyond the limits.
    bool isValidString(const QString &text) const override;

    T value = 0;
    T minimum = std::numeric_limits<T>::min();
    T maximum = std::numeric_limits<T>::max();
    T defaultValue = 0;
    QString unit;
    // printf format of one number for the display, or null; points to text
    // that lives as long as the program.
    const char *format = nullptr;

private:
    // Stores number read from text as the class comment says; text is what
    // it was read from, for the warnings.
    void setFromText(T number, const QString &text);
    static QString numberText(T number);
};

extern template class NumericAttribute<int>;
extern template class NumericAttribute<float>;

#endif // DATAMODEL_NUMERICATTRIBUTE_H
