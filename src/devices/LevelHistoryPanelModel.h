#pragma once

#include "devices/LevelHistoryLayout.h"
#include "records/zadezavu/MobileDevice.h"

#include <QColor>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>
#include <array>

/// The last device selection of any level history panel, for as long as
/// the application runs; never saved. GUI thread.
namespace LevelHistorySelectionMemory {
QSet<QString>& refs();
} // namespace LevelHistorySelectionMemory

/// Which devices of one station a level history panel charts: a selection
/// of device refs ("<station id>/<mtUid>") kept in the process-wide memory,
/// the recorded tracks of each ticked device in the device's colour, and
/// requests from other pages that replace the selection. GUI thread.
class LevelHistoryPanelModel
{
public:
    /// The metering page's device colours, taken by position modulo ten.
    static const std::array<QColor, 10>& palette();
    [[nodiscard]] static QColor colorAt(qsizetype index);

    LevelHistoryPanelModel(const LevelHistory& history, QUuid storeId);

    [[nodiscard]] QString ref(const MobileDevice& device) const;
    /// MIC, IEM left, IEM right of the device, those recorded so far, named after its current name.
    [[nodiscard]] QList<LevelHistoryTrack> tracksFor(const MobileDevice& device, const QColor& color) const;
    /// The tracks of the ticked devices in the station's order.
    [[nodiscard]] QList<LevelHistoryTrack> tracks(const QList<MobileDevice>& devices) const;
    /// "MIC · IEM L · IEM R", or "no data".
    [[nodiscard]] QString kindsText(const MobileDevice& device) const;
    [[nodiscard]] QString rowTip(const MobileDevice& device) const;
    [[nodiscard]] static QString allTip(qsizetype count);

    [[nodiscard]] const QSet<QString>& selected() const { return m_selected; }
    [[nodiscard]] bool isSelected(const MobileDevice& device) const
    {
        return m_selected.contains(ref(device));
    }
    void setSelected(const MobileDevice& device, bool on);
    /// Exactly the refs of the listed devices; other stations' refs are dropped.
    void selectAll(const QList<MobileDevice>& devices);
    void clear();
    /// On showing: the selection starts as the remembered one, then a pending request wins.
    void shown();
    /// Replaces the selection with the devices of the requested keys; true
    /// when there was a request (the caller empties it after this update).
    bool applyRequest();

private:
    [[nodiscard]] QStringList kinds(const MobileDevice& device) const;
    void remember();

    const LevelHistory& m_history;
    QString m_storeKey;
    QSet<QString> m_selected;
};
