#ifndef TESTS_INSTRUMENTVIEW_STANDARDBOARDHOST_H
#define TESTS_INSTRUMENTVIEW_STANDARDBOARDHOST_H

#include "config/boardglobalconfighost.h"

#include <QStringList>

// The device settings' host of a standard mainboard (a standard frame rate
// of 57.74 Hz), installed while it lives.
class StandardBoardHost : public BoardGlobalConfigHost
{
public:
    StandardBoardHost() { install(this); }
    ~StandardBoardHost() override { install(nullptr); }
    QString firmwareVersion() const override { return QString(); }
    QString chipId() const override { return QString(); }
    QString macAddress() const override { return QString(); }
    QStringList presetNames() const override { return QStringList(); }
    bool isStandardMainboard() const override { return true; }
};

#endif
