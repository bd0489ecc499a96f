/*
 * Implements the int and float number settings. init stores the limits, default and unit, and save
 * and load go through the settings node. load and initByString both pass the parsed number to
 * setFromText, which applies the limits and warns. The display uses the owner's printf format with
 * the unit appended, or a plain format. Only the int and float forms are compiled here, which the
 * header's extern templates rely on.
 */
#include "datamodel/numericattribute.h"

#include "datamodel/configxmlnode.h"
#include "datamodel/latin1text.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cmath>
#include <type_traits>

namespace {

// The owner's format followed by a blank and the unit.
QByteArray formatWithUnit(const char *format)
{
    // For example "%.2f" becomes "%.2f %s", and the unit fills the %s.
    return QByteArray(format) + " %s";
}

} // namespace

template <typename T>
void NumericAttribute<T>::init(Data *owner, const QString &key, const QString &label, T value,
                               T minimum, T maximum, T defaultValue, const QString &unit)
{
    // Attribute::init sets the key and label. The value is stored as given and is not held to the
    // limits.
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
        // Only minus infinity lies below -max, so this test catches exactly the "off" value.
        if (value < -std::numeric_limits<float>::max())
            return QCoreApplication::translate("FloatAttribute", "off");
    }
    // An int is passed as an int, a float as a double, as printf wants them.
    using Printed = std::conditional_t<std::is_same_v<T, float>, double, int>;
    const QByteArray unitText = unit.toLatin1();
    // Without a format, a float shows one decimal ("2.5 dB") and an int shows its digits ("7 dB").
    // An empty unit leaves a trailing blank.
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
    // Without a value element the value stays as it is.
    const QString *text = parent->valueText(key);
    // A missing element keeps the current value, with no warning.
    if (!text)
        return;
    if constexpr (std::is_same_v<T, float>)
        setFromText(ConfigXmlNode::floatFromText(*text), *text);
    else
        setFromText(ConfigXmlNode::intFromText(*text), *text);
}

template <typename T>
void NumericAttribute<T>::initByString(const QString &text)
{
    if constexpr (std::is_same_v<T, float>) {
        // Text that is no number, or one beyond the float range, gives 0 (Qt 5
        // itself would give an infinity for the latter).
        bool ok = false;
        const float number = text.toFloat(&ok);
        setFromText(ok ? number : 0.0f, text);
    } else {
        setFromText(ConfigXmlNode::intFromText(text), text);
    }
}

template <typename T>
bool NumericAttribute<T>::isValidString(const QString &text) const
{
    bool ok = false;
    if constexpr (std::is_same_v<T, float>) {
        // The double parse only checks the syntax. The number that is judged is the one loading
        // would read.
        text.toDouble(&ok);
        // What loading reads of it.
        const float number = ConfigXmlNode::floatFromText(text);
        return ok && (std::isfinite(number) || (offAllowed && number == -std::numeric_limits<float>::infinity()));
    } else {
        // Only base 10 is accepted, so "0x10" is refused, and so is an int beyond the int range.
        text.toInt(&ok, 10);
        return ok;
    }
}

template <typename T>
void NumericAttribute<T>::setFromText(T number, const QString &text)
{
    if constexpr (std::is_same_v<T, float>) {
        // "Off" bypasses the limits, so minus infinity is kept even below the minimum.
        if (offAllowed && number == -std::numeric_limits<float>::infinity()) {
            value = number;
            return;
        }
        if (!std::isfinite(number)) {
            qWarning("setting %s: \"%s\" is not a finite number, kept %s", qPrintable(key),
                     qPrintable(text), qPrintable(getAsString()));
            return;
        }
    }
    // For example, with limits 0 to 10, a number 12 is held at 10, a warning names the limits, and
    // the value becomes 10.
    const T held = number < minimum ? minimum : number > maximum ? maximum : number;
    if (held != number)
        qWarning("setting %s: \"%s\" is outside %s to %s, set to %s", qPrintable(key),
                 qPrintable(text), qPrintable(numberText(minimum)), qPrintable(numberText(maximum)),
                 qPrintable(numberText(held)));
    value = held;
}

template <typename T>
QString NumericAttribute<T>::numberText(T number)
{
    if constexpr (std::is_same_v<T, float>)
        return Latin1Text::format("%f", double(number));
    else
        return QString::number(number, 10);
}

template <typename T>
QString NumericAttribute<T>::getAsString() const
{
    return numberText(value);
}

// Only these two forms exist. Any other T fails to link because the member bodies are only in this
// file.
template class NumericAttribute<int>;
template class NumericAttribute<float>;
