#pragma once

#include "records/zadezavu/LinkMode.h"
#include "zadezavu/shell/links/LinkModeListRules.h"

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class LinkModeList;
#include <QDialog>
#include <QFrame>

/// The button through which a page chooses an audio link mode: the current
/// mode's range-colour dot and short name. A click opens the link-mode list
/// beside the button where the screen has room, or in a sheet where it has
/// none; a pick closes the list and then hands the mode's id to onSelect.
/// The owner keeps the selection and hands the new state back through
/// update(); the picker changes nothing on the station. Modes that need
/// more time slots than the owner says are free (setFreeSlots) are dimmed
/// and cannot be chosen. GUI thread.
class LinkModePicker : public QWidget
{
    Q_OBJECT
public:
    /// noneTitle and onNone: a "none" entry at the top of the list, only
    /// when both are given. disabled: drawn at half opacity, opens nothing.
    LinkModePicker(std::optional<qint64> selection, QList<LinkMode> modes, std::optional<qint64> rfChannelId,
                   std::optional<qint64> excludingLinkId, bool disabled, std::optional<QString> noneTitle,
                   std::function<void()> onNone, std::function<void(qint64)> onSelect,
                   QWidget* parent = nullptr);
    ~LinkModePicker() override;

    /// Shows the owner's state; calls nothing back.
    void update(std::optional<qint64> selection, const QList<LinkMode>& modes,
                std::optional<qint64> rfChannelId);
    /// Free time slots of the RF channel for this link; nothing: every mode fits.
    void setFreeSlots(std::optional<qint64> free);
    /// Replaces the "none" entry (both given) or drops it.
    void setNone(std::optional<QString> title, std::function<void()> onNone);
    /// A share in per cent: "0.8 %" below 1, else whole ("13 %").
    [[nodiscard]] static QString percentText(double percent);

    [[nodiscard]] std::optional<qint64> selection() const { return m_selection; }
    [[nodiscard]] const QList<LinkMode>& modes() const { return m_modes; }
    [[nodiscard]] std::optional<qint64> rfChannelId() const { return m_rfChannelId; }
    [[nodiscard]] std::optional<qint64> excludingLinkId() const { return m_excludingLinkId; }
    [[nodiscard]] std::optional<qint64> freeSlots() const { return m_freeSlots; }
    /// The "none" entry's title while the list offers one.
    [[nodiscard]] std::optional<QString> noneEntry() const;
    /// What the button shows: the short name, or "–".
    [[nodiscard]] QString buttonText() const;

    /// Opens the list where the screen under the button has room (a click does it).
    void presentList();
    /// The same within a given available area (global coordinates); for
    /// the places tests and pictures need.
    void presentList(const std::optional<QRectF>& available);
    /// The open list (popover or sheet); nothing while closed.
    [[nodiscard]] LinkModeList* list() const;
    [[nodiscard]] bool popoverOpen() const { return m_popover != nullptr; }
    [[nodiscard]] bool sheetOpen() const { return m_sheet != nullptr; }
    [[nodiscard]] QFrame* popover() const { return m_popover.data(); }
    [[nodiscard]] QDialog* sheet() const { return m_sheet.data(); }
    [[nodiscard]] LinkModeListRules::Edge edge() const { return m_edge; }
    void closeList();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    LinkModeList* makeList(QWidget* parent, bool inSheet);
    void picked(qint64 id);
    void chooseNone();

    std::optional<qint64> m_selection;
    std::optional<qint64> m_freeSlots;
    QList<LinkMode> m_modes;
    std::optional<qint64> m_rfChannelId;
    std::optional<qint64> m_excludingLinkId;
    std::optional<QString> m_noneTitle;
    std::function<void()> m_onNone;
    std::function<void(qint64)> m_onSelect;
    LinkModeListRules::Edge m_edge = LinkModeListRules::Edge::bottom;
    QPointer<QFrame> m_popover;
    QPointer<QDialog> m_sheet;
    QPointer<LinkModeList> m_list;
    QString m_ownTip; ///< the button's own tip as last set
};
