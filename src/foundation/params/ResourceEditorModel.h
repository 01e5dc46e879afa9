#pragma once

#include "foundation/data/JSONValue.h"
#include "foundation/params/ResourceWriter.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <functional>

/// The unsaved edits of one base-station resource (one JSON object) and
/// their saving: fields change locally, and Save sends all changed keys,
/// with the identity keys, in one PUT. A refused or failed save keeps every
/// edit so the user can retry or discard. GUI thread.
class ResourceEditorModel : public QObject
{
    Q_OBJECT
public:
    /// A titled box and the keys it takes.
    struct Group
    {
        QString title;
        std::function<bool(const QString&)> match;
    };
    /// A box as shown: its title and keys in order.
    struct KeyGroup
    {
        QString title;
        QStringList keys;
    };

    /// writer is not owned.
    explicit ResourceEditorModel(ResourceWriter* writer, QObject* parent = nullptr);

    void setWriter(ResourceWriter* writer) { m_writer = writer; }
    /// A new path forgets the edits of the old one.
    void setPath(const QString& path);
    [[nodiscard]] QString path() const { return m_path; }
    /// The resource as mirrored now; edits stay over newer stored values.
    void setJson(const JSONValue::Object& json);
    [[nodiscard]] const JSONValue::Object& json() const { return m_json; }
    void setIdentityKeys(const QStringList& keys) { m_identityKeys = keys; }
    void setGroups(QList<Group> groups) { m_groups = std::move(groups); }
    void setHideKeys(const QSet<QString>& keys) { m_hideKeys = keys; }

    /// Boxes in order: each group takes the keys it matches that no earlier
    /// group took (empty boxes dropped); the rest go to a last box, "Info"
    /// after groups, "Settings" without any. Keys sorted by code point.
    [[nodiscard]] QList<KeyGroup> groupedKeys() const;

    /// The edit of key, else its stored value, else null.
    [[nodiscard]] JSONValue value(const QString& key) const;
    /// Sets key; setting it back to the stored value drops the edit.
    void setValue(const QString& key, const JSONValue& value);
    [[nodiscard]] bool isEdited(const QString& key) const { return m_edits.contains(key); }
    [[nodiscard]] qsizetype editCount() const { return m_edits.size(); }
    [[nodiscard]] bool isSaving() const { return m_saving; }
    [[nodiscard]] bool canDiscard() const { return !m_edits.isEmpty() && !m_saving; }
    [[nodiscard]] bool canSave() const { return canDiscard(); }

    void discard();
    /// Sends the edits; they are cleared only by a 2xx answer.
    QCoro::Task<> save();
    /// The body of a save: identity keys the resource holds, then the edits.
    [[nodiscard]] JSONValue saveBody() const;

    [[nodiscard]] QString countText() const;
    [[nodiscard]] QString discardTip() const;
    [[nodiscard]] QString saveTip() const;
    [[nodiscard]] static QString changedMarkerTip();

Q_SIGNALS:
    /// Edits, the saving flag or the stored values changed.
    void changed();

private:
    QPointer<ResourceWriter> m_writer;
    QString m_path;
    JSONValue::Object m_json;
    QStringList m_identityKeys;
    QList<Group> m_groups;
    QSet<QString> m_hideKeys;
    JSONValue::Object m_edits;
    bool m_saving = false;
};
