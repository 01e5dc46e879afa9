#pragma once

#include <QList>
#include <algorithm>
#include <optional>

/// The writes a device has not confirmed yet, so that a view shows what
/// the user asked for until the device says it took it, and never an older
/// value after a newer one: the newest value of a key wins, an older one
/// never lands after it.
///
///     PendingWrites<QString, QString> writes;
///     const quint64 id = writes.issue(u"name"_s, u"Stage left"_s);
///     for (const auto& write : writes.takeUnsent()) send(write);   // in the order issued
///     view.name = writes.shown(u"name"_s, record.name);            // "Stage left" meanwhile
///     writes.readBack(u"name"_s, reported);   // a poll: the old name does not replace it
///     writes.failed(id);                      // refused: the entry goes, the device's value shows
///
/// Writes of one key are kept in the order issued and handed out for
/// sending in that order. A read-back of a value confirms the oldest write
/// of that value and every write of the key issued before it; a newer write
/// stays and keeps being shown. `Value` needs ==. Not thread-safe.
template<class Key, class Value> class PendingWrites
{
public:
    struct Write
    {
        quint64 id = 0;
        Key key;
        Value value;
        bool sent = false;
    };

    /// A new write of the key, after every write issued before; its id.
    quint64 issue(Key key, Value value)
    {
        const quint64 id = ++m_lastId;
        m_writes.append(Write{id, std::move(key), std::move(value), false});
        return id;
    }

    /// The writes not handed out yet, in the order issued; they count as sent now.
    [[nodiscard]] QList<Write> takeUnsent()
    {
        QList<Write> out;
        for (Write& write : m_writes) {
            if (!write.sent) {
                write.sent = true;
                out.append(write);
            }
        }
        return out;
    }

    /// The newest value issued for the key and not yet confirmed or failed.
    [[nodiscard]] std::optional<Value> pending(const Key& key) const
    {
        for (auto it = m_writes.crbegin(); it != m_writes.crend(); ++it) {
            if (it->key == key)
                return it->value;
        }
        return std::nullopt;
    }
    [[nodiscard]] bool has(const Key& key) const { return pending(key).has_value(); }
    /// What a view shows for the key: the newest pending value, else the device's.
    [[nodiscard]] Value shown(const Key& key, const Value& deviceValue) const
    {
        return pending(key).value_or(deviceValue);
    }
    [[nodiscard]] std::optional<Write> write(quint64 id) const
    {
        for (const Write& w : m_writes) {
            if (w.id == id)
                return w;
        }
        return std::nullopt;
    }

    /// The device reports `value` for the key (a poll, an echo): the oldest
    /// pending write of that value and every write of the key before it are
    /// done. True when no write of the key is left, so the device's value is
    /// what views show.
    bool readBack(const Key& key, const Value& value)
    {
        const auto match = std::find_if(m_writes.cbegin(), m_writes.cend(),
                                        [&](const Write& w) { return w.key == key && w.value == value; });
        if (match != m_writes.cend())
            confirmed(match->id);
        return !has(key);
    }
    /// The write's own answer confirmed it: it and every older write of its
    /// key are done.
    void confirmed(quint64 id)
    {
        const std::optional<Write> done = write(id);
        if (!done)
            return;
        m_writes.removeIf([&](const Write& w) { return w.key == done->key && w.id <= id; });
    }
    /// The write failed or was refused: only it goes; an older pending write
    /// of the key shows again, else the device's value.
    void failed(quint64 id)
    {
        m_writes.removeIf([id](const Write& w) { return w.id == id; });
    }
    /// Forgets every write (the device went, the engine stopped).
    void clear() { m_writes.clear(); }

    [[nodiscard]] bool isEmpty() const { return m_writes.isEmpty(); }
    [[nodiscard]] qsizetype size() const { return m_writes.size(); }
    /// Every pending write, in the order issued.
    [[nodiscard]] const QList<Write>& writes() const { return m_writes; }

private:
    QList<Write> m_writes;
    quint64 m_lastId = 0;
};
