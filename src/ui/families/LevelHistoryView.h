#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

/// One recorded level track to chart: its recording key (for a Digital
/// 6000 channel "d6000/<receiver>/rx<n>"), title and colour.
struct LevelHistoryTrack
{
    QString id;
    QString title;
    QColor color;
    std::optional<QString> group;
    std::optional<QString> deviceName;
    std::optional<QString> kind;
};

/// The one-hour level history of some tracks. The chart is not built yet:
/// the view names its tracks and says so. GUI thread.
class LevelHistoryView : public QWidget
{
    Q_OBJECT
public:
    explicit LevelHistoryView(QList<LevelHistoryTrack> tracks, QWidget* parent = nullptr);
    [[nodiscard]] const QList<LevelHistoryTrack>& tracks() const { return m_tracks; }

private:
    QList<LevelHistoryTrack> m_tracks;
};
