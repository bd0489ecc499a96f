#ifndef HARDWARE_BOARD_DOMAINS_H
#define HARDWARE_BOARD_DOMAINS_H

#include "hardware/board/domain.h"

// The domain kinds: each gives its labels and whether it is digital, and a
// few place their channels in the FPGA numbering themselves. Like Qt's event
// classes, these small classes share one header.

class AnalogDomain : public Domain
{
public:
    explicit AnalogDomain(const std::vector<Board *> &boards);

    QString getDisplayName() const override;
    QString getLongChannelName(int i) const override;
    QString getChannelName(int i) const override;
    bool isDigital() const override;
};

class DigitalDomain : public Domain
{
public:
    explicit DigitalDomain(const std::vector<Board *> &boards);

    QString getDisplayName() const override;
    QString getLongChannelName(int i) const override;
    QString getChannelName(int i) const override;
    bool isDigital() const override;
    // On the SDI mainboard AES output i is FPGA destination 16 + i.
    int getFpgaOutput(int i) const override;
};

class DigitalSpdifDomain : public Domain
{
public:
    explicit DigitalSpdifDomain(const std::vector<Board *> &boards);

    QString getDisplayName() const override;
    QString getLongChannelName(int i) const override;
    QString getChannelName(int i) const override;
    bool isDigital() const override;
};

class SdiDomain : public Domain
{
public:
    explicit SdiDomain(const std::vector<Board *> &boards);

    QString getDisplayName() const override;
    QString getLongChannelName(int i) const override;
    QString getChannelName(int i) const override;
    bool isDigital() const override;
    int getPhaseIndex(int i) const override;
    int getStatusIndex(int i) const override;
    int getHwStatusIndex(int i) const override;
};

class MonitoringDomain : public Domain
{
public:
    explicit MonitoringDomain(const std::vector<Board *> &boards);

    QString getDisplayName() const override;
    QString getLongChannelName(int i) const override;
    QString getChannelName(int i) const override;
    bool isDigital() const override;
    // The monitoring signal comes from processor outputs 74 (L) and 90 (R).
    int getFpgaInput(int i) const override;
};

class AuxInDomain : public Domain
{
public:
    explicit AuxInDomain(const std::vector<Board *> &boards);

    QString getDisplayName() const override;
    QString getLongChannelName(int i) const override;
    QString getChannelName(int i) const override;
    bool isDigital() const override;
    int getFpgaInput(int i) const override;
};

#endif
