/*
 * Runs the lifecycle passes over an algorithm's blocks, walking a given sequence of block ids in
 * order. Prepare advances every block not yet Prepared. Start first requires all listed blocks to
 * be Prepared and then marks them Started. Confirm, Run and Stop each act only on blocks in the
 * preceding state and advance them one step. An error throws mid-pass and leaves earlier blocks
 * advanced, and an unknown id throws through blockAt. SetSampleRate instead spreads one rate over
 * every block, scaled by each block's execution rate.
 */
#include "loudnessengine/framework/blocksaux.h"

#include "loudnessengine/framework/afblockadminbase.h"
#include "loudnessengine/framework/aferrortext.h"
#include "loudnessengine/framework/algobase.h"
#include "loudnessengine/framework/formaterrortext.h"

BlocksAux::BlocksAux(AFBlockAdminBase *algorithm)
    : m_algorithm(algorithm)
{
}

AlgoBase *BlocksAux::blockAt(int id) const
{
    AlgoBase *block = m_algorithm->blockAt(id);
    if (!block)
        throw AFErrorText("The execution-sequence names a block that does not exist.");
    return block;
}

void BlocksAux::SetSampleRate(double rate)
{
    // Zero and negative rates are refused before any block changes.
    if (rate <= 0)
        throw AFErrorText("Invalid sample-rate.");
    for (AlgoBase *block : m_algorithm->GetBlockList())
        block->SetSampleRate(rate * block->GetExecutionRate());
}

void BlocksAux::Prepare(const std::vector<int> &sequence)
{
    if (sequence.empty())
        throw AFErrorText("A non-empty execution-sequence must first be set.");
    for (int id : sequence) {
        AlgoBase *block = blockAt(id);
        // Already-prepared blocks are skipped, so repeating the pass prepares only the blocks
        // added since.
        if (block->GetState() == Prepared)
            continue;
        if (!block->IsInfrastructureReady())
            throw FormatErrorText("Block %s's infrastructure is not ready (did you set the samplerate?)",
                                  block->GetName().c_str());
        block->Prepare();
        block->SetState(Prepared);
    }
}

void BlocksAux::Start(const std::vector<int> &sequence)
{
    for (int id : sequence) {
        if (blockAt(id)->GetState() != Prepared)
            throw AFErrorText("One or more blocks are not ready to run (did you use the Prepare command?)");
    }
    for (int id : sequence) {
        AlgoBase *block = blockAt(id);
        if (block->GetState() != Prepared)
            continue;
        // A sample rate that is still pending means its callback has not run, so the block cannot
        // start.
        if (block->IsDataParmPending("$SampleRate"))
            throw FormatErrorText("The samplerate-callback of block %s has not yet executed; local fs = %.0f Hz",
                                  block->GetName().c_str(), block->GetSampleRate());
        block->SetState(Started);
    }
}

void BlocksAux::Confirm(const std::vector<int> &sequence)
{
    for (int id : sequence) {
        AlgoBase *block = blockAt(id);
        if (block->GetState() != Started)
            continue;
        // A non-null reason stops the pass, and that reason goes into the message.
        if (const char *reason = block->GetNotReadyReason())
            throw FormatErrorText("Block %s is not ready because: %s", block->GetName().c_str(), reason);
        block->SetState(Confirmed);
    }
}

void BlocksAux::Run(const std::vector<int> &sequence)
{
    for (int id : sequence) {
        AlgoBase *block = blockAt(id);
        if (block->GetState() != Confirmed)
            continue;
        // The frame counter is zeroed before the block's own Reset runs.
        block->ResetFrameCounter();
        block->Reset();
        block->SetState(Running);
    }
}

void BlocksAux::Stop(const std::vector<int> &sequence)
{
    for (int id : sequence) {
        AlgoBase *block = blockAt(id);
        if (block->GetState() != Running)
            continue;
        block->Stop();
        block->SetState(Stopped);
    }
}
