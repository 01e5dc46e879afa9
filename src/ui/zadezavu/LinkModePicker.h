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
/// onSelect and the owner hands the new state back through update(). This is
/// the plain choice; the channel and link it is given are kept for the
/// fuller picker that also weighs the RF channel's room. GUI thread.
class LinkModePicker : public QWidget
{
    Q_OBJECT
public:
    /// noneTitle and onNone: an entry for "no mode" first, when given.
    LinkModePicker(qint64 selection, QList<LinkMode> modes, std::optional<qint64> rfChannelId,
                   std::optional<qint64> excludingLinkId, bool disabled, std::optional<QString> noneTitle,
                   std::function<void()> onNone, std::function<void(qint64)> onSelect,
                   QWidget* parent = nullptr);

    /// Shows the owner's state; calls nothing back.
    void update(qint64 selection, const QList<LinkMode>& modes, std::optional<qint64> rfChannelId);
    [[nodiscard]] QComboBox* comboBox() const { return m_combo; }
    [[nodiscard]] std::optional<qint64> rfChannelId() const { return m_rfChannelId; }
    [[nodiscard]] std::optional<qint64> excludingLinkId() const { return m_excludingLinkId; }

private:
    void fill();

    qint64 m_selection;
    QList<LinkMode> m_modes;
    std::optional<qint64> m_rfChannelId;
    std::optional<qint64> m_excludingLinkId;
    std::optional<QString> m_noneTitle;
    std::function<void()> m_onNone;
    std::function<void(qint64)> m_onSelect;
    QComboBox* m_combo = nullptr;
};
