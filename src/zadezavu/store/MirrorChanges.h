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
/// else the resource's own path. Meter values never pass here. GUI thread.
class MirrorChanges : public QObject
{
    Q_OBJECT
public:
    explicit MirrorChanges(QStringList collectionPaths, QObject* parent = nullptr);

    /// The kind of a resource path.
    [[nodiscard]] QString kindOf(const QString& path) const;
    /// Notes a change of the path's kind; the signals follow in the next turn.
    void mark(const QString& path);
    /// The signal of one kind, made on first use and owned here.
    [[nodiscard]] ResourceKindSignal* of(const QString& kind);
    /// Calls onChange once in every turn in which any of the kinds changed,
    /// for as long as context lives: a view showing several kinds refreshes
    /// once per turn however many of them changed.
    QMetaObject::Connection subscribe(const QStringList& kinds, const QObject* context,
                                      std::function<void()> onChange);
    /// Whether a change is noted and not yet told.
    [[nodiscard]] bool pending() const { return !m_dirty.isEmpty(); }

Q_SIGNALS:
    /// Once per turn with every kind that changed, sorted.
    void kindsChanged(const QStringList& kinds);

private:
    void flush();

    QStringList m_collections;
    QSet<QString> m_dirty;
    bool m_scheduled = false;
    QHash<QString, ResourceKindSignal*> m_signals;
};
