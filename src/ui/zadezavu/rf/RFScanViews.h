#pragma once

#include "coordination/scans/ScanResult.h"
#include "zadezavu/records/Antenna.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/pollers/ScanResultsPoller.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class ClockTimer;
class QBoxLayout;
class QGridLayout;
class QLabel;
class QPainter;
class QVariantAnimation;
class RFGlyph;
class StationRead;
class StationState;

/// Asks the Frequency Scan page to show an antenna and zoom to a frequency:
/// stores both in the user defaults ("scanAntenna", "scanFocusKHz"); the
/// caller then opens the page.
namespace ScanFocus {

inline constexpr auto kFocusKey = "scanFocusKHz";
void request(const QString& antennaId, double kHz);

} // namespace ScanFocus

/// The small spectrum preview of one antenna's scanner: while the antenna
/// scans and the preview is shown it watches the store's poller of the
/// antenna's scan results (shared with every other view of them) and keeps
/// the last picture with values; a preview that does not scan asks nothing.
/// An offline station has no client, so nothing is ever drawn there. The
/// watch ends when scanning stops, the preview hides or goes. GUI thread.
class MiniScanView : public QWidget
{
    Q_OBJECT
public:
    static constexpr qint64 kPollMs = ScanResultsPoller::kIntervalMs;

    MiniScanView(StationRead* store, const StationState* connection, QString antennaId,
                 QWidget* parent = nullptr);
    ~MiniScanView() override;

    void setScanning(bool scanning);
    [[nodiscard]] bool scanning() const { return m_scanning; }
    /// Tall: 260 points high, else a 26-point strip; width in points.
    void setShape(bool tall, double widthPoints);
    [[nodiscard]] const ScanResult& result() const { return m_result; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void paintTrace(QPainter& p, const QRectF& area) const;
    void followScanning();
    void takeResults();

    QPointer<ScanResultsPoller> m_results;
    QString m_antennaId;
    bool m_scanning = false;
    bool m_tall = false;
    double m_widthPoints = 150;
    ScanResult m_result;
    PollWatch m_watch;
};

/// The orange "SCANNING" capsule with the running time of an antenna's scan
/// (from the store's scan start mark), redrawn every second on the shared
/// clock while shown; its radio-waves symbol pulses. GUI thread.
class ScanningTag : public QWidget
{
    Q_OBJECT
public:
    ScanningTag(StationRead* store, QString antennaId, QWidget* parent = nullptr);

    /// "SCANNING" and, when the start is known, the running time.
    [[nodiscard]] QString text() const;
    [[nodiscard]] QString timeText() const;
    /// How the tag fits its room: on one line, the time under the word, or
    /// the symbol and the time alone.
    enum class Shape : quint8 { oneLine, twoLines, timeOnly };
    /// The room the tag may take in points (0: any).
    void setRoom(double widthPoints, double heightPoints = 0);
    [[nodiscard]] Shape shape() const { return m_shape; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void arrange();

    WeakStationRead m_store;
    QString m_antennaId;
    QGridLayout* m_grid = nullptr;
    QSizeF m_room;
    Shape m_shape = Shape::oneLine;
    RFGlyph* m_symbol = nullptr;
    QLabel* m_word = nullptr;
    QLabel* m_time = nullptr;
    ClockTimer* m_timer = nullptr;
    QVariantAnimation* m_pulse = nullptr;
};

class BigDisclosureHeader;
class RFSwitch;

/// The "RF Scan" row under the channel rows: per antenna column a switch
/// that starts scanning (through the page's confirmation) or stops it at
/// once, and the antenna's preview with its scanning tag; the header's
/// disclosure enlarges the previews. Everything read from the store's
/// mirror on setState(). GUI thread.
class RFScanRow : public QWidget
{
    Q_OBJECT
public:
    struct Actions
    {
        std::function<void(bool expanded)> setExpanded;
        std::function<void()> toggleAllRows;
        /// Switch on: the page asks first.
        std::function<void(const Antenna&)> requestScan;
        /// Switch off: sent at once.
        std::function<void(const Antenna&)> stopScan;
        /// A preview's double-click.
        std::function<void(const QString& antennaId)> openScan;
    };

    RFScanRow(StationRead* store, const StationState* connection, Actions actions, QWidget* parent = nullptr);
    void setState(bool expanded, double channelColumn, double antennaColumn);

    [[nodiscard]] BigDisclosureHeader* header() const { return m_header; }
    [[nodiscard]] RFSwitch* scanSwitch(const QString& id) const;
    [[nodiscard]] MiniScanView* preview(const QString& id) const;
    [[nodiscard]] ScanningTag* tag(const QString& id) const;

private:
    struct Cell
    {
        QWidget* widget = nullptr;
        QBoxLayout* layout = nullptr;
        RFSwitch* toggle = nullptr;
        MiniScanView* preview = nullptr;
        ScanningTag* tag = nullptr;
    };
    [[nodiscard]] std::optional<Antenna> antenna(const QString& id) const;

    WeakStationRead m_store;
    Actions m_actions;
    QWidget* m_headerCell = nullptr;
    BigDisclosureHeader* m_header = nullptr;
    QList<Cell> m_cells;
    double m_antennaColumn = 240;
};
