#pragma once

#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/shell/devices/GroupIEMRules.h"
#include "zadezavu/store/StationFaces.h"

#include <QCoroTask>
#include <QFrame>
#include <QHash>
#include <QPointer>
#include <functional>

class DSStepArrows;
class NumberEntryText;
class QGridLayout;
class QLabel;
class QToolButton;
class QWidget;
class StationRead;
class StationWrites;

/// The headphone settings of a group's SEKs edited at once: Balance, Volume
/// Min and Volume Max (the shared value or "—", arrows that move each member
/// from its own value, presets and typed numbers that set one value on
/// all) and the phones output. Shows what the store holds now: members are
/// looked up again on every change, and one that left is neither shown nor
/// written. Nothing is written while the station is read-only. onBusy and
/// onResult hear every change, also after the popover has closed. GUI thread.
class GroupIEMSettingsPopover : public QFrame
{
    Q_OBJECT
public:
    /// writes: not owned. devices: the SEKs of the group.
    GroupIEMSettingsPopover(StationWrites* writes, QList<MobileDevice> devices,
                            std::function<void(bool)> onBusy, std::function<void(const QString&)> onResult,
                            QWidget* parent = nullptr);

    [[nodiscard]] QList<MobileDevice> liveMembers() const;
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    /// The read-only line's text; its row is hidden while the station can be changed.
    [[nodiscard]] QLabel* lockLabel() const { return m_lock; }
    [[nodiscard]] bool showsLock() const;
    [[nodiscard]] QLabel* helpLabel() const { return m_help; }
    /// A row's parts; null while no member holds its key.
    [[nodiscard]] NumberEntryText* valueField(const QString& key) const;
    [[nodiscard]] DSStepArrows* arrows(const QString& key) const;
    [[nodiscard]] QToolButton* presetButton(const QString& key) const;
    [[nodiscard]] QWidget* valueGroup(const QString& key) const;
    [[nodiscard]] QLabel* countLabel(const QString& key) const;
    [[nodiscard]] QToolButton* phonesButton() const { return m_phones; }

    /// A number for a row's members: the same to all, or relative (each its own plus number).
    void commit(const GroupIEMRules::NumberRow& row, double number, bool relative);
    void setPhones(bool balanced);

private:
    struct RowParts
    {
        NumberEntryText* field = nullptr;
        DSStepArrows* arrows = nullptr;
        QToolButton* presets = nullptr;
        QWidget* group = nullptr;
        QLabel* count = nullptr;
    };
    void refresh();
    void numberRow(const GroupIEMRules::NumberRow& row, const QList<MobileDevice>& live, int line);
    void phonesRow(const QList<MobileDevice>& live, int line);
    [[nodiscard]] QLabel* countCell(const QList<MobileDevice>& members, const QList<MobileDevice>& live);
    [[nodiscard]] QList<MobileDevice> membersOf(const QString& key) const;
    QCoro::Task<> report(QCoro::Task<QString> change);

    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    QList<MobileDevice> m_devices;
    std::function<void(bool)> m_onBusy;
    std::function<void(const QString&)> m_onResult;
    std::optional<QString> m_readOnly;
    QLabel* m_title = nullptr;
    QWidget* m_lockRow = nullptr;
    QLabel* m_lock = nullptr;
    QLabel* m_help = nullptr;
    QWidget* m_rows = nullptr;
    QGridLayout* m_grid = nullptr;
    QHash<QString, RowParts> m_parts;
    QToolButton* m_phones = nullptr;
};
