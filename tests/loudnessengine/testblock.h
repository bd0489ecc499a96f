/*
 * Helpers shared by the block tests. thrownText runs a call and returns the AFErrorText it throws,
 * and testConfig builds a BlockConfig. RecordingBlock is an AlgoBase whose lifecycle overrides and
 * parameter handlers append entries to calls. registerWith attaches handlerP or handlerD to a
 * data-parameter through a DataParmFunctor bound to the block, so each set value is recorded with
 * the handler letter and name. The text values "bad" and "nomemory" are refused instead of
 * recorded.
 */
#ifndef TESTS_LOUDNESSENGINE_TESTBLOCK_H
#define TESTS_LOUDNESSENGINE_TESTBLOCK_H

#include "loudnessengine/framework/afdata.h"
#include "loudnessengine/framework/aferrortext.h"
#include "loudnessengine/framework/algobase.h"
#include "loudnessengine/framework/dataparm.h"
#include "loudnessengine/framework/dataparmfunctor.h"

#include <functional>
#include <new>
#include <string>
#include <vector>
#include <memory>

// The text a call throws, "no error" when it returns.
inline std::string thrownText(const std::function<void()> &f)
{
    // Only AFErrorText is caught, and any other exception passes to the caller.
    try {
        f();
    } catch (const AFErrorText &error) {
        return error.text();
    }
    return "no error";
}

// framesPerCall defaults to 1 when not given.
inline BlockConfig testConfig(int inputs, int outputs, int framesPerCall = 1)
{
    BlockConfig config;
    config.nInputs = inputs;
    config.nOutputs = outputs;
    config.framesPerCall = framesPerCall;
    return config;
}

// A block whose handlers record their calls, and which refuses the text
// value "bad" with a text and the text value "nomemory" as memory running
// out does.
class RecordingBlock : public AlgoBase
{
public:
    // The default has two inputs and two outputs, and accepts between minInputs and maxInputs
    // inputs.
    explicit RecordingBlock(const BlockConfig &config = testConfig(2, 2), int minInputs = 0, int maxInputs = 8)
        : AlgoBase(minInputs, maxInputs, 0, 8, "Recording,test", config)
    {
    }

    // notReady is null until a test sets it.
    const char *GetNotReadyReason() override { return notReady; }
    void OnSampleRateChanged(const std::string &name, const AFData &value) override
    {
        // Records the value truncated to an int. reals[0] is read unchecked, so the value must
        // hold at least one real.
        calls.push_back(name + "=" + std::to_string(static_cast<int>(value.reals[0])));
    }
    void Prepare() override { calls.push_back("Prepare"); }
    void Reset() override { calls.push_back("Reset"); }
    void Stop() override { calls.push_back("Stop"); }

    void handlerP(const std::string &name, const AFData &value) { record("P", name, value); }
    void handlerD(const std::string &name, const AFData &value) { record("D", name, value); }

    // mirror is optional and goes to DataParm as given.
    void registerWith(const std::string &name, void (RecordingBlock::*handler)(const std::string &, const AFData &),
                      const double **mirror = nullptr)
    {
        dataParms().RegisterDataParm(
            name, std::make_unique<DataParm>(name, nullptr, mirror, std::make_unique<DataParmFunctor<RecordingBlock>>(this, handler)));
    }

    std::vector<std::string> calls;
    const char *notReady = nullptr;

private:
    void record(const char *handler, const std::string &name, const AFData &value)
    {
        // Only the first string is checked. Refusals throw before anything is pushed, so a refused
        // value leaves no entry in calls.
        if (value.type == AF_STRING && value.strings[0] == "bad")
            throw AFErrorText("refused");
        if (value.type == AF_STRING && value.strings[0] == "nomemory")
            throw std::bad_alloc();
        std::string text;
        value.ToString(text);
        calls.push_back(std::string(handler) + ":" + name + " " + text);
    }
};

#endif
