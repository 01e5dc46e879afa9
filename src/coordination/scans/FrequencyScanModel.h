#pragma once

#include "coordination/scans/ScanChartInput.h"
#include "coordination/scans/ScanHoverInfo.h"
#include "coordination/scans/ScanOverlays.h"
#include "coordination/scans/SpectrumZoom.h"
#include "coordination/scans/StoredScan.h"
#include "foundation/families/OtherSystemKind.h"
#include "zadezavu/records/Antenna.h"
#include "zadezavu/store/WriteTab.h"
#include "zadezavu/store/pollers/StationPoller.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class ScanRFDrafts;
class ScanResultsPoller;
class StationTabs;
class StationRead;
class StationWrites;

/// The frequency scan page of one base station without its widgets: the
/// stored settings the page shares with every station's page and through
/// which other pages steer it ("scanAntenna", "scanFocusKHz", the one-shot
/// "openCoordination", the hidden stations, the family switches and the
/// shown Digital 6000 scans, each heard through the user defaults' change
/// signal), the scanner's settings loaded once per showing and antenna and
/// saved through the store's write path, the sweep and its peak hold, the
/// view range with its history, and what the page derives (the antenna,
/// the full and the shown range, the status line, the sweep as scan
/// points, the chart's input).
///
/// While shown (appear() … disappear()) it watches the store's poller of
/// the antenna's results with a 1 s pause after each answer, so views of
/// the same antenna share one request at a time; a new antenna releases
/// the old watch at once (a read under way then drops its answer) and
/// starts afresh with an empty sweep. Nothing is asked of a station
/// without a live client (offline, disconnected). GUI thread.
class FrequencyScanModel : public QObject
{
    Q_OBJECT
public:
    static constexpr auto kAntennaKey = "scanAntenna";
    static constexpr auto kFocusKey = "scanFocusKHz";
    static constexpr auto kHiddenStationsKey = "scanHiddenStations";
    static constexpr auto kShownD6KKey = "scanShownD6KScans";
    static constexpr auto kOpenCoordinationKey = "openCoordination";
    static constexpr qint64 kPollPauseMs = 1000;
    static constexpr double kMinSpanMHz = 0.2;
    static constexpr int kHistoryLimit = 50;
    static constexpr double kFocusHalfMHz = 6.0;

    /// tabs: the open stations the drafts are checked against (none: only this one's).
    explicit FrequencyScanModel(WriteTab tab, StationTabs* tabs = nullptr, QObject* parent = nullptr);
    ~FrequencyScanModel() override;

    [[nodiscard]] StationRead* store() const;
    /// The tab's writes, for the page's channel editor.
    [[nodiscard]] StationWrites* writes() const;
    /// The tab's faces, for the sheets the page opens over it.
    [[nodiscard]] const WriteTab& tab() const { return m_tab; }
    [[nodiscard]] StationTabs* tabs() const { return m_tabs; }
    /// The RF channel frequencies tried on the page, drawn as previews.
    [[nodiscard]] ScanRFDrafts& drafts() const { return *m_drafts; }
    /// Brings a frequency into a zoomed view: the window (same width) centred
    /// on it inside the full range when it lies outside; else nothing.
    void reveal(double mhz);

    // ---- stored settings ---------------------------------------------------------------------
    /// "a" when none is stored.
    [[nodiscard]] QString antennaId() const;
    /// Stores the antenna; a shown page then polls it instead.
    void setAntennaId(const QString& id);
    [[nodiscard]] bool isShown(const char* flagKey) const;
    void setShown(const char* flagKey, bool on);

    // ---- page state ------------------------------------------------------------------------------
    [[nodiscard]] double refLevel() const { return m_refLevel; }
    [[nodiscard]] double sweepTime() const { return m_sweepTime; }
    [[nodiscard]] const QString& rbw() const { return m_rbw; }
    void setRefLevel(double dBm);
    void setSweepTime(double seconds);
    void setRbw(const QString& rbw);
    [[nodiscard]] const ScanResult& result() const { return m_result; }
    [[nodiscard]] const QList<double>& peakHold() const { return m_peakHold; }
    [[nodiscard]] const std::optional<QDateTime>& lastUpdate() const { return m_lastUpdate; }
    /// Empties the peak hold (the toolbar's Reset).
    void resetPeakHold();
    /// The zoom of the chart: its window (none: the full range), kept inside
    /// the full range as that moves, and its history of 50 without repeats.
    /// The page's input works on it directly; what the model changes itself
    /// (focus, reveal) it tells through changed().
    [[nodiscard]] SpectrumZoom& zoom() { return m_zoom; }
    [[nodiscard]] const SpectrumZoom& zoom() const { return m_zoom; }
    /// The zoomed range; nothing: the full range.
    [[nodiscard]] std::optional<MHzRange> viewRange() const;
    /// The range cut to the full range, not remembered.
    void setViewRange(std::optional<MHzRange> range);
    [[nodiscard]] const QList<std::optional<KHzRange>>& zoomHistory() const { return m_zoom.history(); }
    /// Records the view range unless it is the newest entry already (at most 50).
    void pushHistory();
    /// Widened to 0.2 MHz around its centre, the full range when it covers
    /// it, else moved inside the full range.
    void applyRange(MHzRange range);
    /// "520.000–530.000 MHz · 10 MHz" of the shown range.
    [[nodiscard]] QString viewText() const;
    [[nodiscard]] bool shown() const { return m_shown; }

    // ---- derived ---------------------------------------------------------------------------------
    [[nodiscard]] std::optional<Antenna> antenna() const;
    [[nodiscard]] QList<LicenseZone> zones() const;
    /// The sweep's span; without one the licence zones', else 470…698 MHz.
    [[nodiscard]] MHzRange fullRange() const;
    /// The view range within the full range (the full range when they do not overlap).
    [[nodiscard]] MHzRange range() const;
    /// The status box's text; nothing: no box.
    [[nodiscard]] std::optional<QString> statusMessage() const;
    /// The peak hold (else the sweep's peak) at whole kHz; nothing without a step.
    [[nodiscard]] QList<ScanPoint> currentScanPoints() const;
    /// "Frequency Scan – Antenna A".
    [[nodiscard]] QString title() const;
    /// The name of the sweep the coordination sheet shows.
    [[nodiscard]] QString coordinationScanName() const;
    /// Whether the antenna scans (the scanning tag's condition).
    [[nodiscard]] bool scanning() const;
    /// What the hover read-out reads, for the shown range.
    [[nodiscard]] ScanHoverInputs hoverInputs() const;
    /// The hover read-out at a frequency with the pointer's tolerance (MHz).
    [[nodiscard]] QString hoverInfo(double mhz, double toleranceMHz) const;
    /// What the chart draws for the shown range.
    [[nodiscard]] ScanChartInput chartInput() const;

    // ---- overlays ----------------------------------------------------------------------------
    /// The other stations hidden from the chart (station keys, "scanHiddenStations").
    [[nodiscard]] QSet<QString> hiddenStations() const { return storedHiddenStations(); }
    void setHidden(const QString& stationKey, bool hidden);
    /// The hidden station keys as stored, one set for every station's page.
    [[nodiscard]] static QSet<QString> storedHiddenStations();
    static void storeHiddenStations(const QSet<QString>& stationKeys);
    /// The device scans shown as traces ("scanShownD6KScans").
    [[nodiscard]] QSet<QString> shownD6K() const;
    void setD6KShown(const QString& id, bool shown);
    /// The other open stations in tab order (none without tabs).
    [[nodiscard]] QList<ReadTab> otherStations() const;
    [[nodiscard]] const QList<ScanOverlayBand>& overlayBands() const { return m_overlayBands; }
    [[nodiscard]] const QList<ScanConflictZone>& conflictZones() const { return m_conflicts; }
    [[nodiscard]] const QList<ScanCarrierMarker>& carrierMarkers() const { return m_carriers; }
    [[nodiscard]] const QList<ScanTrace>& visibleTraces() const { return m_traces; }
    /// The conflict line's title (empty without conflicts) and its tooltip.
    [[nodiscard]] QString conflictWarning() const;
    [[nodiscard]] QString conflictWarningTip() const;
    /// A family switch of the legend.
    struct LegendFamily
    {
        QString title;
        QColor color;
        QString key; ///< its show flag
        bool shown = true;
    };
    /// The legend's family switches: none for an offline station; a family
    /// that is not always listed only while it knows a device.
    [[nodiscard]] QList<LegendFamily> legendFamilies() const;
    /// The family's carrier switch of the page ("scanShowD6000" …), on when absent.
    [[nodiscard]] static QString familySwitchKey(OtherSystemKind kind);
    /// Builds the overlays again from their inputs (the page does when they
    /// change; the families' carriers are read again with every sweep).
    void refreshOverlays();

    // ---- lifecycle and the scanner ------------------------------------------------------------
    /// The page came on screen: hands over a focus request and the
    /// coordination flag, loads the settings and starts polling.
    void appear();
    /// The page left the screen: the loads and the polling stop.
    void disappear();
    /// Loads the scanner's settings of the antenna (refLevel and sweepTime
    /// as numbers or numeric texts, rbw as text; anything else keeps its value).
    QCoro::Task<> loadConfig();
    /// Takes one results document: a sweep with levels becomes the result
    /// and feeds the peak hold; one without levels changes only the state.
    void takeResults(const JSONValue& document);
    /// PUTs the three settings through the store's write path; nothing while
    /// the station is read-only.
    QCoro::Task<> saveConfig();

    // ---- scanner settings from the toolbar: each change is one PUT -----------------------------
    /// RefLevel by whole dB within −15…15; nothing at a bound.
    QCoro::Task<> stepRefLevel(int delta);
    /// SweepTime by whole seconds within 2…60; nothing at a bound.
    QCoro::Task<> stepSweepTime(int delta);
    QCoro::Task<> chooseRbw(QString rbw);
    /// The overload button: RefLevel to its target (see ScanToolbarTexts::overloadTarget).
    QCoro::Task<> raiseForOverload();
    /// Empties the peak hold and sends the settings again (clearing the overload).
    QCoro::Task<> reset();

    // ---- export ------------------------------------------------------------------------------
    /// Where a CSV goes: given the proposed file name, asks and hands the
    /// chosen path to `chosen` later, or nothing when the user cancels.
    using SaveChooser =
        std::function<void(const QString& proposedName, std::function<void(const QString& path)> chosen)>;
    void setSaveChooser(SaveChooser chooser) { m_saveChooser = std::move(chooser); }
    /// A sweep with levels is there to save.
    [[nodiscard]] bool hasSweep() const;
    /// Asks where and, once the path comes, writes the sweep of that moment
    /// as CSV whole; a failed write becomes the station's error and leaves
    /// an existing file as it was.
    void saveCSV();
    /// Stores the current peak curve in the scan library, first and shown,
    /// with a toast; fewer than two points store nothing.
    std::optional<StoredScan> saveToLibrary();

Q_SIGNALS:
    /// Something the page shows changed.
    void changed();
    /// The coordination sheet is to open (once per "openCoordination").
    void coordinationRequested();

private:
    void startTasks();
    void stopTasks();
    void consumeFocus();
    void consumeCoordinationFlag();
    void settingChanged(const QString& key);
    /// The zoom's bounds follow the full range.
    void syncBounds();

    void watchOtherStations();
    void writeCSV(const QString& path);
    SaveChooser m_saveChooser;
    [[nodiscard]] QList<ScanOverlays::FamilyCarriers> familyCarriers() const;

    WriteTab m_tab;
    StationTabs* m_tabs = nullptr;
    QList<ScanOverlayBand> m_overlayBands;
    QList<ScanConflictZone> m_conflicts;
    QList<ScanCarrierMarker> m_carriers;
    QList<ScanTrace> m_traces;
    QList<QMetaObject::Connection> m_otherWatches;
    ScanRFDrafts* m_drafts = nullptr;
    bool m_shown = false;
    double m_refLevel = -11.0;
    double m_sweepTime = 5.0;
    QString m_rbw = QStringLiteral("200kHz");
    ScanResult m_result;
    QList<double> m_peakHold;
    std::optional<QDateTime> m_lastUpdate;
    SpectrumZoom m_zoom;
    /// Which showing and antenna the running tasks belong to: an answer of
    /// an earlier one changes nothing.
    quint64 m_generation = 0;
    QString m_polledAntenna;
    QPointer<ScanResultsPoller> m_poller;
    QMetaObject::Connection m_pollerConnection;
    PollWatch m_watch;
};
