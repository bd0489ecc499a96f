#include "datamodel/configxml.h"
#include "datamodel/configxmlnode.h"
#include "tools/presetconv/presetconverter.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>
#include <unistd.h>

namespace {

const int failed = -1;

int fail(const QByteArray &message)
{
    std::fprintf(stderr, "%s\n", message.constData());
    return failed;
}

// The whole target is written to a temporary file beside it and renamed over
// the old one only when complete.
bool writeTarget(const QString &path, const ConfigXmlNode *root)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    // An uncommitted save file is removed and the old target stays.
    if (!writeConfigXml(&file, root) || !file.flush() || fsync(file.handle()) != 0)
        return false;
    return file.commit();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4)
        return fail("Anzahl der Argumente stimmt nicht! Erwartet: 3 (devicer, kv5, rea_only)");

    const QString targetPath = QFile::decodeName(argv[1]);
    QFile target(targetPath);
    QFile model(QFile::decodeName(argv[2]));
    QFile keyList(QFile::decodeName(argv[3]));
    for (QFile *file : {&target, &model, &keyList}) {
        if (!file->open(QIODevice::ReadOnly | QIODevice::Text))
            return fail("Dateien konnten nicht gefunden werden. Bitte Pfadangaben uerberpruefen!");
    }

    ConfigXmlNode *targetTree = parseConfigXml(&target);
    ConfigXmlNode *modelTree = parseConfigXml(&model);
    PresetConverter converter(targetTree, modelTree);
    if (!targetTree)
        return fail("Kein XML-Wurzelelement gefunden: " + QFile::encodeName(target.fileName()));
    if (!modelTree)
        return fail("Kein XML-Wurzelelement gefunden: " + QFile::encodeName(model.fileName()));

    converter.applyKeyList(keyList);
    target.close();
    model.close();
    keyList.close();
    if (!writeTarget(targetPath, converter.target()))
        return fail("Datei konnte nicht geschrieben werden: " + QFile::encodeName(targetPath));
    return 0;
}
