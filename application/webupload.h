#ifndef APPLICATION_WEBUPLOAD_H
#define APPLICATION_WEBUPLOAD_H

#include <QByteArray>
#include <QString>

// One file sent to the web server as a multipart form upload, taken in as
// the bytes arrive: the head of the first part (the boundary from its first
// line, the file name from its filename parameter), then the file's bytes up
// to the delimiter (CR LF and the boundary). Nothing waits for the network:
// the socket hands over whatever came and asks state().
//
// The file name is reduced to its base name and must be a safe path
// component; the upload is held up to maxUploadBytes and stored only when
// its delimiter came, through a temporary file renamed into place, so an
// existing file is replaced only by a complete upload.
class WebUpload
{
public:
    enum State { ReadingPartHead, ReadingData, Complete, NothingToStore, Refused };

    static constexpr int maxPartHeadBytes = 8192;
    static constexpr int maxUploadBytes = 16 * 1024 * 1024;

    // Takes the next bytes of the request body; returns the state after them.
    // Bytes after the end of the file are ignored.
    State feed(const QByteArray &bytes);
    State state() const { return m_state; }

    const QString &fileName() const { return m_fileName; }
    const QByteArray &data() const { return m_data; }

    // Writes a complete upload to `folder` under its file name; false when
    // the file could not be put in place.
    bool store(const QString &folder) const;

private:
    void takePartHeadLine(const QByteArray &line);
    void endPartHead();
    void takeDataByte(char byte);

    State m_state = ReadingPartHead;
    QByteArray m_line;
    int m_partHeadBytes = 0;
    QByteArray m_boundary;
    QString m_fileName;
    QByteArray m_delimiter;
    int m_matched = 0;
    QByteArray m_data;
};

// The base name of a path a browser sends, in either form: the text after
// the last backslash, then after the last "/".
QString stripPath(const QString &path);
// The text after the last `delimiter`; the whole text when there is none.
QString stripPathByDelimiter(const QString &text, QChar delimiter);

#endif
