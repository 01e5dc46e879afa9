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
        if (path.startsWith(collection) &&
            (path.size() == collection.size() || path.at(collection.size()) == u'/'))
            return collection;
    }
    return path;
}

void MirrorChanges::mark(const QString& path)
{
    m_dirty.insert(kindOf(path));
    if (m_scheduled)
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(this, &MirrorChanges::flush, Qt::QueuedConnection);
}

ResourceKindSignal* MirrorChanges::of(const QString& kind)
{
    ResourceKindSignal*& signal = m_signals[kind];
    if (!signal)
        signal = new ResourceKindSignal(this);
    return signal;
}

QMetaObject::Connection MirrorChanges::subscribe(const QStringList& kinds, const QObject* context,
                                                 std::function<void()> onChange)
{
    QStringList own;
    for (const QString& kind : kinds)
        own << kindOf(kind);
    return connect(this, &MirrorChanges::kindsChanged, context,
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
    m_scheduled = false;
    if (m_dirty.isEmpty())
        return;
    QStringList kinds(m_dirty.cbegin(), m_dirty.cend());
    m_dirty.clear();
    kinds.sort();
    const QPointer<MirrorChanges> self(this);
    for (const QString& kind : std::as_const(kinds)) {
        if (ResourceKindSignal* signal = m_signals.value(kind))
            Q_EMIT signal->changed();
        if (!self)
            return;
    }
    Q_EMIT kindsChanged(kinds);
}
