#include "foundation/params/LiveParamWrites.h"

LiveParamWrites::LiveParamWrites(ResourceWriter* writer, QObject* parent)
    : QObject(parent)
    , m_writer(writer)
{
}

void LiveParamWrites::setPath(const QString& path)
{
    if (path == m_path)
        return;
    m_path = path;
    ++m_generation;
    const QStringList keys = m_pending.keys();
    m_pending.clear();
    m_waiting.clear();
    m_running.clear();
    m_held.clear();
    for (const QString& key : keys)
        Q_EMIT pendingChanged(key);
}

void LiveParamWrites::setJson(const JSONValue::Object& json)
{
    m_json = json;
    for (auto it = m_held.begin(); it != m_held.end();) {
        if (it->record != m_json)
            it = m_held.erase(it);
        else
            ++it;
    }
}

JSONValue LiveParamWrites::value(const QString& key) const
{
    if (const auto it = m_pending.constFind(key); it != m_pending.cend())
        return *it;
    if (const auto it = m_held.constFind(key); it != m_held.cend())
        return it->value;
    return m_json.value(key, JSONValue());
}

JSONValue LiveParamWrites::body(const QString& key, const JSONValue& value) const
{
    JSONValue::Object object;
    for (const QString& identity : m_identityKeys)
        if (const auto it = m_json.constFind(identity); it != m_json.cend())
            object.insert(identity, *it);
    object.insert(key, value);
    return JSONValue(object);
}

bool LiveParamWrites::write(const QString& key, const JSONValue& value)
{
    // Compared with what the field shows: while a write is under way the
    // mirror still holds the old value, and going back to it must be sent.
    if (m_pending.contains(key) || m_held.contains(key)
            ? this->value(key) == value
            : (m_json.contains(key) && m_json.value(key) == value))
        return false;
    m_held.remove(key);
    m_pending.insert(key, value);
    Q_EMIT pendingChanged(key);
    if (m_running.value(key)) {
        m_waiting.insert(key, value);
        return true;
    }
    m_running.insert(key, true);
    run(key, value); // runs on by itself; its end is handled inside
    return true;
}

QCoro::Task<> LiveParamWrites::run(QString key, JSONValue value)
{
    QPointer<LiveParamWrites> self(this);
    const quint64 generation = m_generation;
    const QString path = m_path;
    // The mirror before the first write: an answer that comes after the
    // record changed (an in-process station answers after its events) holds nothing.
    JSONValue::Object before = m_json;
    std::optional<int> status;
    for (;;) {
        status.reset();
        if (ResourceWriter* writer = m_writer.data())
            status = co_await writer->send(QStringLiteral("PUT"), path, body(key, value));
        if (!self || m_generation != generation)
            co_return;
        const auto waiting = m_waiting.constFind(key);
        if (waiting == m_waiting.cend())
            break;
        value = *waiting;
        m_waiting.erase(waiting);
        before = m_json;
    }
    m_running.remove(key);
    m_pending.remove(key);
    const bool accepted = status && *status >= 200 && *status < 300;
    if (accepted && m_json == before && m_json.value(key, JSONValue()) != value)
        m_held.insert(key, Held{value, m_json});
    Q_EMIT pendingChanged(key);
}
