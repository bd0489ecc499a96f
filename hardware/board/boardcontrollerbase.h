#ifndef HARDWARE_BOARD_BOARDCONTROLLERBASE_H
#define HARDWARE_BOARD_BOARDCONTROLLERBASE_H

#include <QString>

#include <vector>

class Board;
class ConfigXmlNode;
class Domain;

// Owns the boards of the device and the input domains built over them. The
// lists are filled once by init() at start-up and do not change after it, so
// the GUI thread reads them without a lock while the hardware update thread
// steps the boards.
class BoardControllerBase
{
public:
    BoardControllerBase();
    virtual ~BoardControllerBase();

    virtual void init();
    // Retires the current boards and domains, deleting those retired by the
    // call before: objects still pointed to stay valid until the next clear.
    virtual void clear();
    // The FPGA input of the internal sync reference.
    static constexpr int InternalReference = 9;

    // The FPGA input of a sync reference; the internal one in the base.
    virtual int getAesReferenceInput(int reference);

    Board *getBoard(int index) const;
    int getBoardCount() const { return int(m_boards.size()); }
    void updateBoards();
    int getAesReferenceCount() const;
    void setAnalogInputGain(bool on);

    Domain *getDomainByName(const QString &name) const;
    Domain *getDomain(int index) const;
    int getDomainCount() const { return int(m_domains.size()); }
    void saveOutputRouting(ConfigXmlNode *parent) const;
    void loadOutputRouting(const ConfigXmlNode *node);

    // Appends a board (domain) and takes ownership; null is not added.
    void addBoard(Board *board);
    void addDomain(Domain *domain);

private:
    BoardControllerBase(const BoardControllerBase &) = delete;
    BoardControllerBase &operator=(const BoardControllerBase &) = delete;

    std::vector<Board *> m_boards;
    std::vector<Domain *> m_domains;
    std::vector<Board *> m_retiredBoards;
    std::vector<Domain *> m_retiredDomains;
};

#endif
