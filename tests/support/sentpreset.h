#ifndef TESTS_SUPPORT_SENTPRESET_H
#define TESTS_SUPPORT_SENTPRESET_H

#include "config/configmanager.h"
#include "config/presetstore.h"
#include "utility/atomicfiledevice.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

// A preset sent to the unit's web server under `fileName`, taken as the
// server takes it: the manager's store takes the upload from its temporary
// file in `uploadFolder` (the board's "/home", a host path), where the
// upload takes its name once the preset is stored, and the manager loads
// what the store took.
inline PresetStore::Result sentPreset(ConfigManager &manager, const QString &uploadFolder, const QString &fileName,
                                      const QByteArray &bytes)
{
    AtomicFileDevice upload(uploadFolder + QLatin1Char('/') + fileName);
    EXPECT_TRUE(upload.open(QIODevice::WriteOnly));
    EXPECT_EQ(upload.write(bytes), bytes.size());
    return manager.loadTaken(manager.currentStore().take(fileName, upload.temporaryFileName(), &upload));
}

#endif
