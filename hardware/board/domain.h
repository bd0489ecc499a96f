#ifndef HARDWARE_BOARD_DOMAIN_H
#define HARDWARE_BOARD_DOMAIN_H

#include "datamodel/namedobject.h"

#include <QString>
#include <QStringList>

#include <vector>

class Board;
class ConfigXmlNode;
class DomainChannel;

// A named group of audio channels of one kind over one or more boards (the
// analog inputs, the AES inputs or outputs, the SDI channels, ...). It turns
// a channel number into its labels, its FPGA source or destination number
// and the indexes of its channel-status and receiver-status data, and holds
// the output routing of its output channels. The Name is the domain's key in
// presets. Domains are used from the GUI thread only.
class Domain : public NamedObject
{
public:
    explicit Domain(const std::vector<Board *> &boards);
    ~Domain() override;

    virtual QString getDisplayName() const = 0;
    virtual QString getLongChannelName(int i) const = 0;
    virtual QString getChannelName(int i) const = 0;
    virtual bool isDigital() const = 0;
    // The FPGA source of input channel i; 255 outside the domain.
    virtual int getFpgaInput(int i) const;
    // The FPGA destination of output channel i; -1 outside the domain.
    virtual int getFpgaOutput(int i) const;
    virtual int getPhaseIndex(int i) const;
    virtual int getStatusIndex(int i) const;
    // The receiver-status index of input channel i; -1 when it has none.
    virtual int getHwStatusIndex(int i) const;

    int getInputChannelCount() const;
    int getOutputChannelCount() const;
    const std::vector<Board *> &boards() const { return m_boards; }

    void initOutputChannels();
    // Output channel i, or null out of range; with a source domain the
    // channel is first fed from its input 0.
    DomainChannel *getOutputChannel(int i, Domain *sourceDomain = nullptr);
    Domain *getOutputSourceDomain(int i) const;
    int getOutputSourceIndex(int i) const;
    const std::vector<DomainChannel *> &outputChannels() const { return m_outputChannels; }
    void setInputDomainIndex(int channel, int index);

    QStringList getInputChannelNames() const;
    QStringList getOutputChannelNames() const;
    QStringList getInputChannelLongNames() const;
    QStringList getOutputChannelLongNames() const;

    void saveChannelCounts(ConfigXmlNode *node) const;
    bool isCompatible(const ConfigXmlNode *node) const;

    // A setting that holds a domain stores nothing itself: the group writes
    // the domain by Name.
    void save(ConfigXmlNode *) const {}
    void load(ConfigXmlNode *) {}

private:
    // The name of each of the first count channels.
    QStringList channelNames(int count, QString (Domain::*name)(int) const) const;
    // The inputs (outputs) board contributes to this domain.
    int inputCount(const Board *board) const;
    int outputCount(const Board *board) const;
    int inputOffset(const Board *board) const;
    int outputOffset(const Board *board) const;

    std::vector<Board *> m_boards;
    std::vector<DomainChannel *> m_outputChannels;
};

#endif
