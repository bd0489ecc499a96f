/*
 * Builds an algorithm with streaming off, which leaves gliding disabled, and records its manager,
 * using the manager's update strategy to set queue draining.
 */
#include "loudnessengine/framework/algorithmbase.h"

#include "loudnessengine/framework/afalgorithmmanager.h"

AlgorithmBase::AlgorithmBase()
{
    SetStreaming(false);
}

AlgorithmBase::~AlgorithmBase() = default;

void AlgorithmBase::AttachManager(AFAlgorithmManager *manager)
{
    m_manager = manager;
    // Strategy 1 turns draining on; a null manager leaves m_drainQueue unchanged.
    if (manager)
        m_drainQueue = manager->updateStrategy() == 1;
}

void AlgorithmBase::SetStreaming(bool on)
{
    // Gliders run only while streaming and only when m_glideWhileStreaming is set; the
    // constructor's call with false starts them disabled.
    m_gliderManager.enabled = on ? m_glideWhileStreaming : false;
}
