/*
 * Turns a streamed body into lines and the lines into session, change and close steps. The
 * splitter carries an unfinished line from one chunk to the next, and its finish() belongs after
 * the last push(). The parser takes the lines in order, gathers data text and tracks its brackets
 * and quotes, and parses it only once they balance. Both drop input that outgrows their limit,
 * then skip ahead to a point where a new line or event begins.
 */
#include "foundation/net/EventStreamParser.h"

#include "foundation/data/PeerText.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcEventStream, "cvair.net.stream")

QList<QByteArray> EventStreamLineSplitter::push(const QByteArray& chunk)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype n = chunk.size();
    // An empty chunk leaves the flag set, so the "\n" of a split "\r\n" is still swallowed when it
    // comes later and yields no extra empty line.
    if (m_skipLineFeed && n > 0) {
        m_skipLineFeed = false;
        if (chunk[0] == '\n')
            start = 1;
    }
    for (qsizetype i = start; i < n; ++i) {
        const char c = chunk[i];
        if (c != '\n' && c != '\r')
            continue;
        if (m_discarding) {
            m_discarding = false;
        } else {
            // With "x" held back, the chunk "a\nb" gives the line "xa" and leaves "b" for the next
            // call.
            m_partial.append(chunk.constData() + start, i - start);
            lines.append(m_partial);
        }
        m_partial.clear();
        if (c == '\r') {
            if (i + 1 < n) {
                if (chunk[i + 1] == '\n')
                    ++i;
            } else {
                m_skipLineFeed = true;
            }
        }
        start = i + 1;
    }
    if (!m_discarding)
        m_partial.append(chunk.constData() + start, n - start);
    // Only the tail without a break is measured here; lines completed in this chunk are already in
    // the list.
    if (m_partial.size() > m_maxLineBytes) {
        qCWarning(lcEventStream) << "dropping a stream line longer than" << m_maxLineBytes << "bytes";
        m_partial.clear();
        m_discarding = true;
        ++m_dropped;
    }
    return lines;
}

std::optional<QByteArray> EventStreamLineSplitter::finish()
{
    if (m_discarding || m_partial.isEmpty())
        return std::nullopt;
    QByteArray last = std::move(m_partial);
    m_partial.clear();
    return last;
}

EventStreamParser::EventStreamParser(std::optional<QString> sessionIdFromHeader, qsizetype maxDataBytes)
    : m_sessionId(std::move(sessionIdFromHeader))
    , m_opened(m_sessionId.has_value())
    , m_maxDataBytes(maxDataBytes)
{
}

void EventStreamParser::clearData()
{
    // The shape describes exactly the gathered text, so the two are reset together; the event name
    // stays.
    m_data.clear();
    m_shape = {};
}

EventStreamParser::Step EventStreamParser::feedLine(const QString& line)
{
    Step step;
    if (m_skipping) {
        // The rest of an oversized event, up to the blank line that ends it.
        if (!line.isEmpty() && !line.startsWith(QLatin1String("event:")))
            return step;
        // An "event:" line ends the skipping too and goes on to be handled below, so the next
        // event is not lost when the blank line is missing.
        m_skipping = false;
    }
    if (line.startsWith(QLatin1String("event:"))) {
        if (!m_data.isEmpty())
            ++m_droppedEvents; // its data never formed JSON
        m_eventName = line.mid(6).trimmed();
        // trimmed() also removes other white space; the name holds none.
        clearData();
        return step;
    }
    if (!line.startsWith(QLatin1String("data:")))
        return step; // empty lines, comments, id and retry fields

    QStringView rest = QStringView(line).mid(5);
    // Just one space belongs to the field syntax; any further ones are kept as data.
    if (rest.startsWith(u' '))
        rest = rest.mid(1);
    m_data += rest;
    m_examined += rest.size();
    for (const QChar c : rest) {
        // Brackets inside a string do not count: {"a":"}"} reaches depth 0 only at its last
        // character. The escape flag keeps \" from ending the string.
        if (m_shape.inString) {
            if (m_shape.escaped)
                m_shape.escaped = false;
            else if (c == u'\\')
                m_shape.escaped = true;
            else if (c == u'"')
                m_shape.inString = false;
            continue;
        }
        if (c == u'"')
            m_shape.inString = true;
        else if (c == u'{' || c == u'[')
            ++m_shape.depth;
        else if (c == u'}' || c == u']')
            m_shape.dead |= --m_shape.depth < 0;
        // Without this, an empty data line at depth 0 would be parsed, fail and mark the whole
        // event dead.
        if (!c.isSpace())
            m_shape.content = true;
    }
    // Parsing everything gathered on every line would make one event that
    // never completes cost time quadratic in its size: only data with every
    // bracket closed can be JSON, and once such data is not, more lines
    // (joined by line breaks, outside any text) cannot make it so.
    std::optional<JSONValue> value;
    // The line {"a":{"b":1}, ends at depth 1 and waits; a following "c":{"d":2}} brings the depth
    // to 0 and the joined text is parsed once.
    if (!m_shape.dead && m_shape.content && !m_shape.inString && m_shape.depth == 0) {
        m_examined += m_data.size();
        value = PeerText::parseJSON(m_data);
        m_shape.dead = !value;
    }
    if (!value) {
        // Tested only when no value came out, so data that passes the limit with the line that
        // completes it is still dispatched.
        if (m_data.size() > m_maxDataBytes) {
            qCWarning(lcEventStream) << "dropping event data that never parsed," << m_data.size()
                                     << "characters";
            clearData();
            m_skipping = true;
            ++m_droppedEvents;
            return step;
        }
        m_data += u'\n';
        return step;
    }
    clearData();

    if (m_eventName == u"open") {
        if (!m_sessionId) {
            // An id from the response head wins; the event's own is read only when there was none.
            if (const auto uuid = (*value)["sessionUUID"]; uuid && uuid->isString())
                m_sessionId = uuid->stringValue();
        }
        if (!m_opened && m_sessionId) {
            m_opened = true;
            step.kind = Step::opened;
            step.sessionId = *m_sessionId;
        }
    } else if (m_eventName == u"close") {
        step.kind = Step::closed;
        return step;
    } else if (const auto members = value->objectValue()) {
        // An empty object still gives a changes step, with an empty list; an array or a plain
        // value gives nothing.
        step.kind = Step::changes;
        for (auto it = members->cbegin(); it != members->cend(); ++it)
            step.changed.append({it.key(), it.value()});
    }
    // The name holds for one event, so data that follows "open" without a new "event:" line is
    // read as changes.
    m_eventName = QStringLiteral("message");
    return step;
}

std::optional<QString> EventStreamParser::sessionIdFromLocation(const QString& contentLocation)
{
    // "/a/b/5f0c/" gives "5f0c", as the empty piece after the last slash is skipped.
    const QStringList pieces = contentLocation.split(u'/', Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return std::nullopt;
    return pieces.last();
}
