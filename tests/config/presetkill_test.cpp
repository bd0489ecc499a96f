#include "presetbench.h"

#include "support/endwithparent.h"

#include <QFile>

#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

class PresetKill : public PresetBench
{
};

// A child process saves a large preset over and over, in two versions by
// turns, and is killed at a random moment; every time the file on the disk
// is one of the versions, whole.
TEST_F(PresetKill, KilledSaveLeavesTheOldOrTheNewFileWhole)
{
    manager->load(QStringLiteral("DEFAULT"));
    QStringList labels;
    for (int i = 0; i < 32; ++i)
        labels << QStringLiteral("group %1").arg(i);
    fillGroups(*manager, labels);
    for (int i = 0; i < 32; ++i) {
        for (int k = 0; k < 40; ++k) {
            RecordInstrument &instrument = group(*manager, i)->addInstrument(QStringLiteral("ProgramMeterInstrument"));
            for (int a = 0; a < 4; ++a)
                instrument.addAction(QStringLiteral("Action %1").arg(a), QStringLiteral("Key %1").arg(a));
        }
    }
    RecordGroup *first = group(*manager, 0);
    first->m_label = QStringLiteral("A");
    const QByteArray versionA = manager->presetText();
    first->m_label = QStringLiteral("B");
    const QByteArray versionB = manager->presetText();
    ASSERT_GT(versionA.size(), 500000);
    manager->save(QStringLiteral("BIG"));
    ASSERT_EQ(readPreset(QStringLiteral("BIG.XML")), versionB);

    std::random_device seed;
    std::mt19937 random(seed());
    // A save takes some tens of milliseconds here: the kills fall into
    // the first few saves, at any point of them.
    std::uniform_int_distribution<int> delayUs(20000, 600000);
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int delay = delayUs(random);
        SCOPED_TRACE(delay);
        const pid_t parent = getpid();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The saves go on until killed: by the test, or with it.
            endWithParent(parent);
            for (int n = 0;; ++n) {
                first->m_label = n % 2 ? QStringLiteral("B") : QStringLiteral("A");
                manager->save();
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        const QByteArray onDisk = readPreset(QStringLiteral("BIG.XML"));
        EXPECT_TRUE(onDisk == versionA || onDisk == versionB) << "size " << onDisk.size();
        EXPECT_EQ(manager->getPresetNames(false, -1), QStringList{"BIG"});
    }
}
