/*
 * Tests the manager that hosts the 60 Hz RMS-window-and-descriptors algorithm, as seen from
 * outside. It checks the order of calls the manager enforces, with its exact error texts. It
 * checks how parameter updates reach a streaming algorithm under update strategies 1 and 2, the
 * block graph created by name, and the frames that pass before inputs show in the outputs. The
 * helpers put a manager in the required order (strategy, algorithm, mode, sample rate). They then
 * drive it with constant values on its two inputs and read back the last sample of each of its ten
 * outputs.
 */
#include "testblock.h"
#include "loudnessengine/algorithm/algorithmnametable.h"
#include "loudnessengine/algorithm/algormswinanddescriptors60hz.h"
#include "loudnessengine/algorithm/loudnessblocknames.h"
#include "loudnessengine/framework/afalgorithmmanager.h"
#include "loudnessengine/framework/afdata.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Names must match the table exactly; the first test shows that a lowercase spelling is refused.
const char *const Algorithm = "Algo_RmsWinAndDescriptors_60Hz";
const char *const Mode = "Mode_RmsWinAndDescriptors_60Hz";


// A one-value AFData on the heap, the form SetParameter and GetParameter use for reals.
AFData *real(double v)
{
    return new AFData(std::vector<double>{ v });
}

// Runs frames of constant powers and returns the outputs of the last one.
std::vector<double> run(AFAlgorithmManager &manager, float a, float b, int frames)
{
    // Each input holds one constant for every frame: channel 0 gets a and channel 1 gets b.
    std::vector<float> in0(static_cast<size_t>(frames), a), in1(static_cast<size_t>(frames), b);
    // Ten buffers, matching the ten outputs the manager reports once the algorithm is set.
    std::vector<std::vector<float>> out(10, std::vector<float>(static_cast<size_t>(frames)));
    const float *inputs[2] = { in0.data(), in1.data() };
    float *outputs[10];
    for (int k = 0; k < 10; ++k)
        outputs[k] = out[static_cast<size_t>(k)].data();
    // All frames go through in one call, so a queued update lands only at the frame where the
    // manager applies it.
    manager.ProcessFrames(inputs, outputs, frames);
    std::vector<double> last;
    for (const std::vector<float> &o : out)
        last.push_back(o.back());
    return last;
}

// The strategy must come first, because SetAlgorithm and SetMode throw without it. The sample rate
// must come after SetAlgorithm, because before that it is accepted without effect.
void setUp(AFAlgorithmManager &manager, int strategy)
{
    manager.SetParameterUpdateStrategy(strategy);
    manager.SetAlgorithm(Algorithm);
    manager.SetMode(Mode);
    manager.SetSampleRate(60);
}

} // namespace

TEST(AlgorithmManager, RefusesCallsOutOfOrderWithItsTexts)
{
    AFAlgorithmManager manager;
    const char *noStrategy = "ERROR: AFAlgorithmManager::SetParameter() called without defining ParameterUpdate Strategy.";
    EXPECT_EQ(noStrategy, thrownText([&] { manager.SetParameter("a", "b", real(1)); }));
    EXPECT_EQ(noStrategy, thrownText([&] { manager.SetMode(Mode); }));
    EXPECT_EQ(noStrategy, thrownText([&] { manager.SetAlgorithm(Algorithm); }));
    EXPECT_EQ("ERROR: AFAlgorithmManager::StartStreaming() called without defining ParameterUpdate Strategy.",
              thrownText([&] { manager.StartStreaming(); }));
    // Before any algorithm is set, both counts report -1 rather than throwing.
    EXPECT_EQ(-1, manager.GetNumInputs());
    EXPECT_EQ(-1, manager.GetNumOutputs());
    manager.SetParameterUpdateStrategy(2);
    EXPECT_EQ("ERROR: AFAlgorithmManager::SetParameter() no active (sub)algorithm has been set!",
              thrownText([&] { manager.SetParameter("a", "b", real(1)); }));
    EXPECT_NO_THROW(manager.SetSampleRate(60)); // ignored without algorithm
    // With a strategy but no algorithm, starting is refused as if an algorithm exchange were in
    // progress.
    EXPECT_EQ("ERROR: AFAlgorithmManager::StartStreaming() called while algorithm is exchanged",
              thrownText([&] { manager.StartStreaming(); }));
    EXPECT_NE("no error", thrownText([&] { manager.SetAlgorithm("algo_rmswinanddescriptors_60hz"); }));
    EXPECT_EQ(nullptr, manager.GetParameter("x", "y"));
    manager.SetAlgorithm(Algorithm);
    EXPECT_EQ(2, manager.GetNumInputs());
    EXPECT_EQ(10, manager.GetNumOutputs());
    // With the algorithm set but no mode, starting fails on the sliding window's length. Starting
    // succeeds only after SetMode below, so the mode is what supplies that length.
    EXPECT_EQ("Block SlidingWindow is not ready because: The window length is not set.",
              thrownText([&] { manager.SetSampleRate(60), manager.StartStreaming(); }));
    EXPECT_NE("no error", thrownText([&] { manager.SetMode("Other"); }));
    manager.SetMode(Mode);
    EXPECT_EQ("The specified block (Nobody) does not exist.",
              thrownText([&] { manager.SetParameter("Nobody", "x", real(1)); }));
    // Streaming locks the configuration: a second start, a new sample rate and a new algorithm are
    // all refused until StopStreaming.
    manager.StartStreaming();
    EXPECT_EQ("ERROR: AFAlgorithmManager::StartStreaming() called while already streaming. call StopStreaming() first!",
              thrownText([&] { manager.StartStreaming(); }));
    EXPECT_EQ("ERROR: AFAlgorithmManager::SetSampleRate: SetSamplerate called while streaming. Call StopStreaming() first. ",
              thrownText([&] { manager.SetSampleRate(60); }));
    EXPECT_EQ("ERROR: AFAlgorithmManager::SetAlgorithm() called while Streaming. ->Not Allowed",
              thrownText([&] { manager.SetAlgorithm(Algorithm); }));
    manager.StopStreaming();
    EXPECT_EQ("ERROR: AFAlgorithmManager::StopStreaming() called while not streaming. call started streaming before?",
              thrownText([&] { manager.StopStreaming(); }));
    std::vector<std::string> names;
    // Both calls append to the same vector, and each adds exactly one name here.
    manager.GetAlgorithmNames(names);
    manager.GetModeNames(names);
    EXPECT_EQ((std::vector<std::string>{ Algorithm, Mode }), names);
}

// Strategy 1 queues updates. Counting frames from 0, they are applied at frame 0 and then at frame
// 128: one frame, then 127 without the update, then the next single frame applies it.
TEST(AlgorithmManager, QueuedUpdatesArriveInTheFirstFrameAndEvery128)
{
    AFAlgorithmManager manager;
    setUp(manager, 1);
    manager.StartStreaming();
    using namespace LoudnessBlockNames;
    manager.SetParameter(MaxWindow, "WindowLength", real(5.0));
    // Until a frame runs, GetParameter still shows the old value of 24.
    EXPECT_EQ(24.0, manager.GetParameter(MaxWindow, "WindowLength")->reals[0]);
    run(manager, 1, 1, 1);
    EXPECT_EQ(5.0, manager.GetParameter(MaxWindow, "WindowLength")->reals[0]);
    manager.SetParameter(MaxWindow, "WindowLength", real(6.0));
    run(manager, 1, 1, 127);
    EXPECT_EQ(5.0, manager.GetParameter(MaxWindow, "WindowLength")->reals[0]);
    run(manager, 1, 1, 1);
    EXPECT_EQ(6.0, manager.GetParameter(MaxWindow, "WindowLength")->reals[0]);

    // Strategy 2 applies an update at once, even while streaming.
    AFAlgorithmManager direct;
    setUp(direct, 2);
    direct.StartStreaming();
    direct.SetParameter(MaxWindow, "WindowLength", real(5.0));
    EXPECT_EQ(5.0, direct.GetParameter(MaxWindow, "WindowLength")->reals[0]);
}

TEST(LoudnessAlgorithm, GraphAsBuilt)
{
    AlgorithmNameTable table;
    // The table holds a single name at index 0, and index 1 already yields an empty string.
    EXPECT_EQ(Algorithm, table.NameOf(0));
    EXPECT_EQ("", table.NameOf(1));
    EXPECT_NE("no error", thrownText([&] { CreateAlgorithmByName(table, ""); }));
    std::unique_ptr<AlgorithmBase> algorithm(CreateAlgorithmByName(table, Algorithm));
    // The blocks run in this order of IDs, not in the order of their IDs; a change to the graph's
    // connections changes this order.
    EXPECT_EQ((std::vector<int>{ 15, 17, 18, 19, 1, 3, 4, 5, 6, 7, 2, 8, 10, 11, 12, 13, 14, 9, 16, 20 }),
              algorithm->executionSequence());
    // IDs start at 1, so slot 0 is empty and the 20 blocks take IDs 1 to 20.
    EXPECT_EQ(nullptr, algorithm->blockAt(0));
    EXPECT_EQ(20, algorithm->CountBlocks());
    AlgoBase *stream = algorithm->blockAt(algorithm->GetBlockID(LoudnessBlockNames::Stream));
    // The Stream block's inputs 1 to 9 are wired and input 10 is left open.
    EXPECT_EQ(nullptr, stream->GetInputConnection(10));
    for (int c = 1; c <= 9; ++c)
        EXPECT_NE(nullptr, stream->GetInputConnection(c));
    // The glider manager is off when the algorithm is built by name. Under the manager it is on
    // only while streaming.
    EXPECT_FALSE(algorithm->gliderManager().enabled);
}

TEST(LoudnessAlgorithm, OutputsLagTwoFrames)
{
    AFAlgorithmManager manager;
    setUp(manager, 2);
    manager.StartStreaming();
    EXPECT_TRUE(manager.algorithm()->gliderManager().enabled);
    std::vector<double> out = run(manager, 1.0f, 1e-7f, 1);
    // On the first frame, the first nine outputs sit at -120 and the tenth at 0, whatever the
    // inputs.
    EXPECT_EQ(std::vector<double>({ -120, -120, -120, -120, -120, -120, -120, -120, -120, 0 }), out);
    out = run(manager, 1.0f, 1e-7f, 1);
    EXPECT_NEAR(-120.690, out[5], 1e-3); // computed from the stream's outputs before any feed
    EXPECT_NEAR(-120.690, out[6], 1e-3);
    // The inputs show only on the third frame: 1.0 and 1e-7 give the same levels as
    // LogConversionBlock::forward with factor 10 and offset -0.6881 in the blocks tests.
    out = run(manager, 1.0f, 1e-7f, 1);
    EXPECT_NEAR(-0.6859, out[5], 1e-4);
    EXPECT_NEAR(-70.688, out[6], 1e-3);
    EXPECT_EQ(0.0, out[9]);
    manager.StopStreaming();
    EXPECT_FALSE(manager.algorithm()->gliderManager().enabled);
}
