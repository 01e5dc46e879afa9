#pragma once

#include "devices/LevelHistoryViewport.h"
#include "ui/metering/LevelHistoryDrawing.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class ChartKeyZoomMonitor;
struct FilePanel;
class ChartZoomButtons;
class ClockTimer;
class LevelHistoryInputView;
class LevelHistoryOverview;
class QAbstractButton;
class QButtonGroup;
class QFutureWatcherBase;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QThreadPool;
class QToolButton;
struct LevelHistoryPicture;

/// The level history chart of some tracks: a toolbar (scale, pause, live,
/// zoom, span, CSV and PNG export), the label column and plot of the
/// tracks' peak and RMS, and the strip of the whole hour. The window lives
/// in a LevelHistoryViewport; G / H zoom, Space pauses and Ctrl+0 resets
/// through the chart key zoomer while the chart is shown. The plot redraws
/// at an interval that grows with the span, the strip once a second, and
/// neither while hidden. GUI thread.
class LevelHistoryView : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kGap = 8;
    static constexpr double kPngWidth = 1400;
    /// The export picture's bound: past it the picture has fewer than two pixels per point.
    static constexpr double kPngMaxPixels = 32e6;
    /// An export that takes longer shows its progress, with a way to cancel.
    static constexpr int kPngProgressAfterMs = 400;
    /// While an export picture is drawn the plot follows the time at most this often.
    static constexpr qint64 kExportRedrawMs = 1000;

    explicit LevelHistoryView(QList<LevelHistoryTrack> tracks, QWidget* parent = nullptr);
    ~LevelHistoryView() override;

    [[nodiscard]] const QList<LevelHistoryTrack>& tracks() const { return m_tracks; }
    /// New tracks keep the window: pause and zoom stay as they are.
    void setTracks(QList<LevelHistoryTrack> tracks);
    [[nodiscard]] LevelHistoryViewport& viewport() { return m_viewport; }
    [[nodiscard]] LevelHistoryInputView* input() const { return m_input; }
    [[nodiscard]] LevelHistoryOverview* overview() const { return m_overview; }
    [[nodiscard]] ChartKeyZoomMonitor* keys() const { return m_keys; }

    /// Asks where and writes the levels of the visible window; a write error shows a toast.
    void exportCSV();
    /// The picture of the window in the light palette at two pixels per point
    /// (fewer past kPngMaxPixels), drawn off the GUI thread; once it is drawn,
    /// asks where and writes it. Returns at once: the window goes on
    /// meanwhile, and what is left of an export goes with the view.
    void exportPNG();
    /// Where exportPNG() draws: the global thread pool unless set (a test
    /// holds a pool of its own to see the chart while an export runs).
    void setExportPool(QThreadPool* pool) { m_exportPool = pool; }
    /// The picture exportPNG() saves, drawn on the calling thread.
    [[nodiscard]] QImage snapshot() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    class ChartArea;

    /// What the export picture is drawn from, now.
    [[nodiscard]] LevelHistoryPicture picture() const;
    void buildToolbar(QWidget* bar);
    void configureKeys();
    void showTracks();
    /// The chart area as high as the tracks, at its scale.
    void fitArea();
    void changed();
    /// The span's ink: the secondary one unless zoomed, in the look of the moment.
    void inkSpan();
    void redraw();
    void restartRedraw();
    /// Asks where and writes an export's picture, or tells that drawing it failed.
    void savePicture(bool failed, const QByteArray& png);
    /// Asks where an export goes, and writes it there once chosen.
    void saveExport(std::function<FilePanel()> panel, QByteArray bytes);

    QList<LevelHistoryTrack> m_tracks;
    LevelHistoryLayout m_layout;
    LevelHistoryViewport m_viewport;
    ChartKeyZoomMonitor* m_keys = nullptr;
    ChartArea* m_area = nullptr;
    QScrollArea* m_scroll = nullptr;
    LevelHistoryInputView* m_input = nullptr;
    LevelHistoryOverview* m_overview = nullptr;
    QLabel* m_hint = nullptr;
    QButtonGroup* m_scales = nullptr;
    QToolButton* m_pause = nullptr;
    QToolButton* m_live = nullptr;
    QLabel* m_paused = nullptr;
    ChartZoomButtons* m_zoom = nullptr;
    QLabel* m_span = nullptr;
    QToolButton* m_csv = nullptr;
    QToolButton* m_png = nullptr;
    ClockTimer* m_plotTimer = nullptr;
    ClockTimer* m_stripTimer = nullptr;
    qint64 m_plotIntervalMs = 0;
    bool m_exporting = false;
    QThreadPool* m_exportPool = nullptr;
    /// The export under way, cancelled when the view goes.
    QPointer<QFutureWatcherBase> m_export;
};
