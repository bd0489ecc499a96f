#ifndef LOUDNESSENGINE_FRAMEWORK_GLIDERMANAGER_H
#define LOUDNESSENGINE_FRAMEWORK_GLIDERMANAGER_H

#include <vector>

class Glider;

// The moving gliders of one algorithm, advanced from its frame processing.
class GliderManager
{
public:
    void SetIntervals(int tickInterval, int checkInterval);
    void Activate(Glider *glider);
    void Deactivate(Glider *glider);
    // Advances the active gliders; a positive budget limits how many, and the
    // next call continues with the first glider left out.
    void Tick(int budget);
    void DeactivateReached();

    bool enabled = true;
    int tickInterval = 0;
    int checkInterval = 0;
    int tickCountdown = 0;
    int checkCountdown = 0;

    int activeCount() const { return static_cast<int>(m_active.size()); }
    const std::vector<Glider *> &activeList() const { return m_active; }

private:
    std::vector<Glider *> m_active;
};

#endif
