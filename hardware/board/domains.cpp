/*
 * Supplies each domain kind's labels, its digital flag and, where it departs from the board walk
 * in Domain, its own FPGA or status numbering. The analog, digital, SPDIF and SDI kinds set their
 * preset name in the constructor; the monitoring and aux-in kinds set none here.
 */
#include "hardware/board/domains.h"

#include "hardware/board/cyclonestatus.h"
#include "hardware/mainboard.h"

#include <QCoreApplication>

namespace {

const int AesFirstDestination = 16;
const int SdiFirstReceiver = 16;
const int SdiChannelsPerGroup = 4;
const int SdiPhaseSplit = 15;
const int MonitoringLeftSource = 74;
const int MonitoringRightSource = 90;

// "1a", "1b", "2a", ...: a pair number and the subframe.
QString pairChannelName(int i)
{
    // E.g. i = 3 gives "2b".
    return QString::number(i / 2 + 1) + (i % 2 == 0 ? QLatin1Char('a') : QLatin1Char('b'));
}

// Roman numerals for the SDI groups 1 to 10, decimal above.
QString groupNumeral(int group)
{
    static const char *const numerals[] = {"I", "II", "III", "IV", "V",
                                           "VI", "VII", "VIII", "IX", "X"};
    const int count = int(sizeof(numerals) / sizeof(numerals[0]));
    // Groups outside 1 to 10 get their decimal number, e.g. 11 gives "11".
    if (group >= 1 && group <= count)
        return QString::fromLatin1(numerals[group - 1]);
    return QString::number(group);
}

} // namespace

AnalogDomain::AnalogDomain(const std::vector<Board *> &boards) : Domain(boards)
{
    setName(QStringLiteral("analog"));
}

QString AnalogDomain::getDisplayName() const
{
    return QStringLiteral("Analog");
}

QString AnalogDomain::getLongChannelName(int i) const
{
    return QStringLiteral("Analog ") + getChannelName(i);
}

QString AnalogDomain::getChannelName(int i) const
{
    return QString::number(i + 1);
}

bool AnalogDomain::isDigital() const
{
    return false;
}

DigitalDomain::DigitalDomain(const std::vector<Board *> &boards) : Domain(boards)
{
    setName(QStringLiteral("digital"));
}

QString DigitalDomain::getDisplayName() const
{
    // Only this display name goes through translation.
    return QCoreApplication::translate("DigitalDomain", "AES");
}

QString DigitalDomain::getLongChannelName(int i) const
{
    return QStringLiteral("AES ") + getChannelName(i);
}

QString DigitalDomain::getChannelName(int i) const
{
    return pairChannelName(i);
}

bool DigitalDomain::isDigital() const
{
    return true;
}

int DigitalDomain::getFpgaOutput(int i) const
{
    // The board walk is skipped here, so no index counts as out of range and -1 is never returned.
    if (isSdiMainboard())
        return i + AesFirstDestination;
    return Domain::getFpgaOutput(i);
}

DigitalSpdifDomain::DigitalSpdifDomain(const std::vector<Board *> &boards) : Domain(boards)
{
    setName(QStringLiteral("digital SPDIF"));
}

QString DigitalSpdifDomain::getDisplayName() const
{
    return QStringLiteral("Digital SPDIF");
}

QString DigitalSpdifDomain::getLongChannelName(int i) const
{
    return QStringLiteral("SPDIF ") + getChannelName(i);
}

QString DigitalSpdifDomain::getChannelName(int i) const
{
    return pairChannelName(i);
}

bool DigitalSpdifDomain::isDigital() const
{
    return true;
}

SdiDomain::SdiDomain(const std::vector<Board *> &boards) : Domain(boards)
{
    setName(QStringLiteral("sdi"));
}

QString SdiDomain::getDisplayName() const
{
    return QStringLiteral("SDI");
}

QString SdiDomain::getLongChannelName(int i) const
{
    return QStringLiteral("SDI ") + getChannelName(i);
}

QString SdiDomain::getChannelName(int i) const
{
    // Four channels per group: i = 5 is group 2, channel 2, "II-2".
    return groupNumeral(i / SdiChannelsPerGroup + 1) + QLatin1Char('-')
           + QString::number(i % SdiChannelsPerGroup + 1);
}

bool SdiDomain::isDigital() const
{
    return true;
}

int SdiDomain::getPhaseIndex(int i) const
{
    // Channels 0 to 15 share phase index 8, all later ones 9.
    return i <= SdiPhaseSplit ? 8 : 9;
}

int SdiDomain::getStatusIndex(int i) const
{
    // SDI channels come after the first 16 receiver indexes: channel 0's block starts at (0 + 16)
    // × 32 = 512.
    return (i + SdiFirstReceiver) * CycloneStatus::StatusBlockSize;
}

int SdiDomain::getHwStatusIndex(int i) const
{
    // Unlike Domain's version this ignores the mainboard kind and the boards.
    return i + SdiFirstReceiver;
}

MonitoringDomain::MonitoringDomain(const std::vector<Board *> &boards) : Domain(boards) {}

QString MonitoringDomain::getDisplayName() const
{
    return QStringLiteral("Monitoring");
}

QString MonitoringDomain::getLongChannelName(int i) const
{
    // Any index other than 0 is R.
    return i == 0 ? QStringLiteral("L") : QStringLiteral("R");
}

QString MonitoringDomain::getChannelName(int i) const
{
    return getLongChannelName(i);
}

bool MonitoringDomain::isDigital() const
{
    return true;
}

int MonitoringDomain::getFpgaInput(int i) const
{
    // Likewise any i other than 0 gives the right source 90.
    return i == 0 ? MonitoringLeftSource : MonitoringRightSource;
}

AuxInDomain::AuxInDomain(const std::vector<Board *> &boards) : Domain(boards) {}

QString AuxInDomain::getDisplayName() const
{
    return QStringLiteral("Aux In");
}

QString AuxInDomain::getLongChannelName(int) const
{
    return QStringLiteral("Aux In");
}

QString AuxInDomain::getChannelName(int) const
{
    return QStringLiteral("Aux In");
}

bool AuxInDomain::isDigital() const
{
    return false;
}

int AuxInDomain::getFpgaInput(int) const
{
    // Every aux-in channel reads FPGA source 0, whatever the boards.
    return 0;
}
