#pragma once

#include "zadezavu/records/LinkMode.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;

/// Chooses an audio link mode from the modes offered, each under its label
/// among them ("LIVE (mono)"). The owner keeps the selection: a pick calls
/// onSelect and the owner hands the new state back through update(). Modes
/// that need more time slots than the owner says are free (setFreeSlots)
/// are dimmed and cannot be chosen. GUI thread.
class LinkModePicker : public QWidget
{
    Q_OBJECT
public:
    /// noneTitle and onNone: an entry for "no mode" first, only when both are given.
    /// No selection, or one outside the modes, shows that entry (or nothing).
    LinkModePicker(std::optional<qint64> selection, QList<LinkMode> modes, std::optional<qint64> rfChannelId,
                   std::optional<qint64> excludingLinkId, bool disabled, std::optional<QString> noneTitle,
                   std::function<void()> onNone, std::function<void(qint64)> onSelect,
                   QWidget* parent = nullptr);

    /// Shows the owner's state; calls nothing back.
    void update(std::optional<qint64> selection, const QList<LinkMode>& modes,
                std::optional<qint64> rfChannelId);
    /// Free time slots of the RF channel for this link; nothing: every mode fits.
    void setFreeSlots(std::optional<qint64> free);
    /// Replaces the "no mode" entry (both given) or drops it.
    void setNone(std::optional<QString> title, std::function<void()> onNone);
    /// A share in per cent: "0.8 %" below 1, else whole ("13 %").
    [[nodiscard]] static QString percentText(double percent);
    [[nodiscard]] QComboBox* comboBox() const { return m_combo; }
    [[nodiscard]] std::optional<qint64> rfChannelId() const { return m_rfChannelId; }
    [[nodiscard]] std::optional<qint64> excludingLinkId() const { return m_excludingLinkId; }

private:
    void fill();

    std::optional<qint64> m_selection;
    std::optional<qint64> m_freeSlots;
    QList<LinkMode> m_modes;
    std::optional<qint64> m_rfChannelId;
    std::optional<qint64> m_excludingLinkId;
    std::optional<QString> m_noneTitle;
    std::function<void()> m_onNone;
    std::function<void(qint64)> m_onSelect;
    QComboBox* m_combo = nullptr;
};
