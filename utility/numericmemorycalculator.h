#ifndef UTILITY_NUMERICMEMORYCALCULATOR_H
#define UTILITY_NUMERICMEMORYCALCULATOR_H

// The largest value a numeric display showed since the last reset, with
// its text.
class NumericMemoryCalculator
{
public:
    NumericMemoryCalculator();

    void reset();
    // Keeps value and text when value is strictly greater than the maximum;
    // a longer text is cut to 19 characters.
    void update(float value, const char *text);
    const char *getMemoryDisplayValue() const { return m_text; }
    float maximum() const { return m_maximum; }

private:
    float m_maximum;
    char m_text[20];
};

#endif
