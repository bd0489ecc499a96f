#include "datamodel/numericattribute.h"

#include "datamodel/configxmlnode.h"
#include "datamodel/latin1text.h"

#include <QByteArray>
#include <QCoreApplication>

#include <type_traits>

namespace {

// The owner's format followed by a blank and the unit.
QByteArray formatWithUnit(const char *format)
{
    return QByteArray(format) + " %s";
}

} // namespace

template <typename T>
void NumericAttribute<T>::init(Data *owner, const QString &key, const QString &label, T value,
                               T minimum, T maximum, T defaultValue, const QString &unit)
{
    Attribute::init(owner, key, label);
    this->value = value;
    this->minimum = minimum;
    this->maximum = maximum;
    this->defaultValue = defaultValue;
    this->unit = unit;
}

template <typename T>
QString NumericAttribute<T>::getDisplayValue() const
{
    if constexpr (std::is_same_v<T, float>) {
        if (value < -std::numeric_limits<float>::max())
            return QCoreApplication::translate("FloatAttribute", "off");
    }
    // An int is passed as an int, a float as a double, as printf wants them.
    using Printed = std::conditional_t<std::is_same_v<T, float>, double, int>;
    const QByteArray unitText = unit.toLatin1();
    if (!format) {
        const char *plain = std::is_same_v<T, float> ? "%.1f %s" : "%i %s";
        return Latin1Text::format(plain, Printed(value), unitText.constData());
    }
    return Latin1Text::format(formatWithUnit(format).constData(), Printed(value),
                              unitText.constData());
}

template <typename T>
void NumericAttribute<T>::save(ConfigXmlNode *parent)
{
    if constexpr (std::is_same_v<T, float>)
        parent->addFloat(key, value);
    else
        parent->addInt(key, value);
}

template <typename T>
void NumericAttribute<T>::load(ConfigXmlNode *parent)
{
    if constexpr (std::is_same_v<T, float>)
        value = parent->getFloat(key, value);
    else
        value = parent->getInt(key, value);
}

template <typename T>
void NumericAttribute<T>::initByString(const QString &text)
{
    if constexpr (std::is_same_v<T, float>) {
        // Text that is no number, or one beyond the float range, gives 0 (Qt 5
        // itself would give an infinity for the latter).
        bool ok = false;
        const float number = text.toFloat(&ok);
        value = ok ? number : 0.0f;
    } else
        value = text.toInt(nullptr, 10);
}

template <typename T>
QString NumericAttribute<T>::getAsString() const
{
    if constexpr (std::is_same_v<T, float>)
        return Latin1Text::format("%f", double(value));
    else
        return QString::number(value, 10);
}

template class NumericAttribute<int>;
template class NumericAttribute<float>;
