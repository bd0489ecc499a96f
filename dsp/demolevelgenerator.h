#ifndef DSP_DEMOLEVELGENERATOR_H
#define DSP_DEMOLEVELGENERATOR_H

// One level of the processors' demo data: a fraction of full scale that
// walks a step per fetch between a lower and an upper bound and turns at
// each; at every turn the bound ahead and the step are drawn afresh from the
// C library's generator, within the walk's ranges.
class DemoLevelGenerator
{
public:
    // How a walk draws its bounds and steps. Rising: step = draw * risingSpan
    // + risingMinimum (float). Falling: lower bound = draw * lowerShare *
    // (1 - upper) + lowerFloor * upper; step = draw * fallingSpan +
    // fallingMinimum in double, no draw where fallingSpan is 0.
    struct Ranges
    {
        float risingSpan;
        float risingMinimum;
        float lowerShare;
        float lowerFloor;
        float fallingSpan;
        double fallingMinimum;
    };

    explicit DemoLevelGenerator(const Ranges &ranges) : m_ranges(&ranges) {}

    void step();
    float level() const { return m_level; }
    void setLevel(float level) { m_level = level; }
    // Back to the state at program start.
    void restart();

private:
    const Ranges *m_ranges;
    float m_level = 1.0f;
    float m_upper = 1.0f;
    float m_lower = 0.0f;
    float m_step = 0.01f;
    float m_direction = 1.0f;
};

#endif
