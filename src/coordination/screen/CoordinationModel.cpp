/*
 * Holds the state of the frequency coordination screen and turns it into a plan, checks and sends.
 * Scan sources, locks, overrides, rules and external groups flow through makeInput() into the
 * engine: compute() searches for new frequencies in a coroutine, while reevaluate() just checks
 * the plan as it stands. The plan itself is not stored; plan() builds it from channels, locks,
 * overrides and the last outcome. firstLoad() fills the state once, and until then source changes
 * trigger no evaluation. Sending and bank writing each take two calls, a request and an answer,
 * and changed() tells the views to read everything again.
 */
#include "coordination/screen/CoordinationModel.h"

#include "coordination/external/ExternalDevices.h"
#include "coordination/inputs/CoordInputBuilder.h"
#include "coordination/rfplanning/RFPlanning.h"
#include "coordination/rules/RegionRules.h"
#include "coordination/scans/ScanLibrary.h"
#include "coordination/scans/ScanResult.h"
#include "coordination/scans/ScanThinning.h"
#include "coordination/scans/SpectrumAnalysis.h"
#include "coordination/screen/CoordPlanTexts.h"
#include "coordination/stores/CoordLocks.h"
#include "coordination/stores/ManualExclusions.h"
#include "foundation/families/OtherSystemKind.h"
#include "foundation/families/SystemFeature.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "links/family/FamilyRegistry.h"
#include "platform/Clock.h"
#include "platform/SafeSave.h"
#include "platform/UserDefaults.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationRead.h"

#include <QColor>
#include <algorithm>

namespace {

// This path is used both to read the resource and to listen for its changes, so one constant keeps
// the two in step.
const QString kCoordRestrictionsPath = QStringLiteral("/api/rf/restrictions");
const QString kCoordAntennasPath = QStringLiteral("/api/rf/antennas");

// The input is taken by value so that it lives in the coroutine frame for as long as the run
// lasts, whatever the caller does with its own copy.
QCoro::Task<CoordOutcome> standardCoordRun(CoordInput input)
{
    co_return co_await FrequencyCoordinator::runAsync(std::move(input));
}

} // namespace

// The engine is a pair of functions handed to the constructor, so another pair can stand in for
// the real search and evaluation. The search is asynchronous, the evaluation returns directly.
CoordinationModel::Engine CoordinationModel::Engine::standard()
{
    return Engine{[](CoordInput input) { return standardCoordRun(std::move(input)); },
                  [](const CoordPlan& plan, const CoordInput& input) {
                      return FrequencyCoordinator::evaluate(plan, input);
                  }};
}

// The tabs are kept by reference and must outlive the model. The watchers are connected here,
// before firstLoad(), so their handlers have to cope with a model that has no channels yet.
CoordinationModel::CoordinationModel(ReadTab tab, StationTabs& tabs, QList<ScanPoint> zadezavuScan,
                                     QString zadezavuScanName, bool embedded, QObject* parent, Engine engine)
    : QObject(parent)
    , m_tab(std::move(tab))
    , m_tabs(tabs)
    , m_zadezavuScan(std::move(zadezavuScan))
    , m_zadezavuScanName(std::move(zadezavuScanName))
    , m_embedded(embedded)
    , m_engine(std::move(engine))
    , m_settings(CoordinatorSettings::load())
    , m_liveResults(new LiveScanResults(m_tab, this))
{
    Q_ASSERT(m_tab);
    connect(m_liveResults, &LiveScanResults::resultsRead, this, &CoordinationModel::takeLiveResults);
    connect(&AppSettings::shared(), &AppSettings::changed, this, [this](const QString& key) {
        if (key == QLatin1String("language"))
            reword();
    });
    watchSources();
    watchStore();
}

CoordinationModel::~CoordinationModel() = default;

StationRead& CoordinationModel::store() const
{
    return *m_tab.read;
}

// Each watcher keeps a snapshot of what it last saw and compares it with the present state, so
// signals that change nothing relevant cost no evaluation.
void CoordinationModel::watchSources()
{
    m_libraryIds = libraryIds();
    connect(&ScanLibrary::shared(), &ScanLibrary::scansChanged, this, [this] {
        // Just the ids are compared, in library order: a new, removed or moved scan counts as a
        // change, while a change inside a scan that keeps its id does not.
        const QList<QUuid> ids = libraryIds();
        if (ids == m_libraryIds)
            return;
        m_libraryIds = ids;
        sourcesChanged();
    });
    // A file imported into the library (the step's Import file… does that)
    // is used here as the library shows it; a scan saved there otherwise,
    // and a later change of what it shows, tick nothing.
    connect(&ScanLibrary::shared(), &ScanLibrary::scanImported, this, [this](const QUuid& id) {
        // Before the first load nothing needs ticking, because firstLoad() takes the library's
        // visible scans as the selection anyway.
        if (m_loaded && ScanLibrary::shared().visible().contains(id))
            setLibSelected(id, true);
    });
    // No active project is treated as an empty group list, so switching a project off and emptying
    // it look the same to the comparison below.
    const auto activeGroups = [] {
        const std::optional<ExternalProject> active = ExternalDevices::shared().active();
        return active ? active->groups : QList<ExternalGroup>{};
    };
    m_externalGroups = activeGroups();
    // Both signals below share this handler. If one user action raises both, the second call finds
    // equal groups and returns, so the channels are reloaded once.
    const auto groupsMaybeChanged = [this, activeGroups] {
        QList<ExternalGroup> groups = activeGroups();
        if (groups == m_externalGroups)
            return;
        m_externalGroups = std::move(groups);
        reloadChannels();
        reevaluate();
    };
    connect(&ExternalDevices::shared(), &ExternalDevices::projectsChanged, this, groupsMaybeChanged);
    connect(&ExternalDevices::shared(), &ExternalDevices::activeIdChanged, this, groupsMaybeChanged);
}

// The first snapshots are taken before listening starts; without them the first store change would
// always look like a change of antennas and bands.
void CoordinationModel::watchStore()
{
    m_scanningAntennas = scanningAntennas();
    m_usableBands = usableBands();
    StationChanges::hear(*m_tab.read, {kCoordAntennasPath, kCoordRestrictionsPath}, this, [this] {
        QStringList antennas = scanningAntennas();
        QList<KHzRange> bands = usableBands();
        if (antennas == m_scanningAntennas && bands == m_usableBands)
            return;
        // This has to come before the snapshot is replaced below, since it compares with the old
        // antenna list. A change of bands alone leaves the running follow untouched.
        if (m_polling && antennas != m_scanningAntennas)
            m_liveResults->follow(antennas);
        m_scanningAntennas = std::move(antennas);
        m_usableBands = std::move(bands);
        Q_EMIT changed();
    });
}

QList<QUuid> CoordinationModel::libraryIds() const
{
    QList<QUuid> ids;
    for (const StoredScan& s : ScanLibrary::shared().scans())
        ids << s.id;
    return ids;
}

// ---- changes ---------------------------------------------------------------------------------

void CoordinationModel::setSettings(const CoordinatorSettings& settings)
{
    // The equality test spares a save, a channel reload and an evaluation when a control reports
    // the value it already had.
    if (settings == m_settings)
        return;
    m_settings = settings;
    m_settings.save();
    // Channels are reloaded before the evaluation because makeInput() and plan() both read
    // m_channels.
    reloadChannels();
    reevaluate();
}

void CoordinationModel::setUseZadezavu(bool on)
{
    if (on == m_useZadezavu)
        return;
    m_useZadezavu = on;
    // Before the first load sourcesChanged() returns without a signal, so changed() is emitted
    // here as well. The setters for the other scan sources follow the same pattern.
    sourcesChanged();
    Q_EMIT changed();
}

void CoordinationModel::setLibSelected(const QUuid& id, bool on)
{
    // True when the id is already in the wanted state: selected and asked on, or not selected and
    // asked off.
    if (m_libSelection.contains(id) == on)
        return;
    // insert() and remove() return different types; the casts to void give both branches of the
    // conditional one type.
    on ? void(m_libSelection.insert(id)) : void(m_libSelection.remove(id));
    sourcesChanged();
    Q_EMIT changed();
}

void CoordinationModel::setDeviceScanSelected(const QString& id, bool on)
{
    if (m_deviceScanSelection.contains(id) == on)
        return;
    on ? void(m_deviceScanSelection.insert(id)) : void(m_deviceScanSelection.remove(id));
    sourcesChanged();
    Q_EMIT changed();
}

void CoordinationModel::setLiveZadezavuUsed(const QString& antennaId, bool on)
{
    if (m_useLiveZadezavu.contains(antennaId) == on)
        return;
    on ? void(m_useLiveZadezavu.insert(antennaId)) : void(m_useLiveZadezavu.remove(antennaId));
    sourcesChanged();
    Q_EMIT changed();
}

void CoordinationModel::setLiveScan(const CoordLiveScan& scan)
{
    if (scan == m_liveScan)
        return;
    m_liveScan = scan;
    sourcesChanged();
    Q_EMIT changed();
}

// Entering the review step opens the settings. They can be closed again there with
// setShowSettings(), and leaving the step does not close them.
void CoordinationModel::setStep(CoordStep step)
{
    if (step == m_step)
        return;
    m_step = step;
    if (step == CoordStep::review)
        m_showSettings = true;
    Q_EMIT stepChanged();
    Q_EMIT changed();
}

void CoordinationModel::setShowSettings(bool open)
{
    if (open == m_showSettings)
        return;
    m_showSettings = open;
    Q_EMIT changed();
}

void CoordinationModel::setOverride(const QString& id, std::optional<qint64> kHz)
{
    // value() gives 0 for a missing id, so the second half is needed to tell "no override" from a
    // stored 0. With nothing stored and nothing given, 0 == 0 and false == false, and the call
    // ends here.
    if (m_overrides.value(id) == kHz.value_or(0) && m_overrides.contains(id) == kHz.has_value())
        return;
    if (kHz)
        m_overrides.insert(id, *kHz);
    else
        m_overrides.remove(id);
    reevaluate();
}

// ---- the screen ------------------------------------------------------------------------------

void CoordinationModel::firstLoad()
{
    // Runs once; a later call must not replace ticks and locks the user has changed since. The
    // selections set here overwrite whatever the setters stored before the load.
    if (m_loaded)
        return;
    m_loaded = true;
    m_useZadezavu = !m_zadezavuScan.isEmpty();
    m_locked = CoordLocks::shared().ids();
    m_libSelection = ScanLibrary::shared().visible();
    m_deviceScanSelection.clear();
    for (const FamilyDeviceScan& scan : deviceScans())
        m_deviceScanSelection.insert(scan.result.id);
    m_avoidText = CoordPlanTexts::avoidText(m_settings.avoidTV);
    // The order matters: channels and preview are in place before reevaluate() emits its
    // changed(), although reloadChannels() already emits one while the preview is still the old
    // one.
    reloadChannels();
    rebuildPreview();
    reevaluate();
}

// Replaces the channel list with a fresh one, or with an empty one when the station is offline.
// The checks are not renewed here, so a caller that changes the plan by reloading also calls
// reevaluate().
void CoordinationModel::reloadChannels()
{
    m_channels =
        StationIdentity::isOffline(*m_tab.read) ? QList<CoordChannel>{} : CoordInputBuilder::channels(true);
    for (CoordChannel& c : m_channels) {
        const auto it = m_readBack.find(c.id);
        if (it == m_readBack.end())
            continue;
        // The list may lag behind a send. Say a channel went from 500000 to 500025: while the list
        // still reports 500000, the read-back 500025 is shown instead. As soon as the list reports
        // any other value, it is believed and the entry is dropped.
        if (c.currentKHz == it->first)
            c.currentKHz = it->second;
        else
            m_readBack.erase(it);
    }
    Q_EMIT changed();
}

// Texts fixed at the moment they were built must be made again when the language changes; texts
// made on each call, such as the titles, just need the changed() signal.
void CoordinationModel::reword()
{
    // The field of an applied override shows it in the words of the day: a
    // decimal comma in Estonian. What the user typed stays as typed.
    for (const QString& id : std::as_const(m_shownOverrides)) {
        // m_shownOverrides names the fields whose text the model wrote itself. The lookup guards
        // against an id whose override has been removed through setOverride(), which leaves this
        // set alone.
        if (const auto kHz = m_overrides.constFind(id); kHz != m_overrides.cend())
            m_overrideText.insert(id, CoordPlanTexts::mhz(*kHz));
    }
    if (!m_loaded) {
        Q_EMIT changed();
        return;
    }
    // The rule notes were worded as the families listed the channels; only
    // the note is taken from a fresh list, so the channels, and with them
    // the plan, stay as they are until the next reload.
    if (!m_channels.isEmpty()) {
        // Notes are matched by id, as the fresh list may hold other channels or another order. A
        // channel missing from it keeps its old note.
        QHash<QString, QString> notes;
        for (const CoordChannel& c : CoordInputBuilder::channels(true))
            notes.insert(c.id, c.rule.note);
        for (CoordChannel& c : m_channels) {
            if (const auto note = notes.constFind(c.id); note != notes.cend())
                c.rule.note = *note;
        }
    }
    // The checks' warnings were worded by the evaluation: the plan is
    // evaluated once more (not calculated), which emits changed().
    reevaluate();
}

// The preview is rebuilt first because reevaluate() does not touch it, yet its changed() makes the
// views draw it.
void CoordinationModel::sourcesChanged()
{
    if (!m_loaded)
        return;
    rebuildPreview();
    reevaluate();
}

// Merging comes before thinning, so the point limit applies to the whole picture and not to each
// scan. The thinned points serve display; makeInput() reads the full scans.
void CoordinationModel::rebuildPreview()
{
    m_preview = ScanThinning::downsample(ScanLibrary::merged(selectedScans()), kPreviewPoints);
}

// Checks the current plan without searching for new frequencies. The exclusions are kept from the
// very input that was evaluated, so the zones shown match the checks beside them.
void CoordinationModel::reevaluate()
{
    const CoordInput input = makeInput();
    FrequencyCoordinator::Evaluation e = m_engine.evaluate(plan(), input);
    m_checks = std::move(e.checks);
    m_products = std::move(e.products);
    m_productMarks = std::move(e.marks);
    m_exclusions = input.exclusions;
    Q_EMIT changed();
}

// Built anew on every call, which is why loops over the channels take one copy first instead of
// asking again for each channel.
CoordPlan CoordinationModel::plan() const
{
    return CoordInputBuilder::plan(m_channels, m_locked, m_overrides, m_outcome);
}

QList<CoordCarrierMark> CoordinationModel::carrierMarks() const
{
    const CoordPlan p = plan();
    QList<CoordCarrierMark> marks;
    for (const CoordChannel& c : m_channels) {
        const auto it = p.constFind(c.id);
        // A channel without a planned frequency gets no mark.
        if (it == p.cend())
            continue;
        CoordCarrierMark m{c.id, c.name, *it, c.currentKHz, QColor(), c.system.rawValue()};
        // The external test goes first, so an external channel gets the external colour and kind
        // even if its system value has a family descriptor.
        if (c.externalGroup) {
            m.color = ExternalDevices::color();
            m.kind = QStringLiteral("ext");
        } else if (const FamilyDescriptor* family = FamilyRegistry::shared().descriptor(c.system)) {
            m.color = family->carrierColor();
        } else {
            // A system the registry does not know still gets a colour, from a descriptor made on
            // the spot.
            m.color = FamilyDescriptor(c.system).carrierColor();
        }
        marks.append(std::move(m));
    }
    return marks;
}

// The range around the planned carriers with 4 MHz of room on each side: carriers at 500000 and
// 520000 kHz give 496000 to 524000. Without a plan a fixed 470 to 698 MHz is shown.
KHzRange CoordinationModel::previewRange() const
{
    const CoordPlan p = plan();
    if (p.isEmpty())
        return KHzRange{470000, 698000};
    const auto [lo, hi] = std::minmax_element(p.cbegin(), p.cend());
    const qint64 lower = *lo - 4000;
    return KHzRange{lower, std::max(*hi + 4000, lower + 2000)};
}

// Takes the ends of the preview, which relies on its points being in ascending order. An empty
// preview, or one whose ends coincide, has no width to show and falls back to the plan's range.
KHzRange CoordinationModel::fullPreviewRange() const
{
    if (!m_preview.isEmpty() && m_preview.first().kHz < m_preview.last().kHz)
        return KHzRange{m_preview.first().kHz, m_preview.last().kHz};
    return previewRange();
}

QList<KHzRange> CoordinationModel::usableBands() const
{
    // The bands come in MHz and are turned into the whole kHz used by the rest of the model.
    QList<KHzRange> bands;
    for (const MHzRange& band : RFPlanning::licenseRanges(m_tab.read->resource(kCoordRestrictionsPath)))
        bands.append({static_cast<qint64>(band.lowMHz * 1000.0), static_cast<qint64>(band.highMHz * 1000.0)});
    return bands;
}

// ---- navigation ------------------------------------------------------------------------------

void CoordinationModel::goBack()
{
    if (const std::optional<CoordStep> before = m_step.previous())
        setStep(*before);
}

// The scan step needs something to work with, either scan points or channels, so a plan can be
// made without any scan. The last step has nowhere to go.
bool CoordinationModel::canGoForward() const
{
    switch (m_step) {
    case CoordStep::scan: return !m_preview.isEmpty() || !m_channels.isEmpty();
    case CoordStep::review: return canCalculate();
    case CoordStep::assign: return true;
    case CoordStep::deploy: return false;
    }
    return false;
}

void CoordinationModel::goForward()
{
    if (!canGoForward())
        return;
    switch (m_step) {
    case CoordStep::scan: setStep(CoordStep::review); break;
    case CoordStep::review:
        // The step changes before the calculation starts, so the views are already on the result
        // step when compute() reports itself as running.
        setStep(CoordStep::assign);
        compute();
        break;
    case CoordStep::assign: setStep(CoordStep::deploy); break;
    case CoordStep::deploy: break;
    }
}

QString CoordinationModel::forwardTitle() const
{
    switch (m_step) {
    case CoordStep::scan: return L("Edasi: vaata üle →", "Next: review →");
    case CoordStep::review: return L("Edasi: arvuta sagedused →", "Next: calculate frequencies →");
    case CoordStep::assign: return L("Edasi: saada →", "Next: deploy →");
    case CoordStep::deploy: return {};
    }
    return {};
}

QString CoordinationModel::calculateTitle() const
{
    return m_outcome ? L("Arvuta uuesti", "Recalculate") : L("Arvuta", "Calculate");
}

QString CoordinationModel::calculateTip() const
{
    // With no channels the tip explains what is missing instead of describing the search.
    if (m_channels.isEmpty())
        return L("Koordineeritavaid kanaleid pole – lisa PSM 1000 / Digital 6000 seadmed",
                 "No channels to coordinate – add PSM 1000 / Digital 6000 devices");
    const QString budget = QString::number(m_settings.timeBudget, 'f', 1);
    return L("Otsib lukustamata kanalitele sagedused: Zadezavu RF-kanalitest, skaneeringu signaalidest ja "
             "IMD "
             "produktidest eemal (~",
             "Finds frequencies for unlocked channels away from Zadezavu RF Channels, scan signals and IMD "
             "products (~") +
           budget + QStringLiteral(" s)");
}

QString CoordinationModel::outcomeText() const
{
    if (!m_outcome)
        return {};
    return QString::number(m_outcome->attempts) + L(" katset · ", " attempts · ") +
           QString::number(m_outcome->elapsed, 'f', 1) + QStringLiteral(" s");
}

// ---- scan sources ----------------------------------------------------------------------------

QList<FamilyDeviceScan> CoordinationModel::deviceScans() const
{
    if (StationIdentity::isOffline(*m_tab.read))
        return {};
    const FamilyRegistry& families = FamilyRegistry::shared();
    QList<FamilyDeviceScan> out;
    for (const OtherSystemKind kind : families.kindsWith<FamilyScansRole>()) {
        // The role is used without a null check because kindsWith() lists the kinds that offer it.
        for (DeviceScanResult& result : families.role<FamilyScansRole>(kind)->deviceScans())
            out.append({kind, std::move(result)});
    }
    return out;
}

// Gathers the full-resolution traces in use. A live scan counts as soon as it has points; the
// other sources also need their tick. An unticked trace stays stored, so ticking it again needs no
// new measurement.
QList<QList<ScanPoint>> CoordinationModel::selectedScans() const
{
    QList<QList<ScanPoint>> out;
    if (!m_liveScan.points.isEmpty())
        out.append(m_liveScan.points);
    for (auto it = m_liveZadezavu.cbegin(); it != m_liveZadezavu.cend(); ++it) {
        if (m_useLiveZadezavu.contains(it.key()) && !it.value().isEmpty())
            out.append(it.value());
    }
    if (m_useZadezavu && !m_zadezavuScan.isEmpty())
        out.append(m_zadezavuScan);
    for (const StoredScan& s : ScanLibrary::shared().scans()) {
        if (m_libSelection.contains(s.id))
            out.append(s.points);
    }
    for (const FamilyDeviceScan& scan : deviceScans()) {
        if (m_deviceScanSelection.contains(scan.result.id))
            out.append(scan.result.points);
    }
    return out;
}

QStringList CoordinationModel::scanningAntennas() const
{
    QStringList ids;
    for (const Antenna& a : m_tab.read->antennas()) {
        const QStringList bindings = a.bindings();
        // Only the first binding decides; an antenna with "Scan" further down its list, or with no
        // bindings, is not counted.
        if (!bindings.isEmpty() && bindings.first() == u"Scan")
            ids << a.id;
    }
    return ids;
}

// An antenna that stopped scanning keeps its card while its last trace is still in use, since that
// trace still shapes the plan and the user must be able to untick it.
QStringList CoordinationModel::liveCardAntennas() const
{
    QStringList ids = scanningAntennas();
    QStringList stopped;
    for (const QString& id : m_useLiveZadezavu) {
        if (!ids.contains(id) && m_liveZadezavu.contains(id))
            stopped << id;
    }
    // The ids come out of a hash set in no fixed order; sorting keeps the cards from jumping
    // between calls.
    stopped.sort();
    return ids + stopped;
}

QCoro::Task<> CoordinationModel::pollLiveZadezavu()
{
    return m_liveResults->readOnce(scanningAntennas());
}

void CoordinationModel::startPolling()
{
    // A repeated call must not start a second follow. The flag also tells watchStore() whether a
    // changed antenna list has to be passed on.
    if (m_polling)
        return;
    m_polling = true;
    m_liveResults->follow(scanningAntennas());
}

// Results that cannot be read, or that carry no points, are dropped, so the last good trace stays
// in use.
void CoordinationModel::takeLiveResults(const QString& antennaId, const JSONValue& results)
{
    const std::optional<ScanResult> result = ScanResult::fromJson(results);
    std::optional<QList<ScanPoint>> points = result ? result->points() : std::nullopt;
    if (points)
        takeLiveTrace(antennaId, std::move(*points));
}

void CoordinationModel::takeLiveTrace(const QString& antennaId, QList<ScanPoint> points)
{
    const auto it = m_liveZadezavu.constFind(antennaId);
    if (it != m_liveZadezavu.cend() && *it == points)
        return;
    // Only an antenna's first trace ticks it. Later traces leave the tick alone, so a trace the
    // user has unticked does not come back with the next sweep. The test must precede the insert
    // below, which would make the iterator stale.
    if (it == m_liveZadezavu.cend())
        m_useLiveZadezavu.insert(antennaId);
    m_liveZadezavu.insert(antennaId, std::move(points));
    sourcesChanged();
    Q_EMIT changed();
}

QString CoordinationModel::externalSummary() const
{
    const QList<ExternalGroup> groups = ExternalDevices::shared().enabledGroups();
    if (groups.isEmpty())
        return L(
            "Pole lisatud. Lisa teiste tiimide seadmed, intercom, TV jm – koordinaator arvestab neid.",
            "None added. Add other teams' equipment, intercom, TV etc. – the coordinator takes them into "
            "account.");
    qint64 channelCount = 0;
    // A coordinated group counts the channels it asks for, a negative number as 0; another group
    // counts its listed frequencies. A coordinated group of 8 and a plain one with 3 frequencies
    // give 11.
    for (const ExternalGroup& g : groups)
        channelCount += g.coordinated ? std::max<qint64>(g.count, 0) : g.frequencies.size();
    const std::optional<ExternalProject> active = ExternalDevices::shared().active();
    const QString name = active ? active->name : QString();
    const QString n = QString::number(groups.size());
    const QString m = QString::number(channelCount);
    return L(n + QStringLiteral(" gruppi · ") + m + QStringLiteral(" kanalit · projekt „") + name + u'“',
             n + QStringLiteral(" groups · ") + m + QStringLiteral(" channels · project “") + name + u'”');
}

bool CoordinationModel::hasCoordinatedExternal() const
{
    const std::optional<ExternalProject> active = ExternalDevices::shared().active();
    if (!active)
        return false;
    return std::any_of(active->groups.cbegin(), active->groups.cend(),
                       [](const ExternalGroup& g) { return g.enabled && g.coordinated; });
}

void CoordinationModel::confirmExternal()
{
    // Hands the plan's frequencies to the external groups. This is their own way out of the plan,
    // because deployItems() skips external channels.
    const int changedGroups = ExternalDevices::shared().applyPlan(plan());
    ToastCenter::shared().show(
        changedGroups == 0 ? L("Väliste sagedused on juba samad", "External frequencies are already the same")
                           : L("Kinnitatud: ", "Confirmed: ") + QString::number(changedGroups) +
                                 L(" välist gruppi", " external groups"));
}

// ---- calculation -----------------------------------------------------------------------------

CoordInput CoordinationModel::makeInput() const
{
    // Both the search and the evaluation get their input from here, so a plan is checked by the
    // same rules it was calculated with. Everything is read at the time of the call.
    CoordInput input;
    input.channels = m_channels;
    input.fixed = CoordInputBuilder::fixed(m_channels, m_locked, m_overrides);
    const std::optional<JSONValue> restrictions = m_tab.read->resource(kCoordRestrictionsPath);

    QList<CoordExclusion> exclusions = RFPlanning::coordinationExclusions(
        RFPlanning::allStationBands(m_tabs, m_embedded), m_settings.zadezavuGuardMHz);
    // Offline the external exclusions are left out, just as reloadChannels() leaves out the
    // channels.
    if (!StationIdentity::isOffline(*m_tab.read))
        exclusions += ExternalDevices::shared().exclusions();
    exclusions += ManualExclusions::shared().coordExclusions();
    if (const std::optional<RFRegion> region = RegionRules::selected())
        exclusions += RegionRules::coordExclusions(*region);
    // Sorted by lower edge; the stable sort keeps zones with the same lower edge in the order
    // their sources were added, so equal input gives an equal list.
    std::stable_sort(exclusions.begin(), exclusions.end(),
                     [](const CoordExclusion& a, const CoordExclusion& b) { return a.lowKHz < b.lowKHz; });
    input.exclusions = std::move(exclusions);

    // With licence zones switched off, the allowed ranges keep the default of a fresh CoordInput.
    if (m_settings.useLicenseZones)
        input.allowed = RFPlanning::allowedKHzRanges(restrictions);

    const QList<QList<ScanPoint>> scans = selectedScans();
    // Hot points are taken from the separate scans, while the analysis below works on the merged
    // trace. Its result is then used to remove the system's own signals, so that its running
    // transmitters do not block their own frequencies.
    QList<ScanPoint> hot = FrequencyCoordinator::hotPoints(scans, m_settings.thresholdDBm);
    const QList<ForeignCarrier> carriers =
        StationIdentity::isOffline(*m_tab.read) ? QList<ForeignCarrier>{} : SpectrumAnalysis::ownCarriers();
    // Without own carriers no signal is the system's own, so nothing is
    // taken out and the merge for the analysis can be skipped.
    if (!carriers.isEmpty() && !hot.isEmpty()) {
        const ScanAnalysis analysis =
            SpectrumAnalysis::analyze(ScanLibrary::merged(scans), m_settings.thresholdDBm, carriers);
        hot = SpectrumAnalysis::withoutOwnSignals(hot, analysis);
    }
    input.hot = std::move(hot);
    input.settings = m_settings;
    return input;
}

// The model is used before the first suspension, while the caller still holds it. After that the
// guarded pointer may have become null.
QCoro::Task<> runCoordCalculation(QPointer<CoordinationModel> self, CoordInput input)
{
    // The engine works on its own copy of the input on a pool thread; the
    // result is taken only while the model is still there.
    auto run = self->m_engine.run;
    // The function object was copied into the coroutine frame, so it stays valid even if the model
    // is destroyed during the wait.
    CoordOutcome outcome = co_await run(std::move(input));
    if (self)
        self->finishCalculation(std::move(outcome));
}

// One calculation runs at a time. The input is a snapshot, so changes made meanwhile do not reach
// this run, but they do count in the evaluation that follows it.
void CoordinationModel::compute()
{
    if (m_computing)
        return;
    // Cleared before the reload, so the new search starts from the frequencies the families
    // themselves report and not from remembered read-backs.
    m_readBack.clear();
    reloadChannels();
    m_computing = true;
    m_deployState.clear();
    Q_EMIT changed();
    // The returned task is dropped on purpose: a QCoro coroutine runs on without it and reports
    // through finishCalculation().
    runCoordCalculation(QPointer<CoordinationModel>(this), makeInput());
}

void CoordinationModel::finishCalculation(CoordOutcome outcome)
{
    m_outcome = std::move(outcome);
    // Text typed but never applied has no override behind it and is dropped with the new result,
    // so its field shows the calculated frequency's state again.
    for (auto it = m_overrideText.begin(); it != m_overrideText.end();) {
        if (m_overrides.contains(it.key()))
            ++it;
        else
            it = m_overrideText.erase(it);
    }
    // Keeps the rule that each id in m_shownOverrides has a text in m_overrideText.
    m_shownOverrides.removeIf([this](const QString& id) { return !m_overrideText.contains(id); });
    // Must come before reevaluate(), whose changed() would otherwise show the calculation as still
    // running.
    m_computing = false;
    reevaluate();
}

// ---- result table ----------------------------------------------------------------------------

std::optional<qint64> CoordinationModel::parseKHz(const QString& text, const CoordChannel& channel)
{
    return CoordPlanTexts::parseKHz(text, channel);
}

// A channel that cannot be written shows as locked even when the user has not locked it.
bool CoordinationModel::showsLocked(const CoordChannel& channel) const
{
    return !channel.writable || m_locked.contains(channel.id);
}

void CoordinationModel::setLocked(const QString& id, bool locked)
{
    if (locked)
        m_locked.insert(id);
    else
        m_locked.remove(id);
    // The lock goes to the shared store too, from which firstLoad() reads it for the next model.
    CoordLocks::shared().set(id, locked);
    reevaluate();
}

// Keeps the raw typing and nothing more: the plan does not change until applyOverride(). Taking
// the id out of m_shownOverrides stops a language change from rewriting what the user is typing.
void CoordinationModel::setOverrideText(const QString& id, const QString& text)
{
    m_overrideText.insert(id, text);
    m_shownOverrides.remove(id);
}

void CoordinationModel::applyOverride(const CoordChannel& channel)
{
    const auto typed = m_overrideText.constFind(channel.id);
    if (typed == m_overrideText.cend())
        return;
    // A copy, because removing the entry below ends the life of the text the iterator points at,
    // and the message still needs it.
    const QString text = *typed;
    const std::optional<qint64> kHz = parseKHz(text, channel);
    // Unusable text is cleared from the field and named in the message. m_overrides is not
    // touched, so a value applied earlier still counts.
    if (!kHz) {
        m_overrideText.remove(channel.id);
        m_shownOverrides.remove(channel.id);
        ToastCenter::shared().show(L("Sagedus pole sobiv: ", "Invalid frequency: ") + text);
        Q_EMIT changed();
        return;
    }
    m_overrides.insert(channel.id, *kHz);
    // The field now shows the value really used, after snapping to the channel's grid: a typed
    // 500.1 that lies on the grid becomes 500.100 in English.
    m_overrideText.insert(channel.id, CoordPlanTexts::mhz(*kHz));
    m_shownOverrides.insert(channel.id);
    reevaluate();
}

void CoordinationModel::clearOverride(const QString& id)
{
    m_overrides.remove(id);
    m_overrideText.remove(id);
    m_shownOverrides.remove(id);
    reevaluate();
}

// The way back to the frequencies held before the last send. Channels that already have their old
// frequency are skipped, so after a partly failed restore the list holds just what is left.
QList<CoordDeployItem> CoordinationModel::restoreItemsList() const
{
    QList<CoordDeployItem> items;
    for (const CoordChannel& c : m_channels) {
        const auto before = m_previous.constFind(c.id);
        if (c.externalGroup || before == m_previous.cend() || c.currentKHz == *before)
            continue;
        items.append({c.id, c.system, c.name, c.currentKHz, *before});
    }
    return items;
}

// ---- deploy ----------------------------------------------------------------------------------

QList<CoordDeployItem> CoordinationModel::deployItems() const
{
    const CoordPlan p = plan();
    QList<CoordDeployItem> items;
    for (const CoordChannel& c : m_channels) {
        const auto planned = p.constFind(c.id);
        // Only writable station channels whose frequency differs are sent. An unknown current
        // frequency is not equal to any planned one, so such a channel is included.
        if (!c.writable || c.externalGroup || planned == p.cend() || c.currentKHz == *planned)
            continue;
        items.append({c.id, c.system, c.name, c.currentKHz, *planned});
    }
    return items;
}

QString CoordinationModel::pendingMessage() const
{
    return m_pending ? CoordPlanTexts::pendingMessage(m_pending->items) : QString();
}

void CoordinationModel::requestDeploy(bool restore)
{
    QList<CoordDeployItem> items = restore ? restoreItemsList() : deployItems();
    // A plan cannot be sent while a calculation is about to replace it, but a restore can, since
    // it does not depend on the plan. Nothing starts during a running send.
    if (items.isEmpty() || m_deploying || (!restore && m_computing))
        return;
    // The items are fixed at this moment: what the question lists is what gets sent, even if the
    // plan changes before the answer.
    m_pending = PendingCoordDeploy{std::move(items), restore};
    Q_EMIT changed();
    Q_EMIT confirmationRequested();
}

void CoordinationModel::answerPending(bool confirmed)
{
    if (!m_pending)
        return;
    // The request is taken out before sending, so a second answer finds nothing and cannot send
    // the same items twice.
    const PendingCoordDeploy pending = *std::exchange(m_pending, std::nullopt);
    if (confirmed)
        deploy(pending);
    Q_EMIT changed();
}

// Sends the items one after another, each waiting for the previous result. A failure marks its own
// channel and the rest still go out. The pending list is a by-value parameter, so it outlives the
// model.
QCoro::Task<> runCoordDeploy(QPointer<CoordinationModel> self, PendingCoordDeploy pending)
{
    for (const CoordDeployItem& item : std::as_const(pending.items)) {
        if (self) {
            self->m_deployState.insert(item.id, CoordDeployState::running());
            Q_EMIT self->changed();
        }
        const FamilyCoordinationRole::DeployResult result =
            co_await CoordInputBuilder::deploy(item.system, item.id, item.toKHz);
        // A closed screen does not stop the send: the devices still get what
        // the user confirmed, only nothing is shown any more.
        if (!self)
            continue;
        // The device's answer is compared with the request: asked for 500000, an answer of 500000
        // is ok and 500025 is a mismatch. A failed write carries its error text instead.
        self->m_deployState.insert(item.id, !result                 ? CoordDeployState::failed(result.error())
                                            : *result == item.toKHz ? CoordDeployState::ok(*result)
                                                                    : CoordDeployState::mismatch(*result));
        // takeReadBack() emits changed() through the reload, so the signal is needed here just for
        // the failure.
        if (result)
            self->takeReadBack(item, *result);
        else
            Q_EMIT self->changed();
    }
    if (self)
        self->finishDeploy(pending.restore);
}

void CoordinationModel::deploy(const PendingCoordDeploy& pending)
{
    if (pending.items.isEmpty())
        return;
    m_deploying = true;
    if (!pending.restore) {
        // The old frequencies are noted only for a normal send. A restore must keep them, or its
        // failed channels could not be restored again. A channel with no known frequency gets no
        // entry, as there is nothing to return to.
        m_previous.clear();
        for (const CoordDeployItem& item : pending.items) {
            if (item.fromKHz)
                m_previous.insert(item.id, *item.fromKHz);
        }
    }
    Q_EMIT changed();
    runCoordDeploy(QPointer<CoordinationModel>(this), pending);
}

void CoordinationModel::takeReadBack(const CoordDeployItem& item, qint64 reportedKHz)
{
    // Stores the frequency before the send together with the reported one; reloadChannels() needs
    // the first to see whether the list has caught up. A mismatched answer is stored as well,
    // since it is what the device holds.
    m_readBack.insert(item.id, {item.fromKHz, reportedKHz});
    reloadChannels();
}

void CoordinationModel::finishDeploy(bool restore)
{
    // After a restore the outcome and overrides go, or the plan would still contain the
    // frequencies just undone and offer them for sending again. Locks stay.
    if (restore) {
        m_outcome.reset();
        m_overrides.clear();
        m_overrideText.clear();
        m_shownOverrides.clear();
    }
    m_deploying = false;
    reloadChannels();
    reevaluate();
}

namespace {

/// The plan of one family's channels for its user bank.
CoordinationModel::BankPlan familyBankPlan(const QList<CoordChannel>& channels, const CoordPlan& plan,
                                           OtherSystemKind kind, const FamilyUserBankRole& bank)
{
    // Sets drop duplicates: two channels on one receiver list it once, and a frequency planned
    // twice takes one bank place. Sorting afterwards gives a fixed order, which a set lacks.
    QSet<qint64> frequencies;
    QSet<QString> receivers;
    for (const CoordChannel& c : channels) {
        if (c.system != kind || c.externalGroup)
            continue;
        if (const auto planned = plan.constFind(c.id); planned != plan.cend())
            frequencies.insert(*planned);
        // The receiver is collected even if this channel has no planned frequency.
        if (const std::optional<QString> receiver = bank.userBankReceiver(c.id))
            receivers.insert(*receiver);
    }
    CoordinationModel::BankPlan out{frequencies.values(), receivers.values()};
    std::sort(out.frequencies.begin(), out.frequencies.end());
    std::sort(out.receivers.begin(), out.receivers.end());
    return out;
}

} // namespace

// The union over the families, used for the question and for deciding whether to offer the bank.
// The lists are merged as sets again, because two families may share a frequency. The write itself
// uses each family's own plan.
CoordinationModel::BankPlan CoordinationModel::bankPlan() const
{
    const CoordPlan p = plan();
    const FamilyRegistry& families = FamilyRegistry::shared();
    QSet<qint64> frequencies;
    QSet<QString> receivers;
    for (const OtherSystemKind kind : families.kindsWith<FamilyUserBankRole>()) {
        const BankPlan family = familyBankPlan(m_channels, p, kind, *families.role<FamilyUserBankRole>(kind));
        frequencies.unite(QSet<qint64>(family.frequencies.cbegin(), family.frequencies.cend()));
        receivers.unite(QSet<QString>(family.receivers.cbegin(), family.receivers.cend()));
    }
    BankPlan out{frequencies.values(), receivers.values()};
    std::sort(out.frequencies.begin(), out.frequencies.end());
    std::sort(out.receivers.begin(), out.receivers.end());
    return out;
}

void CoordinationModel::setUserBank(const QString& bank)
{
    if (bank == m_userBank)
        return;
    m_userBank = bank;
    Q_EMIT changed();
}

// Needs both the feature switched on and at least one planned frequency in a family with a user
// bank.
bool CoordinationModel::offersBank() const
{
    return SystemFeature(SystemFeature::d6kBanks).isOn() && !bankPlan().frequencies.isEmpty();
}

// One family with a writable bank is enough.
bool CoordinationModel::canWriteBank() const
{
    const FamilyRegistry& families = FamilyRegistry::shared();
    const QList<OtherSystemKind> kinds = families.kindsWith<FamilyUserBankRole>();
    return std::any_of(kinds.cbegin(), kinds.cend(), [&families](OtherSystemKind kind) {
        return families.role<FamilyUserBankRole>(kind)->userBankWritable();
    });
}

void CoordinationModel::requestBankWrite()
{
    if (!canWriteBank() || !offersBank())
        return;
    m_confirmBank = true;
    Q_EMIT changed();
    Q_EMIT bankConfirmationRequested();
}

void CoordinationModel::answerBankWrite(bool confirmed)
{
    if (!m_confirmBank)
        return;
    // Cleared before writing, so a repeated answer writes nothing.
    m_confirmBank = false;
    if (confirmed) {
        // The plan as it is at the press, not as it was when asked; each
        // family writes its own channels' plan into its own receivers.
        const CoordPlan p = plan();
        const FamilyRegistry& families = FamilyRegistry::shared();
        for (const OtherSystemKind kind : families.kindsWith<FamilyUserBankRole>()) {
            FamilyUserBankRole& bank = *families.role<FamilyUserBankRole>(kind);
            const BankPlan family = familyBankPlan(m_channels, p, kind, bank);
            // A family with no planned frequencies is skipped, which leaves its bank as it is.
            if (!family.frequencies.isEmpty())
                bank.writeUserBank(family.receivers, m_userBank, family.frequencies);
        }
    }
    Q_EMIT changed();
}

QString CoordinationModel::bankQuestion() const
{
    const QString bank = m_userBank.toUpper();
    return L(QStringLiteral("Kirjutada sagedusplaan panka ") + bank + u'?',
             QStringLiteral("Write the frequency plan to bank ") + bank + u'?');
}

QString CoordinationModel::bankMessage() const
{
    const QList<qint64> frequencies = bankPlan().frequencies;
    const QString bank = m_userBank.toUpper();
    // Bank places count from 00, so the last one is the number of frequencies less one, padded to
    // two digits: 12 frequencies give 11, a single one gives 00.
    const QString last = QStringLiteral("%1").arg(frequencies.size() - 1, 2, 10, QLatin1Char('0'));
    QStringList list;
    for (const qint64 kHz : frequencies)
        list << QString::number(double(kHz) / 1000.0, 'f', 3);
    const QString joined = list.join(QStringLiteral(", "));
    return L(QStringLiteral("Panga ") + bank + QStringLiteral(" kanalid 00–") + last +
                 QStringLiteral(" kirjutatakse üle: ") + joined + QStringLiteral(" MHz"),
             QStringLiteral("Bank ") + bank + QStringLiteral(" channels 00–") + last +
                 QStringLiteral(" are overwritten: ") + joined + QStringLiteral(" MHz"));
}

// ---- plan file -------------------------------------------------------------------------------

QString CoordinationModel::planCSV() const
{
    // The plan is built at the call, while the checks are those of the last reevaluate().
    return CoordPlanTexts::planCSV(m_channels, plan(), m_checks, m_locked);
}

QString CoordinationModel::planFileName() const
{
    return CoordPlanTexts::planFileName(Clock::shared().now());
}

void CoordinationModel::writePlanCSV(const QString& path) const
{
    // An empty path ends the call without a file or a message.
    if (path.isEmpty())
        return;
    const QByteArray bytes = planCSV().toUtf8();
    // The result carries either success or an error text, which is shown to the user as it is.
    if (const auto written = SafeSave::write(path, bytes); !written) {
        ToastCenter::shared().show(L("CSV salvestamine ebaõnnestus: ", "Saving the CSV failed: ") +
                                   written.error());
        return;
    }
    ToastCenter::shared().show(L("Sagedusplaan salvestatud", "Frequency plan saved"));
}

// ---- rules -----------------------------------------------------------------------------------

void CoordinationModel::setAvoidText(const QString& text)
{
    // Just remembers the typing; the rules change when applyAvoid() reads it.
    m_avoidText = text;
}

void CoordinationModel::applyAvoid()
{
    CoordinatorSettings next = m_settings;
    next.avoidTV = CoordPlanTexts::avoidedTV(m_avoidText);
    // The field is rewritten from the parsed list, so the user sees what was understood: "35; 21
    // 21 80" becomes "21, 35", with the repeat and the out-of-range 80 gone.
    m_avoidText = CoordPlanTexts::avoidText(next.avoidTV);
    setSettings(next);
    // setSettings() stays silent when the list is unchanged, yet the field's text may have been
    // tidied, so the signal is emitted here too.
    Q_EMIT changed();
}

void CoordinationModel::restoreDefaultSettings()
{
    UserDefaults::standard().remove(QString::fromLatin1(CoordinatorSettings::kKey));
    m_avoidText.clear();
    // Goes through setSettings() so that the channels and checks follow the defaults. If the
    // settings already equal them it returns early, and the changed() below still brings the
    // cleared field to the views.
    setSettings(CoordinatorSettings{});
    Q_EMIT changed();
}
