#pragma once

#include "platform/OncePerTurn.h"
#include "ui/kit/chrome/ElidedLabel.h"

#include <QHash>
#include <QStringList>
#include <QWidget>

class CommitTextField;
class QLabel;
class QPushButton;
class QVBoxLayout;

/// The inspector of a selection that holds channels of both Digital 6000 and
/// EW-DX: the count, a note, Mute and Unmute for all, and per channel its
/// family badge, title, MUTE mark, name and frequency fields and the reason
/// its family refuses writes. Every edit goes straight to the channel's
/// family (Digital 6000 asked first); nothing is kept pending. Values follow
/// the families in place; rows are made anew only when the ids change. GUI
/// thread.
class SennheiserMixedInspector final : public QWidget
{
    Q_OBJECT
public:
    /// ids: the selected channel ids in display order.
    explicit SennheiserMixedInspector(const QStringList& ids, QWidget* parent = nullptr);

    void setChannelIds(const QStringList& ids);
    [[nodiscard]] const QStringList& channelIds() const { return m_ids; }

    /// What a frequency field's commit does: the kHz sent, the format toast
    /// for a text that is no frequency, nothing for an empty one.
    void commitFrequency(const QString& id, const QString& text);
    void commitName(const QString& id, const QString& text);
    /// Mute (true) or unmute every channel.
    void muteAll(bool on);

    // What it shows (tests).
    [[nodiscard]] QLabel* countLabel() const { return m_count; }
    [[nodiscard]] QPushButton* muteButton() const { return m_mute; }
    [[nodiscard]] QPushButton* unmuteButton() const { return m_unmute; }
    /// The ids that have a row, in order.
    [[nodiscard]] QStringList rowIds() const;
    [[nodiscard]] QLabel* titleLabel(const QString& id) const;
    [[nodiscard]] QLabel* muteMark(const QString& id) const;
    [[nodiscard]] QLabel* blockedLabel(const QString& id) const;
    [[nodiscard]] CommitTextField* nameField(const QString& id) const;
    [[nodiscard]] CommitTextField* frequencyField(const QString& id) const;

private:
    struct Row
    {
        ElidedLabel* title = nullptr;
        QLabel* mute = nullptr;
        QLabel* blocked = nullptr;
        CommitTextField* name = nullptr;
        CommitTextField* frequency = nullptr;
    };
    void rebuild();
    void refresh();
    QWidget* makeRow(const QString& id, QWidget* parent);

    QStringList m_ids;
    QStringList m_rowIds;
    QHash<QString, Row> m_rows;
    QLabel* m_count = nullptr;
    QPushButton* m_mute = nullptr;
    QPushButton* m_unmute = nullptr;
    QVBoxLayout* m_list = nullptr;
    OncePerTurn m_refresh{this, [this] { refresh(); }};
};
