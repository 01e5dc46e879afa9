#pragma once

#include "devices/LevelHistoryLayout.h"

#include <QList>
#include <QString>
#include <QWidget>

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
