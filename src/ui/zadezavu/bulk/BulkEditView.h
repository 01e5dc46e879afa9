#pragma once

#include "foundation/data/JSONValue.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

class FieldControl;
class QCheckBox;
class QLabel;
class QPushButton;
class ZadezavuStore;

/// The bulk editor of a list of devices: tick a setting, set its value,
/// and Apply writes the ticked values to every device (fitted to its type)
/// one after another, then shows what happened in one line. It starts with
/// nothing ticked and no values; the ids may change while it is open and
/// the ticks and values stay. GUI thread.
class BulkEditView : public QWidget
{
    Q_OBJECT
public:
    /// store: not owned.
    BulkEditView(ZadezavuStore* store, const QList<qint64>& ids, QWidget* parent = nullptr);

    void setIds(const QList<qint64>& ids);
    [[nodiscard]] QList<qint64> ids() const { return m_ids; }
    /// The settings it offers, in order.
    [[nodiscard]] static QStringList keys();
    [[nodiscard]] QCheckBox* tick(const QString& key) const { return m_ticks.value(key); }
    [[nodiscard]] FieldControl* control(const QString& key) const { return m_controls.value(key); }
    /// The ticked settings and their values.
    [[nodiscard]] JSONValue::Object values() const;
    [[nodiscard]] QPushButton* applyButton() const { return m_apply; }
    [[nodiscard]] QString result() const;
    [[nodiscard]] bool applying() const { return m_applying; }

private:
    void refresh();
    void apply();

    QPointer<ZadezavuStore> m_store;
    QList<qint64> m_ids;
    QHash<QString, QCheckBox*> m_ticks;
    QHash<QString, FieldControl*> m_controls;
    QHash<QString, JSONValue> m_values;
    QPushButton* m_apply = nullptr;
    QLabel* m_result = nullptr;
    bool m_applying = false;
};
