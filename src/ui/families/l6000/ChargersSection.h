#pragma once

#include "links/sennheiser/l6000/ChargerRecords.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class AdaptiveGridLayout;
class ChargerTile;
class ClockTimer;
class QAbstractButton;
class QDialog;
class QFrame;
class QLabel;
class QLineEdit;

/// The L 6000 chargers block every charger page embeds: a header with the
/// online count, the search activity and the add, search-again and
/// data-folder buttons, the manager's last message, then one ChargerTile
/// per charger at a fixed width (as many columns as fit), or a row saying
/// none was found. The add popover takes a typed address and lists the
/// typed ones and the removed chargers to bring back; a tile's removal goes
/// through the shell's removal sheet. Empty, and no viewer, while the family
/// is switched off; otherwise one viewer of the chargers while shown. Tiles
/// are kept by charger id and updated in place. GUI thread.
class ChargersSection : public QWidget
{
    Q_OBJECT
public:
    /// tileWidth: in points; size: the tile size 0…2.
    ChargersSection(int tileWidth, int size, QWidget* parent = nullptr);
    ~ChargersSection() override;

    void refresh();
    /// The tiles in list order.
    [[nodiscard]] QList<QWidget*> tiles() const;
    [[nodiscard]] ChargerTile* tile(const QString& id) const;
    /// How many of the chargers answer at `now` (ChargerManager::answering).
    [[nodiscard]] static int onlineCount(const QList<ChargerInfo>& chargers, const QDateTime& now);
    /// "2 / 5 online".
    [[nodiscard]] QString countText() const;
    [[nodiscard]] QLabel* statusLine() const { return m_status; }
    [[nodiscard]] QWidget* content() const { return m_content; }
    [[nodiscard]] QAbstractButton* refreshButton() const { return m_refresh; }

    // ---- the add popover ------------------------------------------------------------------
    void openAdd();
    /// The open popover, or nothing.
    [[nodiscard]] QFrame* addPopover() const;
    [[nodiscard]] QLineEdit* addressField() const;
    /// Adds the typed address; closes the popover and clears the text when taken.
    void add();
    /// Brings every removed charger back; the popover stays open.
    void showRemoved();
    /// Asks to remove the charger from the list (the shell's sheet); false when it is not listed.
    bool requestRemoval(const QString& id);
    /// The removal sheet while it is open.
    [[nodiscard]] QDialog* removalSheet() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* buildHeader();
    void refreshHeader();
    void refreshStatus();
    void refreshTiles();
    void refreshEnabled();
    void refreshPopover();
    /// The clock moved: the online rule may give other answers.
    void refreshOnline();

    int m_tileWidth;
    int m_size;
    QWidget* m_content = nullptr;
    QLabel* m_count = nullptr;
    QWidget* m_spinner = nullptr;
    QAbstractButton* m_addButton = nullptr;
    QAbstractButton* m_refresh = nullptr;
    QLabel* m_status = nullptr;
    QWidget* m_empty = nullptr;
    QLabel* m_emptyText = nullptr;
    QWidget* m_gridHost = nullptr;
    AdaptiveGridLayout* m_grid = nullptr;
    QHash<QString, ChargerTile*> m_tiles;
    QList<ChargerTile*> m_order;
    QString m_ipText;
    QPointer<QFrame> m_popover;
    QPointer<QLineEdit> m_field;
    QPointer<QWidget> m_popoverLists;
    QPointer<QDialog> m_removalSheet;
    QPointer<ClockTimer> m_ticker;
};
