/*
 * Gathers changed kinds and facts in two sets and tells them together from one queued flush().
 * mark() and markFact() fill the sets and call schedule(), which queues at most one flush() at a
 * time. flush() emits the per-kind signals, then kindsChanged, factsChanged and told; subscribe()
 * listens to the last, so its callback runs at most once per flush.
 */
#include "zadezavu/store/MirrorChanges.h"

#include <QPointer>

MirrorChanges::MirrorChanges(QStringList collectionPaths, QObject* parent)
    : QObject(parent)
    , m_collections(std::move(collectionPaths))
{
}

QString MirrorChanges::kindOf(const QString& path) const
{
    for (const QString& collection : m_collections) {
        // The character after the prefix decides: with the collection "/api/rf/channels",
        // "/api/rf/channels/3" belongs to it, but "/api/rf/channels2" stays a kind of its own. The
        // size is compared first so that at() never reads past the end.
        if (path.startsWith(collection) &&
            (path.size() == collection.size() || path.at(collection.size()) == u'/'))
            return collection;
    }
    return path;
}

void MirrorChanges::mark(const QString& path)
{
    m_dirty.insert(kindOf(path));
    schedule();
}

void MirrorChanges::markFact(const QString& fact)
{
    m_facts.insert(fact);
    schedule();
}

void MirrorChanges::schedule()
{
    if (m_scheduled)
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(this, &MirrorChanges::flush, Qt::QueuedConnection);
}

ResourceKindSignal* MirrorChanges::of(const QString& kind)
{
    // A reference into the hash: nothing may insert into m_signals before the new pointer is
    // stored.
    ResourceKindSignal*& signal = m_signals[kind];
    if (!signal)
        signal = new ResourceKindSignal(this);
    return signal;
}

QMetaObject::Connection MirrorChanges::subscribe(const QStringList& kinds, const QObject* context,
                                                 std::function<void()> onChange) const
{
    QStringList own;
    for (const QString& kind : kinds)
        own << kindOf(kind);
    return connect(this, &MirrorChanges::told, context,
                   [kinds = std::move(own), onChange = std::move(onChange)](const QStringList& changed) {
                       for (const QString& kind : kinds) {
                           if (changed.contains(kind)) {
                               onChange();
                               return;
                           }
                       }
                   });
}

void MirrorChanges::flush()
{
    // Reset before the emits, so a mark() made by a slot queues another flush instead of being
    // lost.
    m_scheduled = false;
    if (m_dirty.isEmpty() && m_facts.isEmpty())
        return;
    QStringList kinds(m_dirty.cbegin(), m_dirty.cend());
    QStringList facts(m_facts.cbegin(), m_facts.cend());
    m_dirty.clear();
    m_facts.clear();
    kinds.sort();
    facts.sort();
    const QPointer<MirrorChanges> self(this);
    for (const QString& kind : std::as_const(kinds)) {
        // value() adds no entry for a kind nobody asked of() for.
        if (ResourceKindSignal* signal = m_signals.value(kind))
            Q_EMIT signal->changed();
        // A slot may have deleted this object; no member may be touched after that.
        if (!self)
            return;
    }
    if (!kinds.isEmpty())
        Q_EMIT kindsChanged(kinds);
    if (!self)
        return;
    if (!facts.isEmpty())
        Q_EMIT factsChanged(facts);
    if (!self)
        return;
    Q_EMIT told(kinds + facts);
}
