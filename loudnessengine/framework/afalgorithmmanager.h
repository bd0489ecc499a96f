/*
 * Declares the manager that implements the control interface. It adds direct variants that skip
 * the update strategy and the queue, plus read access to the strategy, the streaming flag and the
 * current algorithm. It owns the algorithm, its block helper, the name and mode tables and the
 * command queue.
 */
#ifndef LOUDNESSENGINE_FRAMEWORK_AFALGORITHMMANAGER_H
#define LOUDNESSENGINE_FRAMEWORK_AFALGORITHMMANAGER_H

#include "loudnessengine/framework/afalgorithminterface.h"

#include <memory>

class AFRingBuffer;
class AlgorithmBase;
class AlgorithmNameTable;
class BlocksAux;
class ModeRegistry;

// The control point of the framework: creates the algorithm by name, applies
// modes and parameters (at once, or queued while streaming under strategy
// 1), starts and stops streaming and forwards the frames.
class AFAlgorithmManager : public AFAlgorithmInterface
{
public:
    // Queued defers changes only while streaming; Direct applies them at once, as does any value
    // other than 0 or 1.
    enum ParameterUpdateStrategy { StrategyNotDefined = 0, StrategyQueued = 1, StrategyDirect = 2 };

    AFAlgorithmManager();
    ~AFAlgorithmManager() override;

    AFAlgorithmManager(const AFAlgorithmManager &) = delete;
    AFAlgorithmManager &operator=(const AFAlgorithmManager &) = delete;

    int GetNumInputs() const override;
    int GetNumOutputs() const override;
    void SetParameterUpdateStrategy(int strategy) override;
    void SetParameter(const std::string &blockName, const std::string &parameterName, AFData *value) override;
    const AFData *GetParameter(const std::string &blockName, const std::string &parameterName) const override;
    void SetMode(const std::string &modeName) override;
    void GetModeNames(std::vector<std::string> &names) const override;
    void SetAlgorithm(const std::string &algorithmName) override;
    void GetAlgorithmNames(std::vector<std::string> &names) const override;
    void SetSampleRate(double rate) override;
    void StartStreaming() override;
    void StopStreaming() override;
    void ProcessFrames(const float *const *inputs, float *const *outputs, int count) override;
    void ProcessFrames(const double *const *inputs, double *const *outputs, int count) override;

    // Applies at once regardless of strategy and streaming; takes ownership of value and returns 1
    // on success.
    virtual int SetParameterDirect(const std::string &blockName, const std::string &parameterName, AFData *value);
    virtual void SetModeDirect(const std::string &modeName);
    virtual void SetAlgorithmDirect(const std::string &algorithmName);
    virtual void ProcessCommandQueue();

    int updateStrategy() const { return m_updateStrategy; }
    bool isStreaming() const { return m_streaming; }
    AlgorithmBase *algorithm() const { return m_algorithm.get(); }

private:
    std::unique_ptr<AlgorithmBase> m_algorithm;
    // True until an algorithm has been created, so calls made before the first SetAlgorithm are
    // refused or ignored.
    bool m_bAlgoExchangeLock = true;
    bool m_streaming = false;
    int m_updateStrategy = StrategyNotDefined;
    std::unique_ptr<BlocksAux> m_blocksAux;
    std::unique_ptr<AlgorithmNameTable> m_algorithmNames;
    std::unique_ptr<ModeRegistry> m_modeTable;
    // Holds queued mode and parameter commands; each parameter command owns its update record and
    // its value.
    std::unique_ptr<AFRingBuffer> m_commandQueue;
};

#endif
