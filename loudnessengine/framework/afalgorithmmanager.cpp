/*
 * Implements the control interface by owning one algorithm built by name, along with its block
 * helper, the mode registry and a queue of pending commands. Under the queued strategy, parameter
 * and mode changes made while streaming are stored as commands and applied in order at the next
 * StartStreaming; otherwise they go straight to the blocks. The exchange lock is set from
 * construction until an algorithm exists. While it is set, direct changes and streaming calls
 * throw, parameter reads return null and sample-rate calls are ignored. A strategy must be chosen
 * before algorithm, parameter, mode or streaming calls.
 */
#include "loudnessengine/framework/afalgorithmmanager.h"

#include "loudnessengine/algorithm/algorithmnametable.h"
#include "loudnessengine/algorithm/moderegistry.h"
#include "loudnessengine/framework/afdata.h"
#include "loudnessengine/framework/afdataqueue.h"
#include "loudnessengine/framework/aferrortext.h"
#include "loudnessengine/framework/afringbuffer.h"
#include "loudnessengine/framework/algobase.h"
#include "loudnessengine/framework/algorithmbase.h"
#include "loudnessengine/framework/blocksaux.h"

namespace {

const char *const NoStrategy = "ERROR: AFAlgorithmManager::SetParameter() called without defining ParameterUpdate Strategy.";

} // namespace

AFAlgorithmManager::AFAlgorithmManager()
    : m_algorithmNames(new AlgorithmNameTable), m_modeTable(new ModeRegistry),
      m_commandQueue(new AFRingBuffer(10000))
{
}

AFAlgorithmManager::~AFAlgorithmManager()
{
    // BlocksAux is built from the algorithm pointer, so it is destroyed before the algorithm.
    m_blocksAux.reset();
    m_algorithm.reset();
    m_modeTable.reset();
    m_algorithmNames.reset();
    // Updates still queued own their values.
    while (!m_commandQueue->empty()) {
        ManagerCommand command = m_commandQueue->pop_front();
        // Mode commands carry a null payload; parameter commands own both the update record and
        // its value.
        if (command.payload)
            delete command.payload->value;
        delete command.payload;
    }
    m_commandQueue.reset();
}

int AFAlgorithmManager::GetNumInputs() const
{
    // -1 signals that no algorithm has been set.
    return m_algorithm ? m_algorithm->GetNumInputs() : -1;
}

int AFAlgorithmManager::GetNumOutputs() const
{
    return m_algorithm ? m_algorithm->GetNumOutputs() : -1;
}

void AFAlgorithmManager::SetParameterUpdateStrategy(int strategy)
{
    // Any integer is stored; values other than 0 and 1 behave as the direct strategy.
    m_updateStrategy = strategy;
}

void AFAlgorithmManager::SetParameter(const std::string &blockName, const std::string &parameterName, AFData *value)
{
    // Owning the value at once frees it if any check below throws.
    std::unique_ptr<AFData> owned(value);
    if (m_updateStrategy == StrategyNotDefined)
        throw AFErrorText(NoStrategy);
    if (!m_algorithm)
        throw AFErrorText("ERROR: AFAlgorithmManager::SetParameter() no active (sub)algorithm has been set!");
    if (m_updateStrategy == StrategyQueued && m_streaming) {
        std::unique_ptr<ParameterUpdate> update(new ParameterUpdate{ blockName, parameterName, owned.get() });
        ManagerCommand command;
        command.kind = ManagerCommand::UpdateParameterCommand;
        command.text = "CMD_UPDATEPARAM";
        command.payload = update.get();
        m_commandQueue->push_back(command);
        // Both pointers are released only after push_back returns, so a throwing push leaves them
        // to be freed here.
        owned.release();
        update.release();
        return;
    }
    // When not streaming, or under the direct strategy, the change is applied at once.
    SetParameterDirect(blockName, parameterName, owned.release());
}

int AFAlgorithmManager::SetParameterDirect(const std::string &blockName, const std::string &parameterName,
                                           AFData *value)
{
    std::unique_ptr<AFData> owned(value);
    if (m_bAlgoExchangeLock)
        throw AFErrorText("ERROR: AFAlgorithmManager::SetParameterDirect(): m_bAlgoExchangeLock enganged. Parameter changes not allowed.");
    AlgoBase *block = m_algorithm->blockAt(m_algorithm->GetBlockID(blockName));
    // If the block lookup yields no block, this throws and the owned value is freed.
    if (!block)
        throw AFErrorText("ERROR: AFAlgorithmManager::SetParameterDirect(): Failed to get block instance.");
    // Returns 1 when the block reports success, else 0.
    return block->SetDataParm(parameterName, owned.release()) ? 1 : 0;
}

const AFData *AFAlgorithmManager::GetParameter(const std::string &blockName, const std::string &parameterName) const
{
    // Returns null rather than throwing while the algorithm is being exchanged or before one is
    // set.
    if (m_bAlgoExchangeLock)
        return nullptr;
    AlgoBase *block = m_algorithm->blockAt(m_algorithm->GetBlockID(blockName));
    if (!block)
        throw AFErrorText("ERROR: AFAlgorithmManager::GetParameter(): Failed to get block instance.");
    return block->GetDataParm(parameterName);
}

void AFAlgorithmManager::SetMode(const std::string &modeName)
{
    if (m_updateStrategy == StrategyNotDefined)
        throw AFErrorText(NoStrategy);
    if (!m_algorithm)
        throw AFErrorText("ERROR: AFAlgorithmManager::SetMode() no active (sub)algorithm has been set!");
    if (m_updateStrategy == StrategyQueued && m_streaming) {
        ManagerCommand command;
        command.kind = ManagerCommand::SetModeCommand;
        // Only the mode name is queued; its records are looked up when the command is applied.
        command.text = modeName;
        m_commandQueue->push_back(command);
        return;
    }
    SetModeDirect(modeName);
}

void AFAlgorithmManager::SetModeDirect(const std::string &modeName)
{
    if (m_bAlgoExchangeLock)
        throw AFErrorText("ERROR: AFAlgorithmManager::SetModeDirect() called while Algorithm is being changed");
    const ModeTable &mode = m_modeTable->Find(modeName);
    // Each record holds serialized bytes that are decoded into a fresh AFData and handed to the
    // named block. Records apply in order, so a missing block throws after earlier records have
    // already changed their blocks.
    for (const ModeRecord &record : mode.records) {
        AFDataQueue queue;
        queue.Write(record.bytes.data(), static_cast<int>(record.bytes.size()));
        std::unique_ptr<AFData> value(queue.RecvAFData());
        AlgoBase *block = m_algorithm->blockAt(m_algorithm->GetBlockID(record.blockName));
        if (!block)
            throw AFErrorText("ERROR: AFAlgorithmManager::SetModeDirect() was unable to get a valid blockinstance to a given blockname stored with a parameter.");
        block->SetDataParm(record.parameterName, value.release());
    }
}

void AFAlgorithmManager::GetModeNames(std::vector<std::string> &names) const
{
    m_modeTable->ListNames(names);
}

void AFAlgorithmManager::SetAlgorithm(const std::string &algorithmName)
{
    if (m_updateStrategy == StrategyNotDefined)
        throw AFErrorText(NoStrategy);
    if (m_streaming)
        throw AFErrorText("ERROR: AFAlgorithmManager::SetAlgorithm() called while Streaming. ->Not Allowed");
    SetAlgorithmDirect(algorithmName);
}

void AFAlgorithmManager::SetAlgorithmDirect(const std::string &algorithmName)
{
    // The lock stays set until a new algorithm and its helper exist. If creation fails, the lock
    // stays set and no algorithm remains, so direct calls are refused until a SetAlgorithm
    // succeeds.
    m_bAlgoExchangeLock = true;
    m_blocksAux.reset();
    m_algorithm.reset();
    m_algorithm.reset(CreateAlgorithmByName(*m_algorithmNames, algorithmName));
    if (!m_algorithm)
        throw AFErrorText("ERROR: AFAlgorithmManager::SetAlgorithmDirect: No Algorithm could be set with the specific name!");
    // Only the queued strategy attaches the manager, so the strategy must be chosen before the
    // algorithm.
    if (m_updateStrategy == StrategyQueued)
        m_algorithm->AttachManager(this);
    m_blocksAux.reset(new BlocksAux(m_algorithm.get()));
    m_bAlgoExchangeLock = false;
}

void AFAlgorithmManager::GetAlgorithmNames(std::vector<std::string> &names) const
{
    m_algorithmNames->ListNames(names);
}

void AFAlgorithmManager::SetSampleRate(double rate)
{
    // Ignored during the exchange, which also covers the time before any algorithm and its helper
    // exist.
    if (m_bAlgoExchangeLock)
        return;
    if (m_streaming)
        throw AFErrorText("ERROR: AFAlgorithmManager::SetSampleRate: SetSamplerate called while streaming. Call StopStreaming() first. ");
    m_blocksAux->SetSampleRate(rate);
}

void AFAlgorithmManager::StartStreaming()
{
    if (m_updateStrategy == StrategyNotDefined)
        throw AFErrorText("ERROR: AFAlgorithmManager::StartStreaming() called without defining ParameterUpdate Strategy.");
    if (m_bAlgoExchangeLock)
        throw AFErrorText("ERROR: AFAlgorithmManager::StartStreaming() called while algorithm is exchanged");
    if (m_streaming)
        throw AFErrorText("ERROR: AFAlgorithmManager::StartStreaming() called while already streaming. call StopStreaming() first!");
    if (!m_algorithm)
        throw AFErrorText("ERROR: AFAlgorithmManager::StartStreaming() no active (sub)algorithm has been set!");
    // Commands queued during the last streaming run are applied before the reset, so the blocks
    // start with them.
    if (m_updateStrategy == StrategyQueued)
        ProcessCommandQueue();
    m_algorithm->Reset();
    // Blocks go through prepare, start, confirm and run in execution order; the streaming flags
    // are set only after all four succeed.
    const std::vector<int> &sequence = m_algorithm->executionSequence();
    m_blocksAux->Prepare(sequence);
    m_blocksAux->Start(sequence);
    m_blocksAux->Confirm(sequence);
    m_blocksAux->Run(sequence);
    m_algorithm->SetStreaming(true);
    m_streaming = true;
}

void AFAlgorithmManager::StopStreaming()
{
    if (m_bAlgoExchangeLock)
        throw AFErrorText("ERROR: AFAlgorithmManager::StopStreaming() called while algorithm is exchanged. this is VERY unlikely to happen.");
    if (!m_streaming)
        throw AFErrorText("ERROR: AFAlgorithmManager::StopStreaming() called while not streaming. call started streaming before?");
    // The flag is cleared before the blocks stop, so later changes go direct even if Stop throws.
    m_streaming = false;
    m_algorithm->SetStreaming(false);
    m_blocksAux->Stop(m_algorithm->executionSequence());
}

void AFAlgorithmManager::ProcessFrames(const float *const *inputs, float *const *outputs, int count)
{
    // Requires an algorithm to be set; no streaming check is made here.
    m_algorithm->ProcessFrames(inputs, outputs, count);
}

void AFAlgorithmManager::ProcessFrames(const double *const *inputs, double *const *outputs, int count)
{
    m_algorithm->ProcessFrames(inputs, outputs, count);
}

void AFAlgorithmManager::ProcessCommandQueue()
{
    // Commands run oldest first. A throw leaves later commands queued, and the popped parameter
    // update is still freed by its unique_ptr.
    while (!m_commandQueue->empty()) {
        ManagerCommand command = m_commandQueue->pop_front();
        if (command.kind == ManagerCommand::SetModeCommand) {
            SetModeDirect(command.text);
        } else if (command.kind == ManagerCommand::UpdateParameterCommand) {
            std::unique_ptr<ParameterUpdate> update(command.payload);
            // Ownership of the value passes to SetParameterDirect.
            SetParameterDirect(update->blockName, update->parameterName, update->value);
        } else {
            throw AFErrorText("ERROR: AFAlgorithmManager::ProcessCommandQueue(): unknown command while processing events!");
        }
    }
}
