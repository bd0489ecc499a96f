#ifndef TESTS_APPLICATION_TREEFILE_H
#define TESTS_APPLICATION_TREEFILE_H

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>

// Files of the source tree that the tests make with the program's own
// writers (the device folder's presets and pictures, the example presets):
// compared with the file in the tree, or, with
// INSTRUMENTS_WRITE_DEVICE_FILES=1, written there instead.
inline bool writingTreeFiles()
{
    const char *value = std::getenv("INSTRUMENTS_WRITE_DEVICE_FILES");
    return value && QByteArray(value) == "1";
}

inline void compareOrWriteTreeFile(const QString &path, const QByteArray &bytes)
{
    if (writingTreeFiles()) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
        return;
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(file.readAll(), bytes) << path.toStdString();
}

#endif
