#pragma once

#include "foundation/params/LiveParamWrites.h"

#include <QHash>
#include <QSet>
#include <QWidget>

class FieldControl;
class QGridLayout;
class QLabel;
class ActivitySpinner;

/// A three-column grid (label, control, activity mark) of the parameters of
/// one station record in which every change is written at once: one PUT of
/// the identity keys and the changed key per change, the field showing the
/// sent value with a spinner until the answer. The page passes the record
/// fresh from the store's mirror on every update. GUI thread.
class LiveParamGrid : public QWidget
{
    Q_OBJECT
public:
    /// writer is not owned (the station store, or a test's fake).
    explicit LiveParamGrid(ResourceWriter* writer, QWidget* parent = nullptr);

    /// keys: the rows in order (keys the record lacks get none).
    void setRecord(const QString& path, const JSONValue::Object& json, const QStringList& keys,
                   const QStringList& identityKeys, const QSet<QString>& readOnly = {});
    /// Tighter spacing and a smaller font.
    void setCompact(bool compact);

    [[nodiscard]] LiveParamWrites* writes() const { return m_writes; }
    [[nodiscard]] FieldControl* control(const QString& key) const { return m_controls.value(key); }
    [[nodiscard]] bool isSpinning(const QString& key) const;
    [[nodiscard]] QStringList rowKeys() const { return m_rowKeys; }

private:
    void rebuild();
    void refreshRow(const QString& key);

    LiveParamWrites* m_writes = nullptr;
    QStringList m_keys;
    QStringList m_rowKeys;
    QSet<QString> m_readOnly;
    bool m_compact = false;
    bool m_fontTracked = false;
    QGridLayout* m_grid = nullptr;
    QHash<QString, FieldControl*> m_controls;
    QHash<QString, ActivitySpinner*> m_spinners;
    QList<QWidget*> m_cells;
};
