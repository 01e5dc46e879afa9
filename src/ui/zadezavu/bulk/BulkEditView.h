#pragma once

#include "foundation/data/JSONValue.h"
#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/store/StationFaces.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

class FieldControl;
class QAbstractButton;
class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;
class StationRead;
class StationWrites;

/// The bulk editor of a list of devices: tick a setting, set its value,
/// and Apply writes the ticked values to every device (fitted to its type)
/// one after another, then shows the store's summary in one line; "Identify
/// all" makes the devices blink one after another. The settings offered are
/// those the selection holds (headphone and SEK-only ones only with an SEK
/// among them); a row starts at the value of the first SEK, else of the
/// first device. Ticks and values stay when the ids change; the result line
/// goes. GUI thread.
class BulkEditView : public QWidget
{
    Q_OBJECT
public:
    /// writes: not owned.
    BulkEditView(StationWrites* writes, const QList<qint64>& ids, QWidget* parent = nullptr);

    void setIds(const QList<qint64>& ids);
    [[nodiscard]] QList<qint64> ids() const { return m_ids; }
    /// The settings offered now, in order.
    [[nodiscard]] QStringList keys() const { return m_keys; }
    [[nodiscard]] QCheckBox* tick(const QString& key) const { return m_ticks.value(key); }
    [[nodiscard]] FieldControl* control(const QString& key) const { return m_controls.value(key); }
    /// What Apply sends: each ticked setting's value, else the first device's.
    [[nodiscard]] JSONValue::Object payload() const;
    [[nodiscard]] QPushButton* applyButton() const { return m_apply; }
    [[nodiscard]] QPushButton* identifyButton() const { return m_identify; }
    [[nodiscard]] QString headerText() const;
    [[nodiscard]] QString namesText() const;
    [[nodiscard]] bool showsMixedNote() const;
    /// The last apply's summary; empty while there is none.
    [[nodiscard]] QString result() const;
    [[nodiscard]] bool applying() const { return m_applying; }

    void apply();
    void identifyAll();

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyTexts();
    [[nodiscard]] QList<MobileDevice> devices() const;
    void refresh();
    void rebuildRows();
    void showRow(const QString& key);
    void updateApply();

    WeakStationRead m_store;
    /// Of the same tab as m_store, alive as long as it is.
    QPointer<StationWrites> m_writes;
    QList<qint64> m_ids;
    QSet<QString> m_enabled;
    QHash<QString, JSONValue> m_values;
    JSONValue::Object m_context;
    QStringList m_keys;
    bool m_applying = false;
    QHash<QString, QCheckBox*> m_ticks;
    QHash<QString, QLabel*> m_labels;
    QHash<QString, FieldControl*> m_controls;
    QList<QWidget*> m_rowWidgets;
    QLabel* m_header = nullptr;
    QLabel* m_names = nullptr;
    QLabel* m_hint = nullptr;
    QLabel* m_mixedText = nullptr;
    QWidget* m_mixed = nullptr;
    QGridLayout* m_grid = nullptr;
    QWidget* m_resultRow = nullptr;
    QLabel* m_result = nullptr;
    QPushButton* m_identify = nullptr;
    QPushButton* m_apply = nullptr;
};
