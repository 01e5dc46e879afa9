#pragma once

#include "foundation/data/JSONValue.h"
#include "foundation/params/ResourceWriter.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

/// The writes of a live parameter grid: every change of a field goes to the
/// station at once as one PUT of the identity keys and the changed key, and
/// the field shows the sent value, marked pending, until the answer comes.
/// An accepted value stays shown until the mirror's record changes (the
/// station's own account of it usually follows the answer on the event
/// stream), so the field never falls back to the old value in between; a
/// refused one gives way to the mirror at once.
///
/// Writes of one key stay in order: while one is under way a newer value
/// waits, and only the newest waiting value is sent after it, so an older
/// value can never land after a newer one. GUI thread.
class LiveParamWrites : public QObject
{
    Q_OBJECT
public:
    /// writer is not owned; writes are dropped while it is gone.
    explicit LiveParamWrites(ResourceWriter* writer, QObject* parent = nullptr);

    void setWriter(ResourceWriter* writer) { m_writer = writer; }
    /// The record's path; pending values of another path are forgotten.
    void setPath(const QString& path);
    [[nodiscard]] QString path() const { return m_path; }
    /// The record as the station mirror holds it now; a change of it ends
    /// the hold of accepted values.
    void setJson(const JSONValue::Object& json);
    [[nodiscard]] const JSONValue::Object& json() const { return m_json; }
    void setIdentityKeys(const QStringList& keys) { m_identityKeys = keys; }

    /// What the field of key shows: its pending value, else an accepted value
    /// the mirror does not carry yet, else the record's, else null.
    [[nodiscard]] JSONValue value(const QString& key) const;
    [[nodiscard]] bool isPending(const QString& key) const { return m_pending.contains(key); }

    /// Writes value to key; false (and nothing sent) when the field shows it
    /// already.
    bool write(const QString& key, const JSONValue& value);

    /// The body of a write of key: identity keys the record holds, then key.
    [[nodiscard]] JSONValue body(const QString& key, const JSONValue& value) const;

Q_SIGNALS:
    /// key entered or left the pending state, or its pending value changed.
    void pendingChanged(const QString& key);

private:
    QCoro::Task<> run(QString key, JSONValue value);

    QPointer<ResourceWriter> m_writer;
    QString m_path;
    JSONValue::Object m_json;
    QStringList m_identityKeys;
    QHash<QString, JSONValue> m_pending; ///< shown value per key
    QHash<QString, JSONValue> m_waiting; ///< newest value behind a running write
    QHash<QString, bool> m_running;
    /// An accepted value per key, shown until the record differs from the
    /// one held at the answer.
    struct Held
    {
        JSONValue value;
        JSONValue::Object record;
    };
    QHash<QString, Held> m_held;
    quint64 m_generation = 0; ///< bumped by a path change
};
