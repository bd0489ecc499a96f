/*
 * Builds the board and domain set for whichever mainboard is fitted and maps sync references to
 * FPGA inputs. init() picks the SDI or standard set and has every domain create its output
 * channels. Only after that does it wire the SDI outputs, load the ADC corrections and send the
 * gains to the FPGA. getAesReferenceInput walks the boards in the order they were added, so that
 * order defines the reference numbering.
 */
#include "hardware/board/boardcontroller.h"

#include "hardware/board/boardtypes.h"
#include "hardware/board/cyclone.h"
#include "hardware/board/domain.h"
#include "hardware/board/domains.h"
#include "hardware/mainboard.h"

#include <cstdio>

BoardController boardControllerInstance;

namespace {

const int HighestReferenceInput = 7;

} // namespace

BoardController::BoardController()
{
    std::printf("ucorvane boardcontroller constructor \n");
}

void BoardController::init()
{
    if (isSdiMainboard())
        initSdiSet();
    else
        initStandardSet();
    // getDomain returns nullptr past the end, which ends the loop.
    for (int i = 0; Domain *domain = getDomain(i); ++i)
        domain->initOutputChannels();
    // Comes after every domain's initOutputChannels; channel i of the digital domain is tied to
    // the SDI domain and given input index i, for i from 0 to 15.
    if (isSdiMainboard()) {
        Domain *aes = getDomainByName(QStringLiteral("digital"));
        Domain *sdi = getDomainByName(QStringLiteral("sdi"));
        for (int i = 0; i < 16; ++i) {
            aes->getOutputChannel(i, sdi);
            aes->setInputDomainIndex(i, i);
        }
    }
    for (int i = 0; Board *board = getBoard(i); ++i)
        board->loadAdcCorrection();
    // Gains are sent only when the FPGA object exists.
    if (cycloneInstance)
        cycloneInstance->writeAdcGains();
}

// Each board in its slot with a domain over that single board.
void BoardController::initSdiSet()
{
    // Slots 0 to 4 in order; the monitoring and AuxIn domains are named here so that
    // getDomainByName and saved routing find them by those names.
    Board *sdiIn = new Kv5Sdi3gInBoard(0);
    Board *aesOut = new Kv5SdiDigitalOutBoard(1);
    Board *analogOut = new Kv5SdiAnalogOutBoard(2);
    Board *monitoring = new MonitoringBoard(3);
    Board *auxIn = new AuxInBoard(4);
    addBoard(sdiIn);
    addDomain(new SdiDomain({sdiIn}));
    addBoard(aesOut);
    addDomain(new DigitalDomain({aesOut}));
    addBoard(analogOut);
    addDomain(new AnalogDomain({analogOut}));
    addBoard(monitoring);
    Domain *monitoringDomain = new MonitoringDomain({monitoring});
    monitoringDomain->setName(QStringLiteral("monitoring"));
    addDomain(monitoringDomain);
    addBoard(auxIn);
    Domain *auxInDomain = new AuxInDomain({auxIn});
    auxInDomain->setName(QStringLiteral("AuxIn"));
    addDomain(auxInDomain);
}

void BoardController::initStandardSet()
{
    Board *analog = new AnalogIn2Board(0);
    Board *spdif = new DigitalSpdifBoard(0);
    Board *aes = new DigitalAes6Board(0);
    // All boards sit in slot 0, and NoBoard comes first with no domain, so each board index is one
    // ahead of its domain's index.
    addBoard(new NoBoard(0));
    addBoard(analog);
    addDomain(new AnalogDomain({analog}));
    addBoard(spdif);
    addDomain(new DigitalSpdifDomain({spdif}));
    addBoard(aes);
    addDomain(new DigitalDomain({aes}));
}

int BoardController::getAesReferenceInput(int reference)
{
    // r counts down through each board's reference count until it falls within one board. Standard
    // set: reference 4 passes NoBoard (0) and the analog and S/PDIF boards (1 each), leaving r = 2
    // on the AES board, whose index(0) is 3, so the input is 5; reference 5 runs past the last
    // board and gives the internal reference.
    int r = reference;
    for (int i = 0; const Board *board = getBoard(i); ++i) {
        const int n = board->getAesReferenceCount();
        if (r < n) {
            const int input = r + board->getAesReferenceIndex(0);
            // An input outside 0 to 7, for example from a negative reference, ends the search and
            // gives the internal reference.
            if (input >= 0 && input <= HighestReferenceInput)
                return input;
            break;
        }
        r -= n;
    }
    std::printf("invalid AES reference, setting to internal\n");
    return InternalReference;
}
