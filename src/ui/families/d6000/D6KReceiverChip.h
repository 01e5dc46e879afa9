#pragma once

#include "links/sennheiser/d6000/D6KRecords.h"

#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <functional>

class D6000Manager;
class QDialog;
class ElidedLabel;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

/// One receiver in the page's receivers bar: state dot (online by the one
/// rule), name, model badge, address, firmware, booster, last protocol
/// error and the application's lock; its menu renames the device name in
/// a popover, locks or unlocks, and asks for removal. GUI thread.
class D6KReceiverChip : public QFrame
{
    Q_OBJECT
public:
    D6KReceiverChip(const D6KReceiver& receiver, bool locked, D6000Manager& manager,
                    QWidget* parent = nullptr);

    void set(const D6KReceiver& receiver, bool locked);
    [[nodiscard]] const D6KReceiver& receiver() const { return m_receiver; }
    /// Asks for the receiver's removal; nothing offers it while unset.
    std::function<void()> onRemove;

    /// The chip's menu as shown on a right click (owned by the caller).
    [[nodiscard]] QMenu* makeMenu(QWidget* parent);
    /// Opens the rename popover with the receiver's current name.
    void startRename();
    /// Sends the typed name (the manager trims it) and closes the popover.
    void saveRename();
    [[nodiscard]] QDialog* renamePopover() const { return m_popover; }
    [[nodiscard]] QLineEdit* renameField() const { return m_field; }
    [[nodiscard]] QToolButton* lockButton() const { return m_lock; }
    [[nodiscard]] QLabel* dot() const { return m_dot; }
    [[nodiscard]] QLabel* boosterLabel() const { return m_booster; }
    [[nodiscard]] QLabel* protocolErrorMark() const { return m_protocol; }
    [[nodiscard]] bool isLocked() const { return m_locked; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void apply();

    D6KReceiver m_receiver;
    bool m_locked = false;
    D6000Manager& m_manager;
    QLabel* m_dot = nullptr;
    ElidedLabel* m_name = nullptr;
    QLabel* m_badge = nullptr;
    QLabel* m_host = nullptr;
    QLabel* m_firmware = nullptr;
    QLabel* m_booster = nullptr;
    QLabel* m_protocol = nullptr;
    QToolButton* m_lock = nullptr;
    QPointer<QDialog> m_popover;
    QPointer<QLineEdit> m_field;
};
