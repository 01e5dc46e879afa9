#pragma once

#include "foundation/families/OtherSystemKind.h"
#include "records/session/SessionRecords.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <functional>
#include <optional>

class AppModel;
class CommitTextField;
class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class TabForm;

/// "Plan without a network": every planned device of the families that
/// plan, family by family, one card per device, where names and
/// frequencies are typed into the work session's plan (its entries in one
/// Tab chain: all names, then all frequencies), offline devices are bound
/// to a live device or removed, and the add-devices wizard is opened for
/// one family. A first block makes a Zadezavu offline base station. Follows
/// the plan and the families' devices, updating cards in place so that an
/// entry keeps its focus. "New offline base station…" and "Done" close
/// first and open what follows on a later turn of the event loop, so two
/// sheets are never up at once. 760 × 640 points. GUI thread.
class PlannedDevicesSheet final : public QDialog
{
    Q_OBJECT
public:
    /// "New offline base station…" gives `newOfflineStation` (bound where
    /// the sheet is made); "Done" shows the hub's pages through `app`.
    PlannedDevicesSheet(AppModel& app, std::function<void()> newOfflineStation, QWidget* parent = nullptr);
    ~PlannedDevicesSheet() override;

    // What tests and the self-checks reach.
    /// An entry by its field id (PlannedDevicesBoard::fieldId).
    [[nodiscard]] CommitTextField* field(const QString& id) const;
    [[nodiscard]] TabForm* tabForm() const { return m_tabForm; }
    /// The family's note while it plans nothing (hidden otherwise).
    [[nodiscard]] QLabel* emptyNote(OtherSystemKind kind) const;
    [[nodiscard]] QPushButton* addButton(OtherSystemKind kind) const;
    /// An offline device's bind menu; null for other devices.
    [[nodiscard]] QMenu* bindMenu(OtherSystemKind kind, const QString& deviceId) const;
    [[nodiscard]] QToolButton* removeButton(OtherSystemKind kind, const QString& deviceId) const;
    /// The status text beside the device name ("offline device", "online", the host).
    [[nodiscard]] QLabel* statusText(OtherSystemKind kind, const QString& deviceId) const;
    [[nodiscard]] QPushButton* newOfflineButton() const { return m_newOffline; }
    [[nodiscard]] QPushButton* doneButton() const { return m_done; }
    /// The add-devices wizard while it is open.
    [[nodiscard]] QDialog* wizard() const { return m_wizard; }
    [[nodiscard]] std::optional<OtherSystemKind> addingFor() const { return m_addingFor; }

    /// Brings the cards up to date with the plan and the families.
    void refresh();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct ChannelEntries
    {
        QLabel* label = nullptr;
        CommitTextField* name = nullptr;
        CommitTextField* frequency = nullptr;
    };
    struct Card
    {
        QWidget* box = nullptr;
        QLabel* dot = nullptr;
        CommitTextField* name = nullptr;
        QLabel* status = nullptr;
        QPushButton* bind = nullptr;
        QToolButton* remove = nullptr;
        QHash<QString, ChannelEntries> channels;
    };
    struct Block
    {
        QLabel* empty = nullptr;
        QPushButton* add = nullptr;
        QVBoxLayout* cards = nullptr;
        /// What the cards were made for: each device's id and channel keys.
        QStringList shape;
        QHash<QString, Card> byId;
    };

    QWidget* buildHeader();
    QWidget* buildZadezavuBlock(QWidget* parent);
    QWidget* buildFamilyBlock(OtherSystemKind kind, QWidget* parent);
    QWidget* buildFooter();
    Card makeCard(OtherSystemKind kind, const SessionDevice& device, QWidget* parent);
    void showCard(OtherSystemKind kind, Card& card, const SessionDevice& device);
    void fillBindMenu(OtherSystemKind kind, const QString& deviceId, QMenu* menu);
    void openWizard(OtherSystemKind kind);
    void newOffline();
    void finish();

    AppModel& m_app;
    std::function<void()> m_newOfflineStation;
    TabForm* m_tabForm = nullptr;
    QHash<OtherSystemKind::Value, Block> m_blocks;
    QPushButton* m_newOffline = nullptr;
    QPushButton* m_done = nullptr;
    QPointer<QDialog> m_wizard;
    std::optional<OtherSystemKind> m_addingFor;
};
