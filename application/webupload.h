#ifndef APPLICATION_WEBUPLOAD_H
#define APPLICATION_WEBUPLOAD_H

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

// One file sent to the web server as a multipart form upload, taken in as
// the bytes arrive: the head of the first part (the boundary from its first
// line, the file name from its filename parameter), then the file's bytes up
// to the delimiter (CR LF and the boundary). Nothing waits for the network:
// the socket hands over whatever came and asks state().
//
// The file's bytes go straight on to the target that `openTarget` gives for
// the file name once the part head is complete; nothing of the file is held
// here but a partial match of the delimiter. The name is taken as UTF-8 and
// reduced to its base name; a name that holds a control byte (named) or
// bytes that are no UTF-8, is empty, holds a quote, starts with a dot, is no
// safe path component or is longer than a file name may be is refused,
// never shortened.
class WebUpload
{
public:
    enum State {
        ReadingPartHead,
        ReadingData,
        Complete,
        NothingToStore, // no file in the first part, or no body at all
        Truncated,      // the body ended before the file's delimiter
        BadName,       // the file name is no safe base name
        ControlCharacterName, // the file name holds a control byte (nameControlCharacter)
        UndecodableName,      // the file name's bytes are no UTF-8
        NameTooLong,   // the file name is longer than a file system takes
        BadPartHead,   // the part head is too long
        TooLarge,      // the file is longer than its bound
        TargetFailed,  // no target, or writing to it failed
    };

    // Gives the device the file's bytes go to; null when it cannot be had.
    // The device stays the caller's.
    using TargetOpener = std::function<QIODevice *(const QString &fileName)>;

    static constexpr int maxPartHeadBytes = 8192;
    static constexpr qint64 defaultMaxBytes = 16 * 1024 * 1024;

    explicit WebUpload(TargetOpener openTarget, qint64 maxBytes = defaultMaxBytes);

    // Takes the next bytes of the request body; returns the state after them.
    // Bytes after the end of the file are ignored.
    State feed(const QByteArray &bytes);
    // The request body has ended: an upload still under way has nothing to
    // store, or its file is cut short. Returns the state after that.
    State endBody();
    State state() const { return m_state; }
    bool isRunning() const { return m_state == ReadingPartHead || m_state == ReadingData; }

    const QString &fileName() const { return m_fileName; }
    // The first control byte of a name refused as ControlCharacterName.
    uint nameControlCharacter() const { return m_controlCharacter; }
    // The file's bytes passed on to the target so far.
    qint64 storedBytes() const { return m_storedBytes; }

private:
    int takePartHead(const char *bytes, int size);
    void takePartHeadLine(const QByteArray &line);
    // The file name of a part-head line with one, into m_fileName; why it
    // is refused, ReadingPartHead when it is not.
    State takeFileName(const QByteArray &line);
    void endPartHead();
    int takeData(const char *bytes, int size);
    void store(const char *bytes, qint64 size);

    TargetOpener m_openTarget;
    qint64 m_maxBytes;
    State m_state = ReadingPartHead;
    QIODevice *m_target = nullptr;
    QByteArray m_line;
    int m_partHeadBytes = 0;
    QByteArray m_boundary;
    QString m_fileName;
    // Why the file name is refused (BadName, ControlCharacterName,
    // UndecodableName); ReadingPartHead while it is not.
    State m_nameRefusal = ReadingPartHead;
    uint m_controlCharacter = 0;
    QByteArray m_delimiter;
    int m_matched = 0;
    qint64 m_storedBytes = 0;
};

// The base name of a path a browser sends, in either form: the text after
// the last backslash, then after the last "/".
QString stripPath(const QString &path);
// The text after the last `delimiter`; the whole text when there is none.
QString stripPathByDelimiter(const QString &text, QChar delimiter);

#endif
