#ifndef DSP_IDSPSIMULATION_H
#define DSP_IDSPSIMULATION_H

// A demo-data generator that answers in place of a processor while the
// device setting Demo is on.
class IDspSimulation
{
public:
    virtual ~IDspSimulation() = default;
    // One step, once per fetch.
    virtual void update() = 0;
};

#endif
