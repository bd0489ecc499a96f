#ifndef TESTS_APPLICATION_INSTRUMENTVIEW_SHIPPEDSCALES_H
#define TESTS_APPLICATION_INSTRUMENTVIEW_SHIPPEDSCALES_H

#include "config/meterscalemanager.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The device's scale files, read as start-up reads them (in place of what
// the registry held): the views draw the marks and labels the meter shows.
inline void loadShippedScales()
{
    QTemporaryDir app;
    QDir(app.path()).mkpath("bin");
    QDir(app.path()).mkpath("scale");
    const QDir shipped(QStringLiteral(TEST_SOURCE_DIR "/device/app/scale"));
    for (const QString &name : shipped.entryList({"*.ska"}, QDir::Files))
        QFile::copy(shipped.filePath(name), QDir(app.filePath("scale")).filePath(name));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(app.filePath("bin"));
    testing::internal::CaptureStdout();
    meterScaleManagerInstance.loadScales();
    testing::internal::GetCapturedStdout();
    QDir::setCurrent(previous);
}

#endif
