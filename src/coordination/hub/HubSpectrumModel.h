#pragma once

#include "coordination/engine/FrequencyCoordinator.h"
#include "coordination/external/ScanCarrierMarker.h"
#include "coordination/records/CoordDeployItem.h"
#include "coordination/rfplanning/RFPlanning.h"
#include "coordination/rules/RegionRules.h"
#include "coordination/scans/ScanChartInput.h"
#include "coordination/scans/ScanResult.h"
#include "coordination/scans/SpectrumAnalysis.h"
#include "links/family/FamilyRecords.h"

#include <QColor>
#include <QCoroTask>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

class AppModel;
class StationTabs;
struct ReadTab;
class StationRead;

/// A range preset of the spectrum page.
struct HubRangePreset
{
    QString label;
    double fromMHz = 0.0;
    double toMHz = 0.0;
};

/// A stored backup frequency and whether it still fits the plan.
struct HubBackupRow
{
    OtherSystemKind system;
    qint64 kHz = 0;
    bool fits = true;

    friend bool operator==(const HubBackupRow&, const HubBackupRow&) = default;
};

/// A channel whose current frequency conflicts, with the evaluation's warnings.
struct HubConflict
{
    QString name;
    QStringList warnings;

    friend bool operator==(const HubConflict&, const HubConflict&) = default;
};

/// The coordination state of the spectrum page, derived from the channels,
/// the locks, the last outcome and the stored backups.
struct HubCoordState
{
    IMDProductList products; ///< written out when first read
    /// Where the products fall, as the chart marks them (see Evaluation).
    QList<IMDProduct> productMarks;
    QList<HubConflict> conflicts;
    QStringList notFit;
    QList<CoordDeployItem> changes;
    QList<ScanCarrierMarker> proposals;
    QList<HubBackupRow> backupRows;
    QList<ScanCarrierMarker> backups;
};

/// The model of the hub's spectrum and coordination page: its stored
/// settings ("hub." keys and "rf.region"), the scan traces and their
/// analysis, the coordination channels, input, state and calculation, the
/// chart's layers and the hover read-out. The analysis, the coordination
/// state and the chart's lists are computed once per change of what they
/// read (refresh()) and cached; the read-out looks points and carriers up
/// in sorted copies. GUI thread.
class HubSpectrumModel : public QObject
{
    Q_OBJECT

public:
    /// The page's switches of chart layers and lists, each on when absent;
    /// each family's carriers have a switch of their own (familyKey()).
    enum class Switch : quint8 { zadezavu, external, exclusions, freqList, analysis, imd };

    /// Where the page reads the analysers and the Digital 6000 receiver
    /// scans; tests replace them.
    struct Sources
    {
        std::function<ScanResult()> tinyResult;
        std::function<ScanResult()> rfeResult;
        std::function<bool()> tinyModelKnown;
        std::function<bool()> rfeModelKnown;
        std::function<QList<DeviceScanResult>()> d6kScans;
        /// The carriers a family's link reports for the spectrum views.
        std::function<QList<ForeignCarrier>(OtherSystemKind)> familyCarriers;
        /// Saves an analyser's unsaved sweep to the library (before the wizard opens).
        std::function<void()> saveUnsavedSweeps;

        /// The shared tinySA and RF Explorer managers and the registered families.
        [[nodiscard]] static Sources standard();
    };
    /// How the page calculates and checks a plan: `run` runs the engine on
    /// a copy of the input away from the GUI thread
    /// (FrequencyCoordinator::runAsync where empty), `evaluate` checks a
    /// plan (FrequencyCoordinator::evaluate where empty). Tests replace them.
    struct Engine
    {
        using Run = std::function<QCoro::Task<CoordOutcome>(CoordInput)>;
        using Evaluate = std::function<FrequencyCoordinator::Evaluation(const CoordPlan&, const CoordInput&)>;

        Run run;
        Evaluate evaluate;

        Engine() = default;
        /// A calculation alone, its plans checked by the engine; implicit,
        /// so that a calculation is given where an engine is asked for.
        template<class F>
        requires std::is_constructible_v<Run, F> &&
            (!std::is_same_v<std::remove_cvref_t<F>, Engine>)Engine(F f)
            : run(std::move(f))
        {
        }
        Engine(Run r, Evaluate e)
            : run(std::move(r))
            , evaluate(std::move(e))
        {
        }
        /// Whether a calculation is given.
        explicit operator bool() const { return bool(run); }
    };

    static constexpr auto kMinKey = "hub.minMHz";
    static constexpr auto kMaxKey = "hub.maxMHz";
    static constexpr auto kShownD6KKey = "hub.shownD6K";
    static constexpr auto kScannerKey = "hub.scanner";

    /// tabs: the open base stations, whose RF channels the page shows; app: where
    /// the page navigates. Neither owned; both outlive the model.
    HubSpectrumModel(StationTabs& tabs, AppModel& app, Sources sources = Sources::standard(),
                     Engine engine = {}, QObject* parent = nullptr);
    ~HubSpectrumModel() override;

    // ---- settings and page state ---------------------------------------------------------
    [[nodiscard]] static QString key(Switch which);
    [[nodiscard]] bool isShown(Switch which) const;
    void setShown(Switch which, bool on);
    /// The stored key of a family's switch; empty for a family without one.
    [[nodiscard]] static QString familyKey(OtherSystemKind kind);
    /// On when absent; false for a family without a switch.
    [[nodiscard]] bool isFamilyShown(OtherSystemKind kind) const;
    void setFamilyShown(OtherSystemKind kind, bool on);
    [[nodiscard]] double minMHz() const;
    [[nodiscard]] double maxMHz() const;
    void setRangeMHz(double minMHz, double maxMHz);
    /// "tinysa" or "rfe"; any other stored text shows the tinySA.
    [[nodiscard]] QString scanner() const;
    void setScanner(const QString& scanner);
    [[nodiscard]] QString regionId() const { return m_regionId; }
    void setRegionId(const QString& id);
    [[nodiscard]] const CoordinatorSettings& settings() const { return m_settings; }
    [[nodiscard]] qint64 tick() const { return m_tick; }
    /// Adds 1 to the tick and rebuilds what the page shows; the
    /// coordination state only when something it is derived from changed.
    void advanceTick();
    [[nodiscard]] bool drawExclusion() const { return m_drawExclusion; }
    void setDrawExclusion(bool on);

    [[nodiscard]] static const QList<HubRangePreset>& presets();
    /// The visible range: never inverted, at least 1 MHz wide.
    [[nodiscard]] MHzRange range() const;
    /// A whole number without decimals, anything else with three.
    [[nodiscard]] static QString format(double mhz);

    /// The steps each showing of the page takes (settings, country rule, scanner).
    void appear();
    /// Saves unsaved analyser sweeps, then shows the coordination wizard.
    void openWizard();
    /// Stores a manual exclusion drawn on the chart.
    void addManualExclusion(double fromMHz, double toMHz);

    // ---- scans -----------------------------------------------------------------------------
    [[nodiscard]] QList<ScanTrace> traces() const;
    [[nodiscard]] QList<ScanPoint> tinyPoints() const;
    [[nodiscard]] QList<ScanPoint> allScanPoints() const;
    [[nodiscard]] QSet<QString> shownD6K() const;
    /// The finished Digital 6000 receiver scans, newest first.
    [[nodiscard]] QList<DeviceScanResult> d6kScans() const { return m_sources.d6kScans(); }
    void setD6KShown(const QString& id, bool shown);

    // ---- coordination ----------------------------------------------------------------------
    [[nodiscard]] QList<CoordChannel> coordChannels() const;
    [[nodiscard]] std::optional<RFRegion> region() const;
    [[nodiscard]] CoordInput coordInput(const QList<CoordChannel>& channels) const;
    /// Derived anew from the current channels, locks, outcome and backups.
    [[nodiscard]] HubCoordState coordState() const;
    /// Starts a calculation unless one is running.
    void compute();
    [[nodiscard]] bool computing() const { return m_computing; }
    [[nodiscard]] const std::optional<CoordOutcome>& outcome() const { return m_outcome; }
    /// Forgets the outcome and the send results.
    void discard();
    /// Sends the changes one by one (the page confirmed them); each
    /// channel's result is "✓", the frequency the device reported, or why
    /// not; one toast counts the confirmed ones.
    void deploy(const QList<CoordDeployItem>& changes);
    [[nodiscard]] bool deploying() const { return m_deploying; }
    [[nodiscard]] const QHash<QString, QString>& deployResults() const { return m_deployResults; }
    /// Short label and explanation of why coordination cannot change a channel.
    [[nodiscard]] static std::pair<QString, QString> readOnlyReason(const CoordChannel& channel);

    // ---- chart -----------------------------------------------------------------------------
    [[nodiscard]] QList<ScanCarrierMarker> carriers() const;
    [[nodiscard]] QList<ScanCarrierMarker> markedCarriers() const;
    [[nodiscard]] QList<ReadTab> liveStations() const;
    [[nodiscard]] QList<ScanOverlayBand> overlayBands() const;
    [[nodiscard]] QList<MHzRange> regionForbidden(double lowMHz, double highMHz) const;
    [[nodiscard]] QList<MHzRange> regionLicence() const;
    [[nodiscard]] static QColor systemColor(const CoordChannel& channel);
    /// The TV channel number at a frequency in the raster of the chosen country rule.
    [[nodiscard]] static std::optional<int> tvChannelAt(double mhz, const std::optional<RFRegion>& region);

    // ---- what the page shows, cached by refresh() --------------------------------------------
    [[nodiscard]] const ScanAnalysis& analysis() const { return m_analysis; }
    [[nodiscard]] const HubCoordState& state() const { return m_state; }
    [[nodiscard]] const QList<ScanCarrierMarker>& shownCarriers() const { return m_carriers; }
    [[nodiscard]] const QList<ScanCarrierMarker>& shownMarkedCarriers() const { return m_marked; }
    [[nodiscard]] const QList<ScanOverlayBand>& shownBands() const { return m_bands; }
    [[nodiscard]] const QList<ScanTrace>& shownTraces() const { return m_traces; }
    [[nodiscard]] bool hasChannels() const { return m_hasChannels; }
    /// The chart's input for a visible range.
    [[nodiscard]] HubChartInput chartInput(double lowMHz, double highMHz) const;
    /// The hover read-out; the tolerance is raised to 0.05 MHz.
    [[nodiscard]] QString hoverInfo(double mhz, double toleranceMHz) const;
    [[nodiscard]] QString caption() const;
    /// Rebuilds the cached values now and tells the page.
    void refresh();

    // ---- confirmation ----------------------------------------------------------------------
    [[nodiscard]] static QString confirmTitle(const QList<CoordDeployItem>& changes);
    [[nodiscard]] static QString confirmMessage(const QList<CoordDeployItem>& changes);
    /// A frequency of a list or message: "%.3f MHz", decimal comma in Estonian.
    [[nodiscard]] static QString mhzText(qint64 kHz);

    // ---- backups, replacements, threshold and lists (HubSpectrumActions.cpp) ----------------
    /// Keeps the stored backups that still fit and fills up to the wanted
    /// count, family after family on a pool thread; unless one runs.
    void computeBackups();
    [[nodiscard]] bool computingBackups() const { return m_computingBackups; }
    /// Up to six fitting frequencies for the channel with the rest of the
    /// plan held still; opens its replacement choice.
    void findReplacement(const CoordChannel& channel);
    /// Puts the frequency into the outcome as a change and closes the choice.
    void applyReplacement(const CoordChannel& channel, qint64 kHz);
    /// The channel whose replacement choice is open.
    [[nodiscard]] const std::optional<QString>& replaceFor() const { return m_replaceFor; }
    [[nodiscard]] const QList<CoordSuggestion>& replaceOptions() const { return m_replaceOptions; }
    /// The replacement choice was closed without a choice.
    void dismissReplacement();
    /// Stores the threshold with the coordinator settings at once.
    void setThresholdDBm(double dBm);
    /// The noise estimate of the shown scans.
    [[nodiscard]] std::optional<double> noiseDBm() const;
    [[nodiscard]] bool hasScanPoints() const { return !m_sortedPoints.isEmpty(); }
    [[nodiscard]] bool showAllUnknown() const { return m_showAllUnknown; }
    void setShowAllUnknown(bool all);
    /// The coordination channels of the last refresh().
    [[nodiscard]] const QList<CoordChannel>& shownChannels() const { return m_channels; }
    /// By current frequency, channels without one last; stable.
    [[nodiscard]] static QList<CoordChannel> frequencyOrder(QList<CoordChannel> channels);
    /// Channels exist but none can be written by coordination.
    [[nodiscard]] bool allViewOnly() const;

Q_SIGNALS:
    /// What the page shows changed (after refresh()).
    void changed();

private:
    friend QCoro::Task<> runHubCalculation(QPointer<HubSpectrumModel> self, Engine engine, CoordInput input);
    friend QCoro::Task<> runHubDeploy(QPointer<HubSpectrumModel> self, QList<CoordDeployItem> items);
    friend QCoro::Task<> runHubBackups(QPointer<HubSpectrumModel> self, QList<CoordChannel> channels,
                                       CoordPlan plan, CoordInput input, qint64 count);
    /// Everything the coordination state is derived from: equal bases give
    /// equal states.
    struct CoordBasis
    {
        QList<CoordChannel> channels;
        QSet<QString> locked;
        CoordInput input;
        CoordPlan plan;
        std::optional<CoordPlan> assignment; ///< of the outcome
        QSet<QString> calculated;
        QMap<QString, QList<qint64>> backups;
        bool english = true; ///< the texts' language

        friend bool operator==(const CoordBasis&, const CoordBasis&) = default;
    };
    [[nodiscard]] CoordBasis coordBasis(const QList<CoordChannel>& channels) const;
    [[nodiscard]] HubCoordState coordState(const CoordBasis& basis) const;
    /// refresh(); on a tick the coordination state is derived again only
    /// where its basis changed.
    void rebuild(bool tick);
    void scheduleRefresh();
    void follow(const ReadTab& tab);
    [[nodiscard]] std::optional<double> levelNear(double mhz, double tol) const;

    StationTabs& m_tabs;
    AppModel& m_app;
    Sources m_sources;
    Engine m_engine;
    CoordinatorSettings m_settings;
    QString m_regionId;
    qint64 m_tick = 0;
    bool m_drawExclusion = false;
    bool m_computing = false;
    bool m_deploying = false;
    bool m_refreshQueued = false;
    std::optional<CoordOutcome> m_outcome;
    QHash<QString, QString> m_deployResults;
    QSet<QString> m_calculated; ///< the channels the outcome's calculation tried to place
    bool m_computingBackups = false;
    std::optional<QString> m_replaceFor;
    QList<CoordSuggestion> m_replaceOptions;
    bool m_showAllUnknown = false;

    // cached by refresh()
    QList<ScanTrace> m_traces;
    QList<ScanPoint> m_sortedPoints; ///< every scan point, ascending by kHz
    ScanAnalysis m_analysis;
    HubCoordState m_state;
    std::optional<CoordBasis> m_stateBasis; ///< what m_state was derived from
    QList<ScanCarrierMarker> m_carriers;
    QList<ScanCarrierMarker> m_marked;
    QList<int> m_markedByMHz; ///< indices into m_marked, ascending by frequency
    QList<ScanOverlayBand> m_bands;
    std::optional<RFRegion> m_region;
    bool m_hasChannels = false;
    QList<CoordChannel> m_channels;
    QList<QMetaObject::Connection> m_storeConnections;
};
