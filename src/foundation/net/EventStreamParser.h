#pragma once

#include "foundation/data/JSONValue.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

/// Cuts a streamed body into lines at "\n", "\r" or "\r\n" (also when the
/// pair is split between two chunks). A line that grows past maxLineBytes
/// without a break is dropped up to its break, so a peer that never ends a
/// line cannot grow memory without bound.
class EventStreamLineSplitter
{
public:
    explicit EventStreamLineSplitter(qsizetype maxLineBytes = 8 * 1024 * 1024)
        : m_maxLineBytes(maxLineBytes)
    {
    }
    /// The complete lines in chunk and what was held back, without breaks.
    [[nodiscard]] QList<QByteArray> push(const QByteArray& chunk);
    /// The unfinished last line when the body ends, if any.
    [[nodiscard]] std::optional<QByteArray> finish();
    [[nodiscard]] int droppedLines() const { return m_dropped; }

private:
    QByteArray m_partial;
    qsizetype m_maxLineBytes;
    bool m_skipLineFeed = false; // the previous chunk ended in "\r"
    bool m_discarding = false;   // inside an over-long line
    int m_dropped = 0;
};

/// The line state machine of a device's state stream (server-sent
/// events whose data is JSON):
///
///     event: open
///     data: {"sessionUUID":"5f0c…"}
///
///     data: {"/api/devices/3":{"name":"Vocal 1"},
///     data:  "/api/rfchannels/1":{"frequency":540000}}
///
/// An event is dispatched as soon as its gathered data lines form complete
/// JSON (not on the empty line that ends it): "open" names the subscription
/// session, "close" ends the stream, any other name (or none) carries changed
/// resources as path → value members. Data that never parses is dropped at
/// the next "event:" line, or when it grows past maxDataBytes (then the rest
/// of that event, up to its blank line, is skipped).
///
/// Pure: no I/O and no clock, so the tests drive it with lists of lines.
class EventStreamParser
{
public:
    struct Change
    {
        QString path;
        JSONValue value;
        friend bool operator==(const Change&, const Change&) = default;
    };
    /// What one line produced.
    struct Step
    {
        enum Kind : quint8 { nothing, opened, changes, closed };
        Kind kind = nothing;
        QString sessionId;     ///< opened
        QList<Change> changed; ///< changes, in the object's key order
    };

    /// sessionIdFromHeader: the id the response head named; the stream then
    /// counts as opened already and a later "open" event opens nothing.
    explicit EventStreamParser(std::optional<QString> sessionIdFromHeader = std::nullopt,
                               qsizetype maxDataBytes = 8 * 1024 * 1024);

    /// Feeds one line, without its line break.
    Step feedLine(const QString& line);

    [[nodiscard]] bool isOpened() const { return m_opened; }
    [[nodiscard]] std::optional<QString> sessionId() const { return m_sessionId; }
    [[nodiscard]] QString eventName() const { return m_eventName; }
    [[nodiscard]] int droppedEvents() const { return m_droppedEvents; }
    /// The characters of data lines looked at so far, each scan and each
    /// parse counted: it grows with what was fed, never with its square.
    [[nodiscard]] qint64 examinedCharacters() const { return m_examined; }

    /// The last non-empty piece of a Content-Location value split at "/".
    [[nodiscard]] static std::optional<QString> sessionIdFromLocation(const QString& contentLocation);

private:
    QString m_eventName = QStringLiteral("message");
    QString m_data;
    // Where the gathered data stands as JSON, kept up to date line by line so
    // each line is scanned once: the data is parsed only when it can be whole.
    struct Shape
    {
        qsizetype depth = 0;
        bool inString = false;
        bool escaped = false;
        bool content = false; // anything but white space seen
        bool dead = false;    // balanced once and still not JSON: no line can mend it
    };
    Shape m_shape;
    void clearData();
    std::optional<QString> m_sessionId;
    bool m_opened = false;
    bool m_skipping = false; // after an oversized event, until its end
    qsizetype m_maxDataBytes;
    int m_droppedEvents = 0;
    qint64 m_examined = 0;
};
