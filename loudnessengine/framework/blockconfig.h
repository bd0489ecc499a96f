#ifndef LOUDNESSENGINE_FRAMEWORK_BLOCKCONFIG_H
#define LOUDNESSENGINE_FRAMEWORK_BLOCKCONFIG_H

class GliderManager;

// What an algorithm fills in before constructing a block.
struct BlockConfig
{
    int nInputs = 0;
    int nOutputs = 0;
    int registryContext = 0;
    int framesPerCall = 1;
    GliderManager *gliderManager = nullptr;
};

// Lifecycle of a block, driven by the administration's passes.
enum BlockState {
    Created = 1,
    Connected = 2,
    Prepared = 3,
    Started = 4,
    Confirmed = 5,
    Running = 6,
    Stopped = 7
};

#endif
