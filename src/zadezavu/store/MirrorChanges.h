#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

/// The change signal of one kind of mirrored resource.
class ResourceKindSignal : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void changed();
};

/// Which kinds of resource of a station mirror changed, told once per turn
/// of the event loop per kind however many events came in: a burst from the
/// event stream costs a view one refresh, and a view hears only the kinds it
/// shows. A kind is a collection path for the collection and its items,
/// else the resource's own path. Meter values never pass here. The store's
/// own facts (its name, lock, device order, …) are told in the same turn
/// under names that are no path, so that a view showing kinds and facts
/// still refreshes once. What is handed it const hears it (subscribe()
/// and the signals); the store's units that change the mirror mark it.
/// GUI thread.
class MirrorChanges : public QObject
{
    Q_OBJECT
public:
    explicit MirrorChanges(QStringList collectionPaths, QObject* parent = nullptr);

    /// The kind of a resource path.
    [[nodiscard]] QString kindOf(const QString& path) const;
    /// Notes a change of the path's kind; the signals follow in the next turn.
    void mark(const QString& path);
    /// Notes a change of one of the store's facts; told with this turn's kinds.
    void markFact(const QString& fact);
    /// The signal of one kind, made on first use and owned here.
    [[nodiscard]] ResourceKindSignal* of(const QString& kind);
    /// Calls onChange once in every turn in which any of the kinds (or facts)
    /// changed, for as long as context lives: a view showing several kinds
    /// refreshes once per turn however many of them changed.
    QMetaObject::Connection subscribe(const QStringList& kinds, const QObject* context,
                                      std::function<void()> onChange) const;
    /// Whether a change is noted and not yet told.
    [[nodiscard]] bool pending() const { return !m_dirty.isEmpty() || !m_facts.isEmpty(); }

Q_SIGNALS:
    /// Once per turn with every kind that changed, sorted; not in a turn of facts alone.
    void kindsChanged(const QStringList& kinds);
    /// Once per turn with every fact that changed, sorted, after kindsChanged.
    void factsChanged(const QStringList& facts);
    /// Last in a turn: kinds and facts together, for subscribe().
    void told(const QStringList& kindsAndFacts);

private:
    void schedule();
    void flush();

    QStringList m_collections;
    QSet<QString> m_dirty;
    QSet<QString> m_facts;
    bool m_scheduled = false;
    QHash<QString, ResourceKindSignal*> m_signals;
};
