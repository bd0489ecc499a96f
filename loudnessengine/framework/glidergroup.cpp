/*
 * Holds the gliders of one owning block in two forms: a list in registration order, which
 * ReconfigureAll walks, and a name map, which SetType uses to find a glider. Register and
 * Unregister keep both forms and each glider's group pointer in step.
 */
#include "loudnessengine/framework/glidergroup.h"

#include "loudnessengine/framework/aferrortext.h"
#include "loudnessengine/framework/algobase.h"
#include "loudnessengine/framework/glider.h"

#include <algorithm>

GliderGroup::GliderGroup(AlgoBase *owner)
    : m_owner(owner)
{
}

void GliderGroup::Register(Glider *glider)
{
    glider->group = this;
    m_gliders.push_back(glider);
    // operator[] creates a null slot for a new name, and only an empty slot is filled, so the
    // first glider registered under a name keeps that name.
    Glider *&entry = m_byName[glider->name];
    if (!entry)
        entry = glider;
}

void GliderGroup::Register(Glider *glider, const std::string &name)
{
    glider->SetName(name);
    Register(glider);
}

void GliderGroup::Unregister(Glider *glider)
{
    m_gliders.erase(std::remove(m_gliders.begin(), m_gliders.end(), glider), m_gliders.end());
    auto it = m_byName.find(glider->name);
    if (it != m_byName.end() && it->second == glider)
        it->second = nullptr;
    glider->group = nullptr;
}

void GliderGroup::SetType(const std::string &gliderName, const std::string &kindName, double time, double threshold)
{
    // operator[] leaves a null entry for an unknown name, and the check below then rejects it.
    Glider *glider = m_byName[gliderName];
    // A name without a registered glider has nothing to configure.
    if (!glider)
        throw AFErrorText("The specified glider does not exist.");
    glider->SetTypeByName(kindName, time, threshold);
}

void GliderGroup::ReconfigureAll()
{
    for (Glider *glider : m_gliders)
        glider->Reconfigure();
}

std::string GliderGroup::OwnerName() const
{
    return m_owner ? m_owner->GetName() : std::string();
}

double GliderGroup::OwnerSampleRate() const
{
    return m_owner ? m_owner->GetSampleRate() : -1.0;
}
