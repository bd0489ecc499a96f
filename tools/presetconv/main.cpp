#include "datamodel/configxml.h"
#include "datamodel/configxmlnode.h"
#include "platform/atomicfile.h"
#include "platform/systempath.h"
#include "tools/presetconv/presetconverter.h"
#include "utility/regularfile.h"

#include <QBuffer>
#include <QFile>

#include <cstdio>

namespace {

const int failed = -1;

// The file a command-line path names: an absolute path is the board's, as
// in every program; a relative one stays relative to the working folder.
QString systemPath(const char *argument)
{
    return QFile::decodeName(SystemPath::map(argument).c_str());
}

int fail(const QByteArray &message)
{
    std::fprintf(stderr, "%s\n", message.constData());
    return failed;
}

// The whole target is written to a temporary file beside it and renamed over
// the old one only when complete; a failed step leaves the old target whole.
bool writeTarget(const QString &path, const ConfigXmlNode *root)
{
    QBuffer text;
    text.open(QIODevice::WriteOnly | QIODevice::Text);
    if (!writeConfigXml(&text, root))
        return false;
    return AtomicFile::writeWhole(QFile::encodeName(path).toStdString(), text.data().constData(),
                                  size_t(text.data().size()));
}

} // namespace

int main(int argc, char **argv)
{
    // The tool's messages, a failed write's among them, go to standard error.
    AtomicFile::sayFailuresOn(stderr);
    if (argc != 4)
        return fail("Anzahl der Argumente stimmt nicht! Erwartet: 3 (devicer, kv5, rea_only)");

    const QString targetPath = systemPath(argv[1]);
    QFile target(targetPath);
    QFile model(systemPath(argv[2]));
    QFile keyList(systemPath(argv[3]));
    for (QFile *file : {&target, &model, &keyList}) {
        // Regular files only, as the meter reads them: a FIFO would hold the
        // open for good. An empty name is a path the mapping refused.
        if (!openRegularFile(*file))
            return fail("Dateien konnten nicht gefunden werden. Bitte Pfadangaben uerberpruefen!");
        file->setTextModeEnabled(true);
    }

    ConfigXmlNode *targetTree = parseConfigXml(&target);
    ConfigXmlNode *modelTree = parseConfigXml(&model);
    PresetConverter converter(targetTree, modelTree);
    // Messages name the files as they were given.
    if (!targetTree)
        return fail(QByteArray("Kein XML-Wurzelelement gefunden: ") + QByteArray(argv[1]));
    if (!modelTree)
        return fail(QByteArray("Kein XML-Wurzelelement gefunden: ") + QByteArray(argv[2]));

    converter.applyKeyList(keyList);
    target.close();
    model.close();
    keyList.close();
    if (!writeTarget(targetPath, converter.target()))
        return fail(QByteArray("Datei konnte nicht geschrieben werden: ") + QByteArray(argv[1]));
    return 0;
}
