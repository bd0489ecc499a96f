/*
 * One-pole low-pass filter: each update moves the value by the coefficient times its distance to
 * the input, starting from 0.
 */
#ifndef UTILITY_SMOOTHER_H
#define UTILITY_SMOOTHER_H

// First-order low-pass filter, single precision.
class Smoother
{
public:
    explicit Smoother(float coefficient) : m_coefficient(coefficient) {}

    float update(float x)
    {
        // With coefficient 0.25, inputs of 8 from 0 give 2, then 3.5.
        m_value += (x - m_value) * m_coefficient;
        return m_value;
    }
    float value() const { return m_value; }
    void setValue(float value) { m_value = value; }

private:
    float m_value = 0.0f;
    float m_coefficient;
};

#endif
