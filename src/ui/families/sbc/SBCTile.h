#pragma once

#include "links/shure/sbc/SBCRecords.h"
#include "ui/kit/chrome/ElidedLabel.h"
#include "ui/kit/controls/CommitTextField.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class QFrame;
class QGraphicsOpacityEffect;
class QHBoxLayout;
class ElidedLabel;
class QLabel;
class QMenu;
class QToolButton;
class SBCBaySquare;
class SBCManager;
class WarningTip;

/// One Shure charger as a tile: status dot, name (plain text) and warning
/// triangle, model badge, address ("simulator" for a simulated one),
/// storage symbol and identify button (only while live), the error row
/// (only while not live), and its bays in columns of two with the module
/// labels below. Live means connected and heard from less than 30 s ago;
/// a tile that is not is dimmed. The context menu identifies, renames (a
/// popover), switches storage mode and asks for removal; every command
/// goes through the manager, which decides on access. Updated in place by
/// setCharger(). GUI thread.
class SBCTile final : public QWidget
{
    Q_OBJECT
public:
    /// manager: not owned, outlives the tile. size: 0…2 (others clamped).
    /// onRemove: none leaves removal out of the menu.
    SBCTile(SBCManager& manager, const SBCCharger& charger, int size, std::function<void()> onRemove,
            QWidget* parent = nullptr);

    /// Shows the record; the live test is made again.
    void setCharger(const SBCCharger& charger);
    [[nodiscard]] const SBCCharger& charger() const { return m_charger; }
    [[nodiscard]] bool isLive() const { return m_live; }
    /// 1 while live, 0.55 otherwise.
    [[nodiscard]] double opacity() const;

    /// The context menu (the caller owns it).
    [[nodiscard]] QMenu* menu(QWidget* parent);
    void identify();
    /// Opens the rename popover.
    void startRenaming();
    [[nodiscard]] bool isRenaming() const { return m_renaming != nullptr; }
    [[nodiscard]] CommitTextField* renameField() const { return m_renameField; }

    // ---- parts (tests, gallery) ----
    [[nodiscard]] QLabel* nameLabel() const { return m_name; }
    [[nodiscard]] QLabel* addressLabel() const { return m_address; }
    [[nodiscard]] QLabel* errorLabel() const { return m_error; }
    [[nodiscard]] QLabel* warningSymbol() const { return m_warning; }
    [[nodiscard]] QLabel* storageSymbol() const { return m_storage; }
    [[nodiscard]] QToolButton* identifyButton() const { return m_identify; }
    [[nodiscard]] const QList<SBCBaySquare*>& squares() const { return m_squares; }
    /// The module labels of the columns, in order (before eliding); empty while none is shown.
    [[nodiscard]] QStringList moduleLabels() const;
    [[nodiscard]] int columnCount() const { return int(m_columns.size()); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void refresh();
    void rebuildBays();

    SBCManager& m_manager;
    SBCCharger m_charger;
    int m_size;
    std::function<void()> m_onRemove;
    bool m_live = false;

    QWidget* m_dot = nullptr;
    ElidedLabel* m_name = nullptr;
    QLabel* m_warning = nullptr;
    WarningTip* m_warningTip = nullptr;
    QLabel* m_badge = nullptr;
    QLabel* m_address = nullptr;
    QLabel* m_storage = nullptr;
    QToolButton* m_identify = nullptr;
    QLabel* m_error = nullptr;
    QHBoxLayout* m_bayRow = nullptr;
    QList<QWidget*> m_columns;
    QList<SBCBaySquare*> m_squares;
    QList<ElidedLabel*> m_modules;
    QStringList m_moduleTexts;
    QGraphicsOpacityEffect* m_fade = nullptr;
    QPointer<QFrame> m_renaming;
    QPointer<CommitTextField> m_renameField;
};
