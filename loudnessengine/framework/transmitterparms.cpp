/*
 * Keeps, for each transmitter-parameter name, a list of recipient blocks and parameter names, plus
 * a flag for notifying a client. Register and Unregister manage the names, and AddRecipient and
 * RemoveRecipient manage the connections. TransmitParm hands each recipient its own copy of the
 * value through SetDataParm and, when the name is flagged, calls the client callback. The listing
 * methods append to containers the caller supplies, without clearing them.
 */
#include "loudnessengine/framework/transmitterparms.h"

#include "loudnessengine/framework/afdata.h"
#include "loudnessengine/framework/aferrortext.h"
#include "loudnessengine/framework/algobase.h"

#include <cstdio>

namespace {

const char *const NotRegistered = "No transmitter-parameter of this name has been registered.";

} // namespace

// The argument is ignored.
TransmitterParms::TransmitterParms(int)
{
}

void TransmitterParms::Register(const std::string &name)
{
    if (m_recipientLists.count(name))
        throw AFErrorText("A transmitter-parameter of this name has already been registered.");
    // operator[] creates the empty recipient list; the notify flag starts at 0.
    m_recipientLists[name];
    m_notifyClient[name] = 0;
}

void TransmitterParms::Unregister(const std::string &name)
{
    auto it = m_recipientLists.find(name);
    if (it == m_recipientLists.end())
        throw AFErrorText("A transmitter-parameter of this name has not been registered.");
    if (!it->second.empty())
        throw AFErrorText("A transmit-parameter may not be unregistered, while connections exist.");
    m_recipientLists.erase(it);
    m_notifyClient.erase(name);
}

const std::vector<TransmitterParms::Recipient> &TransmitterParms::recipientsOf(const std::string &name) const
{
    auto it = m_recipientLists.find(name);
    if (it == m_recipientLists.end())
        throw AFErrorText(NotRegistered);
    return it->second;
}

void TransmitterParms::AddRecipient(AlgoBase *block, const std::string &name, const std::string &parameterName)
{
    auto it = m_recipientLists.find(name);
    if (it == m_recipientLists.end())
        throw AFErrorText(NotRegistered);
    // There is no duplicate check, so a block and parameter added twice receive every value twice.
    // The block's id is taken now, and RemoveRecipient matches on it.
    it->second.push_back({ block, block->GetId(), parameterName });
}

void TransmitterParms::RemoveRecipient(int blockId, const std::string &name, const std::string &parameterName)
{
    auto it = m_recipientLists.find(name);
    if (it == m_recipientLists.end())
        throw AFErrorText(NotRegistered);
    std::vector<Recipient> &list = it->second;
    // Only the first matching entry is removed; the loop returns right after erase, which
    // invalidates r.
    for (auto r = list.begin(); r != list.end(); ++r) {
        if (r->blockId == blockId && r->parameterName == parameterName) {
            list.erase(r);
            return;
        }
    }
    throw AFErrorText("Recipient block was not found on transmitter-parameter list.");
}

void TransmitterParms::SetNotifyClient(const std::string &name, int flag)
{
    // Called only so that an unregistered name throws NotRegistered.
    recipientsOf(name);
    m_notifyClient[name] = flag;
}

int TransmitterParms::GetNotifyClient(const std::string &name) const
{
    recipientsOf(name);
    return m_notifyClient.at(name);
}

bool TransmitterParms::IsRegistered(const std::string &name) const
{
    return m_recipientLists.count(name) != 0;
}

void TransmitterParms::TransmitParm(const std::string &name, const AFData &value, int senderId)
{
    try {
        // A copy of the list, so a SetDataParm that adds or removes recipients does not disturb
        // this loop.
        const std::vector<Recipient> recipients = recipientsOf(name);
        for (const Recipient &r : recipients)
            r.block->SetDataParm(r.parameterName, new AFData(value));
        // The name is known here because recipientsOf did not throw, so operator[] adds no entry.
        if (m_notifyClient[name] != 0 && m_clientCallback)
            m_clientCallback(senderId, name, value);
    } catch (const AFErrorText &error) {
        std::fprintf(stderr, "ERROR in TransmitterParms::TransmitParm (parmName=%s) : %s\n", name.c_str(),
                     error.text());
    }
}

void TransmitterParms::ListRecipients(const std::string &name, TextPairs &out) const
{
    for (const Recipient &r : recipientsOf(name)) {
        // Entries with a null block are left out.
        if (r.block)
            out.emplace_back(r.block->GetName(), r.parameterName);
    }
}

void TransmitterParms::ListTransmittersTo(TextPairs &out, int blockId, const std::string &parameterName,
                                          const std::string &label) const
{
    for (const auto &entry : m_recipientLists) {
        for (const Recipient &r : entry.second) {
            // A transmitter with two matching entries yields two pairs.
            if (r.block && r.blockId == blockId && r.parameterName == parameterName)
                out.emplace_back(label, entry.first);
        }
    }
}

void TransmitterParms::ListNames(std::vector<std::string> &names) const
{
    for (const auto &entry : m_recipientLists)
        names.push_back(entry.first);
}
