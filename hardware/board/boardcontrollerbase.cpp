/*
 * Holds the boards and domains as pointer lists it owns and answers queries over them: lookup by
 * index or name, the summed sync-reference count, the shared gain pin, and saving and loading
 * output routing as XML. Deletion is deferred: clear() moves the current lists aside and deletes
 * them only on the next clear(). Pointers handed out just before a clear therefore stay valid for
 * one more cycle.
 */
#include "hardware/board/boardcontrollerbase.h"

#include "datamodel/configxmlnode.h"
#include "hardware/board/board.h"
#include "hardware/board/boardtypes.h"
#include "hardware/board/domain.h"
#include "hardware/board/domainchannel.h"
#include "hardware/gpio.h"

#include <algorithm>

BoardControllerBase::BoardControllerBase() = default;

BoardControllerBase::~BoardControllerBase()
{
    // Two calls are needed: the first deletes what was retired earlier and retires the current
    // lists, the second deletes those.
    clear();
    clear();
}

void BoardControllerBase::init() {}

void BoardControllerBase::clear()
{
    for (Domain *domain : m_retiredDomains)
        delete domain;
    for (Board *board : m_retiredBoards)
        delete board;
    // The moved-from vectors are cleared explicitly because a moved-from std::vector is only
    // guaranteed valid, not empty.
    m_retiredDomains = std::move(m_domains);
    m_retiredBoards = std::move(m_boards);
    m_domains.clear();
    m_boards.clear();
}

int BoardControllerBase::getAesReferenceInput(int)
{
    return InternalReference;
}

void BoardControllerBase::addBoard(Board *board)
{
    if (board)
        m_boards.push_back(board);
}

void BoardControllerBase::addDomain(Domain *domain)
{
    if (domain)
        m_domains.push_back(domain);
}

Board *BoardControllerBase::getBoard(int index) const
{
    // An out-of-range index gives nullptr, which callers use to end their for loops.
    if (index < 0 || index >= int(m_boards.size()))
        return nullptr;
    return m_boards[index];
}

void BoardControllerBase::updateBoards()
{
    for (Board *board : m_boards)
        board->update();
}

int BoardControllerBase::getAesReferenceCount() const
{
    int count = 0;
    for (const Board *board : m_boards) {
        // SdiBoard boards are left out of the total even though their row gives one reference.
        if (!dynamic_cast<const SdiBoard *>(board))
            count += board->getAesReferenceCount();
    }
    return count;
}

// The boards share one gain pin.
void BoardControllerBase::setAnalogInputGain(bool on)
{
    for (const Board *board : m_boards) {
        // setGainGpio runs once per board with analog inputs, always with the same value; with no
        // such board the pin is left unchanged.
        if (board->getAnalogInputCount() != 0)
            setGainGpio(on);
    }
}

Domain *BoardControllerBase::getDomainByName(const QString &name) const
{
    for (Domain *domain : m_domains) {
        // The first domain with that name wins.
        if (domain->name.value == name)
            return domain;
    }
    return nullptr;
}

Domain *BoardControllerBase::getDomain(int index) const
{
    if (index < 0 || index >= int(m_domains.size()))
        return nullptr;
    return m_domains[index];
}

void BoardControllerBase::saveOutputRouting(ConfigXmlNode *parent) const
{
    // Writes one child per domain, named after it, holding one DomainChannel entry per output
    // channel in channel order; loadOutputRouting matches entries by that order.
    ConfigXmlNode *routing = parent->addChild(QStringLiteral("OutputRouting"));
    for (const Domain *domain : m_domains) {
        ConfigXmlNode *element = routing->addChild(domain->name.value);
        for (const DomainChannel *channel : domain->outputChannels()) {
            ConfigXmlNode *entry = element->addChild(QStringLiteral("DomainChannel"));
            entry->addValue(QStringLiteral("Name"), channel->sourceDomain->name.value);
            entry->addInt(QStringLiteral("Index"), channel->sourceIndex);
        }
    }
}

// Entries are taken by position; a Name that matches no domain keeps the
// channel's source.
void BoardControllerBase::loadOutputRouting(const ConfigXmlNode *node)
{
    const ConfigXmlNode *routing = node->findChild(QStringLiteral("OutputRouting"));
    if (!routing)
        return;
    for (Domain *domain : m_domains) {
        const ConfigXmlNode *element = routing->findChild(domain->name.value);
        if (!element)
            continue;
        const std::vector<DomainChannel *> &channels = domain->outputChannels();
        // Surplus entries or surplus channels are ignored, and a missing Index reads as 0.
        const size_t count = std::min(channels.size(), element->children.size());
        for (size_t i = 0; i < count; ++i) {
            const ConfigXmlNode *entry = element->children[i];
            Domain *source = getDomainByName(entry->getString(QStringLiteral("Name"), QString()));
            if (!source)
                continue;
            channels[i]->sourceDomain = source;
            channels[i]->sourceIndex = entry->getInt(QStringLiteral("Index"), 0);
        }
    }
}
