/*
 * Declares the group, which holds its owner, its manager and its gliders by raw pointer; the
 * implicit destructor frees none of them, and the manager stays null until setManager is called.
 */
#ifndef LOUDNESSENGINE_FRAMEWORK_GLIDERGROUP_H
#define LOUDNESSENGINE_FRAMEWORK_GLIDERGROUP_H

#include <map>
#include <string>
#include <vector>

class AlgoBase;
class Glider;
class GliderManager;

// The gliders of one block, by registration order and by name.
class GliderGroup
{
public:
    explicit GliderGroup(AlgoBase *owner);

    void Register(Glider *glider);
    void Register(Glider *glider, const std::string &name);
    void Unregister(Glider *glider);
    void SetType(const std::string &gliderName, const std::string &kindName, double time, double threshold);
    void ReconfigureAll();
    std::string OwnerName() const;
    double OwnerSampleRate() const;

    AlgoBase *owner() const { return m_owner; }
    GliderManager *manager() const { return m_manager; }
    void setManager(GliderManager *manager) { m_manager = manager; }
    const std::vector<Glider *> &gliders() const { return m_gliders; }

private:
    GliderManager *m_manager = nullptr;
    std::vector<Glider *> m_gliders;
    AlgoBase *m_owner;
    // Maps each name to the first glider registered under it; an unregistered glider's name keeps
    // a null value until another glider takes it.
    std::map<std::string, Glider *> m_byName;
};

#endif
