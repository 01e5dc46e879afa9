#pragma once

#include "links/sennheiser/l6000/ChargerRecords.h"

#include <QWidget>
#include <functional>

class ChargerNameLabel;
class QLabel;
class QMenu;
class QToolButton;
class SlotSquare;
class WarningTip;

/// One L 6000 charger in a chargers grid: whether it answers (dot, and the
/// whole tile at half opacity when not), its name (renamed in place), its
/// warning, address, storage mode, an identify button and its four modules
/// of two bays. Its menu and the bays' menus call the charger manager.
/// Updated in place by setInfo (an open rename survives it); the online
/// rule is read at each refresh. GUI thread.
class ChargerTile : public QWidget
{
    Q_OBJECT
public:
    /// size: 0 small, 1 medium, 2 large (others clamped); onRemove: what
    /// "Remove device…" does, none for no such item.
    ChargerTile(const ChargerInfo& info, int size, std::function<void()> onRemove, QWidget* parent = nullptr);

    [[nodiscard]] const ChargerInfo& info() const { return m_info; }
    void setInfo(const ChargerInfo& info);
    /// Reads the clock, the manager and the family's mode again.
    void refresh();

    /// Side of a bay in points for a tile size: 30, 38, 48.
    [[nodiscard]] static double baySide(int size);
    /// The warning triangle's text: the charger's message (or that the
    /// reason is unknown) and the advice line.
    [[nodiscard]] static QString chargerWarningTip(const ChargerInfo& info);

    [[nodiscard]] bool online() const { return m_online; }
    /// The page revealed this charger: the tile draws its outline.
    [[nodiscard]] bool focused() const;
    /// The tile's menu as it would open now (owned by the caller).
    [[nodiscard]] QMenu* buildMenu(QWidget* parent);
    /// A bay's menu; nothing when it would be empty.
    [[nodiscard]] QMenu* buildBayMenu(int module, int subslot, QWidget* parent);
    [[nodiscard]] ChargerNameLabel* nameLabel() const { return m_name; }
    /// The square shown for the module's bay, or nothing (a blank panel or no grid).
    [[nodiscard]] SlotSquare* square(int module, int subslot) const;
    /// The blank panel shown for the module's bay, or nothing.
    [[nodiscard]] QWidget* blankPanel(int module, int subslot) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct Bay
    {
        SlotSquare* square = nullptr;
        QWidget* blank = nullptr;
    };

    QWidget* buildBays();
    void refreshBays();

    ChargerInfo m_info;
    int m_size;
    std::function<void()> m_onRemove;
    bool m_online = false;
    QWidget* m_dot = nullptr;
    WarningTip* m_dotWarning = nullptr;
    ChargerNameLabel* m_name = nullptr;
    QLabel* m_triangle = nullptr;
    WarningTip* m_triangleWarning = nullptr;
    QLabel* m_host = nullptr;
    QLabel* m_storage = nullptr;
    QToolButton* m_identify = nullptr;
    QWidget* m_bays = nullptr;
    QLabel* m_noBays = nullptr;
    Bay m_cells[4][2];
};
