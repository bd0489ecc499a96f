/*
 * Declares the registry of transmitter-parameters; recipients are held by raw block pointer and
 * id, so the registry never deletes a block.
 */
#ifndef LOUDNESSENGINE_FRAMEWORK_TRANSMITTERPARMS_H
#define LOUDNESSENGINE_FRAMEWORK_TRANSMITTERPARMS_H

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class AFData;
class AlgoBase;

// A block's registry of transmitter-parameters: named values it announces to
// data-parameters of other blocks and, when flagged, to a client.
class TransmitterParms
{
public:
    // Receives the sender id, the transmitter name and the value when the name's notify flag is
    // non-zero.
    typedef std::function<void(int senderId, const std::string &name, const AFData &value)> ClientCallback;
    // Pairs of texts: ListRecipients fills them with block name and parameter name, and
    // ListTransmittersTo with label and transmitter name.
    typedef std::vector<std::pair<std::string, std::string>> TextPairs;

    struct Recipient
    {
        AlgoBase *block;
        // The block's id when the recipient was added; RemoveRecipient finds entries by it.
        int blockId;
        std::string parameterName;
    };

    explicit TransmitterParms(int registryContext = 0);

    void Register(const std::string &name);
    void Unregister(const std::string &name);
    void AddRecipient(AlgoBase *block, const std::string &name, const std::string &parameterName);
    void RemoveRecipient(int blockId, const std::string &name, const std::string &parameterName);
    void SetNotifyClient(const std::string &name, int flag);
    int GetNotifyClient(const std::string &name) const;
    bool IsRegistered(const std::string &name) const;
    // Never throws a text: a failure ends the transmission with a line on
    // standard error.
    void TransmitParm(const std::string &name, const AFData &value, int senderId);
    void ListRecipients(const std::string &name, TextPairs &out) const;
    void ListTransmittersTo(TextPairs &out, int blockId, const std::string &parameterName,
                            const std::string &label) const;
    void ListNames(std::vector<std::string> &names) const;

    void setClientCallback(ClientCallback callback) { m_clientCallback = std::move(callback); }

private:
    const std::vector<Recipient> &recipientsOf(const std::string &name) const;

    ClientCallback m_clientCallback;
    std::map<std::string, std::vector<Recipient>> m_recipientLists;
    // Holds a flag for each name in m_recipientLists; Register and Unregister add and erase
    // entries in both maps together.
    std::map<std::string, int> m_notifyClient;
};

#endif
