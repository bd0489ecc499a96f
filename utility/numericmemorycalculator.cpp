/*
 * Tracks the largest value seen and its display text, starting from -999 after each reset.
 */
#include "utility/numericmemorycalculator.h"

#include <cstring>

NumericMemoryCalculator::NumericMemoryCalculator()
{
    reset();
}

void NumericMemoryCalculator::reset()
{
    m_maximum = -999.0f;
    m_text[0] = '\0';
}

void NumericMemoryCalculator::update(float value, const char *text)
{
    // NaN fails this comparison and is ignored.
    if (!(value > m_maximum))
        return;
    m_maximum = value;
    if (!text)
        text = "";
    std::strncpy(m_text, text, sizeof(m_text) - 1);
    m_text[sizeof(m_text) - 1] = '\0';
}
