#pragma once

#include "coordination/engine/FrequencyCoordinator.h"
#include "coordination/external/ExternalEquipment.h"
#include "coordination/scans/StoredScan.h"
#include "coordination/screen/CoordinationTypes.h"
#include "coordination/screen/LiveScanResults.h"
#include "foundation/families/OtherSystemKind.h"
#include "links/family/FamilyRecords.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

class StationTabs;
class StationRead;

/// A finished scan of one of a family's own devices, with its family.
struct FamilyDeviceScan
{
    OtherSystemKind kind;
    DeviceScanResult result;

    friend bool operator==(const FamilyDeviceScan&, const FamilyDeviceScan&) = default;
};

/// The model of the coordination screen: every field of the four-step
/// wizard (scan sources, rules, calculation, result, send), the plan and
/// what the chart draws. It polls, calculates, sends and writes the plan
/// file; the view (CoordinationView) only shows it and calls its members,
/// and a test drives it without any widget.
///
/// Given at creation: the store of the page that opened it (the active base
/// station for the sheet, the frequency hub's store when embedded), the open
/// station tabs, and the Zadezavu scan a scan screen hands over.
/// Every change of a source, a setting or the external groups re-evaluates
/// the current plan (no search); compute() searches on request, one run at
/// a time, on the engine's pool thread. The live Zadezavu traces come from
/// LiveScanResults, which follows the scanning antennas from startPolling()
/// until the model goes. Of the store it hears only the antennas and the
/// licence zones (changesOf).
/// Questions go to the view as signals; the plan file's path is asked
/// through SessionPrompts.
/// GUI thread.
class CoordinationModel : public QObject
{
    Q_OBJECT
public:
    /// The engine the model runs; tests put a fake in.
    struct Engine
    {
        std::function<QCoro::Task<CoordOutcome>(CoordInput)> run;
        std::function<FrequencyCoordinator::Evaluation(const CoordPlan&, const CoordInput&)> evaluate;

        /// FrequencyCoordinator::runAsync and evaluate.
        [[nodiscard]] static Engine standard();
    };

    /// The pause between two passes of the live Zadezavu polling.
    static constexpr qint64 kPollPauseMs = LiveScanResults::kPauseMs;
    /// Points the chart trace is thinned to.
    static constexpr qsizetype kPreviewPoints = 4000;

    CoordinationModel(ReadTab tab, StationTabs& tabs, QList<ScanPoint> zadezavuScan, QString zadezavuScanName,
                      bool embedded, QObject* parent = nullptr, Engine engine = Engine::standard());
    ~CoordinationModel() override;

    // ---- given -------------------------------------------------------------------------------
    [[nodiscard]] const QList<ScanPoint>& zadezavuScan() const { return m_zadezavuScan; }
    [[nodiscard]] const QString& zadezavuScanName() const { return m_zadezavuScanName; }
    [[nodiscard]] bool embedded() const { return m_embedded; }
    [[nodiscard]] StationRead& store() const;
    [[nodiscard]] StationTabs& tabs() const { return m_tabs; }

    // ---- state -------------------------------------------------------------------------------
    [[nodiscard]] const CoordinatorSettings& settings() const { return m_settings; }
    [[nodiscard]] const QList<CoordChannel>& channels() const { return m_channels; }
    [[nodiscard]] const QSet<QString>& locked() const { return m_locked; }
    [[nodiscard]] const CoordPlan& overrides() const { return m_overrides; }
    [[nodiscard]] const QHash<QString, QString>& overrideText() const { return m_overrideText; }
    [[nodiscard]] bool useZadezavu() const { return m_useZadezavu; }
    [[nodiscard]] const QSet<QUuid>& libSelection() const { return m_libSelection; }
    [[nodiscard]] const QSet<QString>& deviceScanSelection() const { return m_deviceScanSelection; }
    [[nodiscard]] const std::optional<CoordOutcome>& outcome() const { return m_outcome; }
    [[nodiscard]] const QHash<QString, CoordRowCheck>& checks() const { return m_checks; }
    /// The plan's products; the first read after an evaluation writes them out.
    [[nodiscard]] const QList<IMDProduct>& products() const { return m_products.list(); }
    /// Where the plan's products fall, as the chart marks them: made with
    /// the checks, so that drawing them reads no product list.
    [[nodiscard]] const QList<IMDProduct>& productMarks() const { return m_productMarks; }
    [[nodiscard]] const QList<ScanPoint>& preview() const { return m_preview; }
    [[nodiscard]] const QList<CoordExclusion>& exclusions() const { return m_exclusions; }
    [[nodiscard]] bool computing() const { return m_computing; }
    [[nodiscard]] bool deploying() const { return m_deploying; }
    [[nodiscard]] const QHash<QString, CoordDeployState>& deployState() const { return m_deployState; }
    [[nodiscard]] const CoordPlan& previous() const { return m_previous; }
    [[nodiscard]] const std::optional<PendingCoordDeploy>& pending() const { return m_pending; }
    [[nodiscard]] bool showSettings() const { return m_showSettings; }
    [[nodiscard]] const QString& avoidText() const { return m_avoidText; }
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] CoordStep step() const { return m_step; }
    [[nodiscard]] const CoordLiveScan& liveScan() const { return m_liveScan; }
    [[nodiscard]] const QHash<QString, QList<ScanPoint>>& liveZadezavu() const { return m_liveZadezavu; }
    [[nodiscard]] const QSet<QString>& useLiveZadezavu() const { return m_useLiveZadezavu; }
    [[nodiscard]] const QString& userBank() const { return m_userBank; }
    [[nodiscard]] bool confirmBank() const { return m_confirmBank; }

    // ---- changes from the views (each re-evaluates as the screen requires) -----------------
    /// Saves the settings, reloads the channels and re-evaluates.
    void setSettings(const CoordinatorSettings& settings);
    void setUseZadezavu(bool on);
    void setLibSelected(const QUuid& id, bool on);
    void setDeviceScanSelected(const QString& id, bool on);
    void setLiveZadezavuUsed(const QString& antennaId, bool on);
    /// What a running scan of a family's device reports.
    void setLiveScan(const CoordLiveScan& scan);
    /// Any step; entering review opens the rules.
    void setStep(CoordStep step);
    void setShowSettings(bool open);
    /// A typed frequency for a channel (nothing clears it); re-evaluates.
    void setOverride(const QString& id, std::optional<qint64> kHz);

    // ---- result table ------------------------------------------------------------------------
    /// The typed number of the table and its grid (CoordPlanTexts::parseKHz).
    [[nodiscard]] static std::optional<qint64> parseKHz(const QString& text, const CoordChannel& channel);
    /// Locked in the table, or not writable (then it cannot be unlocked).
    [[nodiscard]] bool showsLocked(const CoordChannel& channel) const;
    /// The lock cell: keeps the lock in CoordLocks too, then re-evaluates.
    void setLocked(const QString& id, bool locked);
    /// What the row's frequency field holds while typing (no re-evaluation).
    void setOverrideText(const QString& id, const QString& text);
    /// Return in the frequency field: the typed text becomes the override
    /// (snapped, shown as MHz), or is dropped with the "Invalid frequency"
    /// toast, the earlier override staying.
    void applyOverride(const CoordChannel& channel);
    /// Drops the channel's override and its text; re-evaluates.
    void clearOverride(const QString& id);
    /// The channels whose frequency before the last send differs from now
    /// (external equipment left out; writability is not asked).
    [[nodiscard]] QList<CoordDeployItem> restoreItemsList() const;

    // ---- deploy ------------------------------------------------------------------------------
    /// What a send would change: writable, not external, planned and not
    /// already on that frequency.
    [[nodiscard]] QList<CoordDeployItem> deployItems() const;
    /// The body of the confirmation of what is pending; empty without.
    [[nodiscard]] QString pendingMessage() const;
    /// The footer's buttons: a send of deployItems() or a restore of
    /// restoreItemsList() awaiting confirmation (confirmationRequested).
    void requestDeploy(bool restore);
    /// The confirmation's answer: sends what is pending, or only forgets it.
    void answerPending(bool confirmed);
    /// Sends the items one after another, reading each back; returns at
    /// once. A send that is not a restore remembers the old frequencies.
    void deploy(const PendingCoordDeploy& pending);

    /// The plan of the channels of the families with a user bank
    /// (FamilyUserBankRole) for that bank: the distinct frequencies
    /// ascending and the receivers.
    struct BankPlan
    {
        QList<qint64> frequencies;
        QStringList receivers;
    };
    [[nodiscard]] BankPlan bankPlan() const;
    /// "u1" … "u6".
    void setUserBank(const QString& bank);
    /// The bank row is offered (the feature is on and there is a plan).
    [[nodiscard]] bool offersBank() const;
    /// A family with a user bank may be written now.
    [[nodiscard]] bool canWriteBank() const;
    /// "Write to bank…": asks first (bankConfirmationRequested).
    void requestBankWrite();
    /// The bank question's answer: writes the plan into the bank, or not.
    void answerBankWrite(bool confirmed);
    /// The bank question: title and message.
    [[nodiscard]] QString bankQuestion() const;
    [[nodiscard]] QString bankMessage() const;

    // ---- plan file ---------------------------------------------------------------------------
    /// The plan as the CSV file holds it.
    [[nodiscard]] QString planCSV() const;
    /// The dated name the save panel proposes for the plan.
    [[nodiscard]] QString planFileName() const;
    /// Writes the plan to the file the user chose, whole or not at all, and
    /// toasts the outcome.
    void writePlanCSV(const QString& path) const;

    // ---- rules -------------------------------------------------------------------------------
    /// What the avoided-TV field holds while typing.
    void setAvoidText(const QString& text);
    /// Return in that field: the channels in force, and the field rewritten to them.
    void applyAvoid();
    /// "Defaults": the stored rules removed, every rule at its default.
    void restoreDefaultSettings();

    // ---- the screen --------------------------------------------------------------------------
    /// Once: selections from the library's visible scans, all the families'
    /// device scans and the handed-over scan, locks, channels, preview, checks.
    void firstLoad();
    /// No channels for an offline store; else every family's and the
    /// coordinated external groups'. A frequency a read-back reported
    /// stays until the family's own list moves off the one before the send.
    void reloadChannels();
    /// Rebuilds the preview and re-evaluates (after the first load).
    void sourcesChanged();
    /// Checks, products and exclusions of the current plan, from a fresh input.
    void reevaluate();
    /// After a switch of the interface language: the kept result in the new
    /// words. The channels' rule notes are taken anew from the families, an
    /// applied override's field is written anew, and the plan is evaluated
    /// once (its checks' warnings); the outcome, the plan, the locks, the
    /// overrides, the send results and what was typed stay as they were.
    void reword();

    /// Override, else current for locked and fixed channels, else the
    /// outcome, else current.
    [[nodiscard]] CoordPlan plan() const;
    [[nodiscard]] QList<CoordCarrierMark> carrierMarks() const;
    /// Around the planned frequencies (4 MHz each side, 2 MHz at least);
    /// 470–698 MHz without a plan.
    [[nodiscard]] KHzRange previewRange() const;
    /// The preview's span when it rises, else previewRange().
    [[nodiscard]] KHzRange fullPreviewRange() const;
    /// The chart's usable bands: the station's licence zones, each MHz bound
    /// times 1000 cut to whole kHz; none while the station reports none.
    [[nodiscard]] QList<KHzRange> usableBands() const;

    // ---- navigation --------------------------------------------------------------------------
    /// Back to the previous step (nothing before scan).
    void goBack();
    /// The step's forward button; review's also calculates.
    void goForward();
    [[nodiscard]] bool canGoForward() const;
    /// The text of the step's forward button; empty in the deploy step.
    [[nodiscard]] QString forwardTitle() const;
    /// "Calculate" / "Recalculate" and its tooltip.
    [[nodiscard]] QString calculateTitle() const;
    [[nodiscard]] QString calculateTip() const;
    [[nodiscard]] bool canCalculate() const { return !m_computing && !m_channels.isEmpty(); }
    /// "12 attempts · 0.8 s" once calculated, else empty.
    [[nodiscard]] QString outcomeText() const;

    // ---- scan sources ------------------------------------------------------------------------
    /// The finished scans of the families' own devices on offer
    /// (FamilyScansRole), family after family (none for an offline store).
    [[nodiscard]] QList<FamilyDeviceScan> deviceScans() const;
    /// The ticked sources' points: the live device scan, ticked live
    /// antennas, the handed-over scan, library scans, device scans.
    [[nodiscard]] QList<QList<ScanPoint>> selectedScans() const;
    /// The antennas whose first binding is "Scan", in the store's order.
    [[nodiscard]] QStringList scanningAntennas() const;
    /// The antennas the Zadezavu box lists: the scanning ones, then those no
    /// longer scanning whose trace is still ticked (so it can be unticked).
    [[nodiscard]] QStringList liveCardAntennas() const;
    /// One pass over the scanning antennas' live results.
    QCoro::Task<> pollLiveZadezavu();
    /// Follows the scanning antennas' live results from now on (once); it
    /// ends when the model goes.
    void startPolling();
    /// Where the live traces come from.
    [[nodiscard]] LiveScanResults& liveResults() const { return *m_liveResults; }

    /// The external card's summary line.
    [[nodiscard]] QString externalSummary() const;
    /// Whether the active project has a group that is enabled and coordinated.
    [[nodiscard]] bool hasCoordinatedExternal() const;
    /// Writes the plan into the coordinated external groups and toasts the count.
    void confirmExternal();

    // ---- calculation -------------------------------------------------------------------------
    /// The coordinator input of the current state; no side effects.
    [[nodiscard]] CoordInput makeInput() const;
    /// Starts one calculation unless one runs; returns at once.
    void compute();

Q_SIGNALS:
    /// Any field changed.
    void changed();
    /// The step changed (the screen swaps its content).
    void stepChanged();
    /// The user asked for the scan library or the external-equipment sheet.
    void importRequested();
    void externalRequested();
    /// A send or restore is pending: the screen asks and calls answerPending().
    void confirmationRequested();
    /// The bank write is to be confirmed: the screen asks and calls answerBankWrite().
    void bankConfirmationRequested();

private:
    /// A results document of a followed antenna: its trace, when it has points.
    void takeLiveResults(const QString& antennaId, const JSONValue& results);
    void takeLiveTrace(const QString& antennaId, QList<ScanPoint> points);
    void finishCalculation(CoordOutcome outcome);
    void finishDeploy(bool restore);
    /// A device's answer to a send: the screen's channels show it at once.
    void takeReadBack(const CoordDeployItem& item, qint64 reportedKHz);
    void rebuildPreview();
    void watchSources();
    /// The store's antennas and licence zones: the view is told when the
    /// scanning antennas or the usable bands changed.
    void watchStore();
    [[nodiscard]] QList<QUuid> libraryIds() const;

    friend QCoro::Task<> runCoordCalculation(QPointer<CoordinationModel> self, CoordInput input);
    friend QCoro::Task<> runCoordDeploy(QPointer<CoordinationModel> self, PendingCoordDeploy pending);

    ReadTab m_tab;
    StationTabs& m_tabs;
    QList<ScanPoint> m_zadezavuScan;
    QString m_zadezavuScanName;
    bool m_embedded = false;
    Engine m_engine;

    CoordinatorSettings m_settings;
    QList<CoordChannel> m_channels;
    QSet<QString> m_locked;
    CoordPlan m_overrides;
    QHash<QString, QString> m_overrideText;
    /// The channels whose field text is their override as applyOverride()
    /// wrote it, not as the user typed it.
    QSet<QString> m_shownOverrides;
    bool m_useZadezavu = true;
    QSet<QUuid> m_libSelection;
    QSet<QString> m_deviceScanSelection;
    std::optional<CoordOutcome> m_outcome;
    QHash<QString, CoordRowCheck> m_checks;
    IMDProductList m_products;
    QList<IMDProduct> m_productMarks;
    QList<ScanPoint> m_preview;
    QList<CoordExclusion> m_exclusions;
    bool m_computing = false;
    bool m_deploying = false;
    QHash<QString, CoordDeployState> m_deployState;
    /// Channel id → its frequency before the send and what the read-back
    /// reported. A family publishes a device's report a moment after the
    /// read-back has seen it; until its list moves off the old frequency,
    /// the channel shows the report (until the next calculation).
    QHash<QString, std::pair<std::optional<qint64>, qint64>> m_readBack;
    CoordPlan m_previous;
    std::optional<PendingCoordDeploy> m_pending;
    bool m_showSettings = false;
    QString m_avoidText;
    bool m_loaded = false;
    CoordStep m_step = CoordStep::scan;
    CoordLiveScan m_liveScan;
    QHash<QString, QList<ScanPoint>> m_liveZadezavu;
    QSet<QString> m_useLiveZadezavu;
    QString m_userBank = QStringLiteral("u1");
    bool m_confirmBank = false;

    QList<QUuid> m_libraryIds;
    QList<ExternalGroup> m_externalGroups; ///< of the active project, to tell a change
    QStringList m_scanningAntennas;        ///< scanningAntennas() as last told
    QList<KHzRange> m_usableBands;         ///< usableBands() as last told
    LiveScanResults* m_liveResults;        ///< a child
    bool m_polling = false;
};
