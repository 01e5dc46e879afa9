/*
 * Gathers scans, carriers, station bands and coordination channels from the shared stores into
 * cached members for the spectrum page, and runs calculations and the sending of frequencies as
 * coroutines. Signals from the stores queue a rebuild through scheduleRefresh(), while actions on
 * the page call refresh() or advanceTick(); these paths meet in rebuild(), which fills the caches
 * in a fixed order and then emits changed(). chartInput(), hoverInfo() and caption() build on
 * those caches. compute() stores an outcome, coordState() turns it into proposed changes, and
 * deploy() sends the changes it is given one at a time.
 */
#include "coordination/hub/HubSpectrumModel.h"

#include "coordination/analysers/RFExplorerManager.h"
#include "coordination/analysers/TinySAManager.h"
#include "coordination/external/ExternalDevices.h"
#include "coordination/inputs/CoordInputBuilder.h"
#include "coordination/scans/ScanLibrary.h"
#include "coordination/scans/ScanOverlays.h"
#include "coordination/stores/BackupFrequencies.h"
#include "coordination/stores/CoordLocks.h"
#include "coordination/stores/ManualExclusions.h"
#include "foundation/families/OtherSystemKind.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/family/FamilyRegistry.h"
#include "platform/UserDefaults.h"
#include "shell/AppModel.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/stations/StationTabs.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationState.h"

#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using HubSwitch = HubSpectrumModel::Switch;

bool hubEstonian()
{
    return AppLanguage::current() == AppLanguage::et;
}

// Whole kHz of an MHz value, halves away from zero; 0 for a value no
// 64-bit number holds (callers pass chart frequencies only).
qint64 hubRoundKHz(double mhz)
{
    const double k = std::round(mhz * 1000.0);
    // The bound lies just under the largest 64-bit value, about 9.22e18, so the cast below cannot
    // overflow; NaN and infinity are caught by the same test. In the normal case 470.0006 MHz
    // gives 470001 kHz.
    if (!std::isfinite(k) || std::abs(k) >= 9.0e18)
        return 0;
    return static_cast<qint64>(k);
}

// Whole kHz cut towards zero.
qint64 hubCutKHz(double mhz)
{
    // Cutting drops the fraction where hubRoundKHz() would go to the nearest: 470.0009 MHz gives
    // 470000 here and 470001 there. Window edges and rule lookups use this one.
    const double k = std::trunc(mhz * 1000.0);
    if (!std::isfinite(k) || std::abs(k) >= 9.0e18)
        return 0;
    return static_cast<qint64>(k);
}

// The points of one sweep: value i at (i × inc + start) MHz in whole kHz.
QList<ScanPoint> hubSweepPoints(const ScanResult& result, const QList<double>& values)
{
    // Each frequency is computed from its index rather than by adding the step again and again, so
    // no rounding error builds up along a long sweep. With start 470 and step 0.1, value 3 lands
    // on 470300 kHz.
    QList<ScanPoint> out;
    out.reserve(values.size());
    for (qsizetype i = 0; i < values.size(); ++i)
        out.append(ScanPoint{hubRoundKHz(double(i) * result.incMHz + result.startMHz), values[i]});
    return out;
}

QString hubSystemLabel(OtherSystemKind kind)
{
    const FamilyDescriptor* rules = FamilyRegistry::shared().descriptor(kind);
    return rules ? rules->spectrumName() : kind.title();
}

/// The carrier colour of a family that takes part in coordination.
std::optional<QColor> hubFamilyColor(OtherSystemKind kind)
{
    const FamilyDescriptor* rules = FamilyRegistry::shared().descriptor(kind);
    // A family without a coordination rank has no colour here even if its descriptor defines one;
    // callers fall back to the secondary grey.
    if (!rules || !rules->rank(FamilyOrder::coordination))
        return std::nullopt;
    return rules->carrierColor();
}

QColor hubSecondaryColor()
{
    return QColor::fromRgbF(0.5f, 0.5f, 0.52f);
}

QList<MHzRange> hubMHzRanges(const QList<KHzRange>& ranges)
{
    QList<MHzRange> out;
    out.reserve(ranges.size());
    for (const KHzRange& r : ranges)
        out.append({double(r.lowKHz) / 1000.0, double(r.highKHz) / 1000.0});
    return out;
}

} // namespace

HubSpectrumModel::Sources HubSpectrumModel::Sources::standard()
{
    // The sources are functions, not values: each call reads the shared managers as they are at
    // that moment, so a rebuild picks up the newest sweep. The constructor accepts another set in
    // their place.
    Sources s;
    s.tinyResult = [] { return TinySAManager::shared().result(); };
    s.rfeResult = [] { return RFExplorerManager::shared().result(); };
    s.tinyModelKnown = [] { return TinySAManager::shared().model().has_value(); };
    s.rfeModelKnown = [] { return RFExplorerManager::shared().modelName().has_value(); };
    s.d6kScans = [] {
        const FamilyRegistry& families = FamilyRegistry::shared();
        QList<DeviceScanResult> scans;
        for (const OtherSystemKind kind : families.ordered(FamilyOrder::coordination)) {
            if (const FamilyScansRole* role = families.role<FamilyScansRole>(kind))
                scans += role->deviceScans();
        }
        return scans;
    };
    // A family without carriers (its link reports none yet) adds none.
    s.familyCarriers = [](OtherSystemKind kind) -> QList<ForeignCarrier> {
        const FamilyCarriersRole* carriers = FamilyRegistry::shared().role<FamilyCarriersRole>(kind);
        return carriers ? carriers->foreignCarriers() : QList<ForeignCarrier>{};
    };
    // Each analyser is asked on its own, so a sweep already in the library is not stored a second
    // time.
    s.saveUnsavedSweeps = [] {
        if (TinySAManager::shared().hasUnsavedScan())
            TinySAManager::shared().saveToLibrary();
        if (RFExplorerManager::shared().hasUnsavedScan())
            RFExplorerManager::shared().saveToLibrary();
    };
    return s;
}

HubSpectrumModel::HubSpectrumModel(StationTabs& tabs, AppModel& app, Sources sources, Engine engine,
                                   QObject* parent)
    : QObject(parent)
    , m_tabs(tabs)
    , m_app(app)
    , m_sources(std::move(sources))
    , m_engine(std::move(engine))
    , m_settings(CoordinatorSettings::load())
{
    // Only the parts of the engine the caller left empty get the real coordinator, so either one
    // can be replaced alone. Both must be set before refresh() below, which already evaluates a
    // plan.
    if (!m_engine.run)
        m_engine.run = [](CoordInput input) { return FrequencyCoordinator::runAsync(std::move(input)); };
    if (!m_engine.evaluate)
        m_engine.evaluate = [](const CoordPlan& plan, const CoordInput& input) {
            return FrequencyCoordinator::evaluate(plan, input);
        };
    const auto later = [this] { scheduleRefresh(); };
    // The station connections are dropped and made anew as a set; without the disconnect, a
    // station that stays open would be heard once more after each change of the tabs.
    connect(&m_tabs, &StationTabs::stationsChanged, this, [this] {
        for (const auto& c : std::as_const(m_storeConnections))
            disconnect(c);
        m_storeConnections.clear();
        for (const ReadTab& tab : m_tabs.tabs())
            follow(tab);
        scheduleRefresh();
    });
    // The signal above reports only later changes, so the stations already open are followed here.
    for (const ReadTab& tab : m_tabs.tabs())
        follow(tab);
    connect(&ScanLibrary::shared(), &ScanLibrary::scansChanged, this, later);
    connect(&ScanLibrary::shared(), &ScanLibrary::visibleChanged, this, later);
    connect(&TinySAManager::shared(), &TinySAManager::changed, this, later);
    connect(&RFExplorerManager::shared(), &RFExplorerManager::changed, this, later);
    const FamilyRegistry& families = FamilyRegistry::shared();
    for (const OtherSystemKind kind : families.ordered(FamilyOrder::coordination)) {
        if (FamilyScansRole* role = families.role<FamilyScansRole>(kind))
            role->connectScansChanged(this, later);
    }
    connect(&CoordLocks::shared(), &CoordLocks::idsChanged, this, later);
    connect(&ManualExclusions::shared(), &ManualExclusions::itemsChanged, this, later);
    connect(&ExternalDevices::shared(), &ExternalDevices::projectsChanged, this, later);
    connect(&ExternalDevices::shared(), &ExternalDevices::activeIdChanged, this, later);
    connect(&BackupFrequencies::shared(), &BackupFrequencies::bySystemChanged, this, later);
    connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this, later);
    // The switches, the range and the other keys under this prefix may be written from elsewhere
    // too, so the page follows the settings store and not just its own setters.
    connect(&UserDefaults::standard(), &UserDefaults::changed, this, [this](const QString& key) {
        if (key.startsWith(QLatin1String("hub.")) || key == QLatin1String(RegionRules::kKey))
            scheduleRefresh();
    });
    // Read before the first refresh, since region() resolves this id and rebuild() caches the
    // result for the chart and the hover text.
    m_regionId = UserDefaults::standard().string(QString::fromLatin1(RegionRules::kKey)).value_or(QString());
    refresh();
}

HubSpectrumModel::~HubSpectrumModel() = default;

void HubSpectrumModel::follow(const ReadTab& tab)
{
    if (!tab)
        return;
    // The handles are kept so that the stationsChanged handler can drop them before it follows the
    // stations again. One subscription covers the connection state, the other the channels, the
    // site and what the station's name depends on.
    m_storeConnections.append(
        StationChanges::hear(*tab.read, StationFact::State, this, [this] { scheduleRefresh(); }));
    m_storeConnections.append(
        StationChanges::hear(*tab.read, {ResourcePaths::kChannels, ResourcePaths::kSite},
                             StationIdentity::nameFacts(), this, [this] { scheduleRefresh(); }));
}

void HubSpectrumModel::scheduleRefresh()
{
    // A burst of model changes costs one rebuild in the next event-loop turn.
    if (m_refreshQueued)
        return;
    // rebuild() clears this flag, so when a direct refresh() comes before the timer, the timer
    // finds nothing left to do. Passing this as the timer's context cancels the call if the model
    // is destroyed first.
    m_refreshQueued = true;
    QTimer::singleShot(0, this, [this] {
        if (m_refreshQueued)
            refresh();
    });
}

// ---- settings ------------------------------------------------------------------------------

QString HubSpectrumModel::key(Switch which)
{
    // The keys share the "hub." prefix that the constructor's settings handler listens for; a key
    // without it would not refresh the page when changed elsewhere.
    switch (which) {
    case Switch::zadezavu: return QStringLiteral("hub.showZadezavu");
    case Switch::external: return QStringLiteral("hub.showExternal");
    case Switch::exclusions: return QStringLiteral("hub.showExclusions");
    case Switch::freqList: return QStringLiteral("hub.showFreqList");
    case Switch::analysis: return QStringLiteral("hub.showAnalysis");
    case Switch::imd: return QStringLiteral("hub.showIMD");
    }
    return {};
}

bool HubSpectrumModel::isShown(Switch which) const
{
    const QString k = key(which);
    const UserDefaults& d = UserDefaults::standard();
    // A switch that was never set counts as on, so a new installation shows everything until the
    // user hides something.
    return !d.contains(k) || d.boolValue(k);
}

void HubSpectrumModel::setShown(Switch which, bool on)
{
    UserDefaults::standard().set(key(which), on);
    // A refresh queued by the settings signal during the write is absorbed here, because rebuild()
    // clears the queue flag.
    refresh();
}

QString HubSpectrumModel::familyKey(OtherSystemKind kind)
{
    const FamilyDescriptor* rules = FamilyRegistry::shared().descriptor(kind);
    return rules ? rules->spectrumSwitchKey() : QString();
}

bool HubSpectrumModel::isFamilyShown(OtherSystemKind kind) const
{
    // A family without a switch key counts as hidden, which also covers a kind the registry has no
    // descriptor for. carriers() relies on this before it uses the descriptor.
    const QString k = familyKey(kind);
    const UserDefaults& d = UserDefaults::standard();
    return !k.isEmpty() && (!d.contains(k) || d.boolValue(k));
}

void HubSpectrumModel::setFamilyShown(OtherSystemKind kind, bool on)
{
    const QString k = familyKey(kind);
    if (k.isEmpty())
        return;
    UserDefaults::standard().set(k, on);
    refresh();
}

// Reads a stored limit, taking the fallback both when the key is missing and when the stored
// number is NaN or infinite, so the range arithmetic always gets finite values.
static double hubStoredMHz(const char* key, double fallback)
{
    const UserDefaults& d = UserDefaults::standard();
    const QString k = QString::fromLatin1(key);
    if (!d.contains(k))
        return fallback;
    const double v = d.doubleValue(k);
    return std::isfinite(v) ? v : fallback;
}

double HubSpectrumModel::minMHz() const
{
    return hubStoredMHz(kMinKey, 470.0);
}

double HubSpectrumModel::maxMHz() const
{
    return hubStoredMHz(kMaxKey, 700.0);
}

void HubSpectrumModel::setRangeMHz(double minMHz, double maxMHz)
{
    // The limits are checked one by one: a limit that is not finite leaves its stored value in
    // place while the other is still written. Order and width are not checked here; range() evens
    // those out when read.
    if (std::isfinite(minMHz))
        UserDefaults::standard().set(QString::fromLatin1(kMinKey), minMHz);
    if (std::isfinite(maxMHz))
        UserDefaults::standard().set(QString::fromLatin1(kMaxKey), maxMHz);
    refresh();
}

QString HubSpectrumModel::scanner() const
{
    return UserDefaults::standard()
        .string(QString::fromLatin1(kScannerKey))
        .value_or(QStringLiteral("tinysa"));
}

void HubSpectrumModel::setScanner(const QString& scanner)
{
    UserDefaults::standard().set(QString::fromLatin1(kScannerKey), scanner);
    Q_EMIT changed();
}

void HubSpectrumModel::setRegionId(const QString& id)
{
    // Set before advanceTick(), because the rebuild resolves this member into the cached region.
    // An empty id means no country is chosen.
    m_regionId = id;
    UserDefaults::standard().set(QString::fromLatin1(RegionRules::kKey), id);
    advanceTick();
}

void HubSpectrumModel::advanceTick()
{
    // The tick path lets rebuild() keep the evaluated plan if none of its inputs changed, which
    // setRegionId() and addManualExclusion() use to redraw cheaply.
    ++m_tick;
    rebuild(true);
}

void HubSpectrumModel::setDrawExclusion(bool on)
{
    m_drawExclusion = on;
    Q_EMIT changed();
}

const QList<HubRangePreset>& HubSpectrumModel::presets()
{
    static const QList<HubRangePreset> list{
        {QStringLiteral("UHF 470–700"), 470, 700},         {QStringLiteral("UHF 470–608"), 470, 608},
        {QStringLiteral("UHF 606–698"), 606, 698},         {QStringLiteral("1,4 GHz 1350–1525"), 1350, 1525},
        {QStringLiteral("1,8 GHz 1785–1805"), 1785, 1805},
    };
    return list;
}

MHzRange HubSpectrumModel::range() const
{
    const double lo = minMHz();
    const double hi = maxMHz();
    // Gives a window at least 1 MHz wide whatever is stored, by moving both ends. Stored 600 and
    // 600.5 become 599.5 and 601; stored in the wrong order, 600 and 500 become 499 and 601. A
    // valid pair such as 470 and 700 passes unchanged.
    return {std::min(lo, hi - 1.0), std::max(hi, lo + 1.0)};
}

QString HubSpectrumModel::format(double mhz)
{
    // Whole values lose their decimals, so 470.0 reads "470" and 470.5 reads "470.500". The size
    // limit keeps the cast to a 64-bit integer in range.
    if (std::isfinite(mhz) && mhz == std::trunc(mhz) && std::abs(mhz) < 1e15)
        return QString::number(static_cast<qint64>(mhz));
    return QString::asprintf("%.3f", mhz);
}

void HubSpectrumModel::appear()
{
    // Settings are loaded again on each appearance, since another page may have saved them after
    // this model was built.
    m_settings = CoordinatorSettings::load();
    // Must come before the region id is read below, so that a default set here already reaches
    // m_regionId on the first visit.
    RegionRules::setDefaultIfUnset();
    // The choice moves to the RF Explorer only when it is the one analyser known; with both or
    // neither known, the user's stored choice stays.
    if (m_sources.rfeModelKnown() && !m_sources.tinyModelKnown())
        UserDefaults::standard().set(QString::fromLatin1(kScannerKey), QStringLiteral("rfe"));
    if (m_regionId.isEmpty())
        m_regionId =
            UserDefaults::standard().string(QString::fromLatin1(RegionRules::kKey)).value_or(QString());
    refresh();
}

void HubSpectrumModel::openWizard()
{
    // Sweeps are saved before the page changes, so the wizard finds them in the scan library. A
    // source set without this function skips the step.
    if (m_sources.saveUnsavedSweeps)
        m_sources.saveUnsavedSweeps();
    m_app.setFreqPage(FreqPage::coordination);
}

void HubSpectrumModel::addManualExclusion(double fromMHz, double toMHz)
{
    ManualExclusions::shared().add(fromMHz, toMHz);
    // The new range is part of the coordination input, so the basis differs and the tick also
    // evaluates the plan again.
    advanceTick();
}

// ---- scans ---------------------------------------------------------------------------------

QList<ScanTrace> HubSpectrumModel::traces() const
{
    QList<ScanTrace> out;
    // The tinySA sweep is left out on purpose of this list: tinyPoints() supplies it to the
    // calculations and chartInput() hands it to the chart as the main result, so adding it here
    // would count it twice.
    const ScanResult rfe = m_sources.rfeResult();
    // A positive step is required, as a zero step would put all values of the sweep on one
    // frequency.
    if ((!rfe.rms.isEmpty() || !rfe.peak.isEmpty()) && rfe.incMHz > 0)
        out.append(ScanTrace{QStringLiteral("rfe:live"), QStringLiteral("RF Explorer"), QColor(255, 149, 0),
                             hubSweepPoints(rfe, rfe.peak)});
    out.append(ScanOverlays::visibleTraces(ScanLibrary::shared(), m_sources.d6kScans(), shownD6K(), false));
    return out;
}

QList<ScanPoint> HubSpectrumModel::tinyPoints() const
{
    const ScanResult tiny = m_sources.tinyResult();
    // Written as a negated comparison so that a NaN step is refused along with zero and negative
    // ones.
    if ((tiny.rms.isEmpty() && tiny.peak.isEmpty()) || !(tiny.incMHz > 0))
        return {};
    // Peak values are preferred because they keep short bursts that an average hides; the averaged
    // curve serves only when there is no peak curve.
    return hubSweepPoints(tiny, tiny.peak.isEmpty() ? tiny.rms : tiny.peak);
}

QList<ScanPoint> HubSpectrumModel::allScanPoints() const
{
    QList<ScanPoint> out = tinyPoints();
    for (const ScanTrace& t : traces())
        out.append(t.points);
    return out;
}

QSet<QString> HubSpectrumModel::shownD6K() const
{
    return ScanOverlays::keySet(
        UserDefaults::standard().string(QString::fromLatin1(kShownD6KKey)).value_or(QString()));
}

void HubSpectrumModel::setD6KShown(const QString& id, bool shown)
{
    // The shown scans are stored as one text, so the whole set is read, changed and written back;
    // adding an id twice has no effect.
    QSet<QString> ids = shownD6K();
    if (shown)
        ids.insert(id);
    else
        ids.remove(id);
    UserDefaults::standard().set(QString::fromLatin1(kShownD6KKey), ScanOverlays::keyText(ids));
    refresh();
}

// ---- coordination --------------------------------------------------------------------------

QList<CoordChannel> HubSpectrumModel::coordChannels() const
{
    // Disabled families and those without a coordination link add nothing, and external devices
    // come last. The order carries through to the lists of conflicts and changes, and it decides
    // which channel coordState() takes as a family's backup template.
    QList<CoordChannel> out;
    for (const OtherSystemKind kind : FamilyRegistry::shared().ordered(FamilyOrder::coordination)) {
        if (!OtherSystems::shared().isEnabled(kind))
            continue;
        if (const FamilyCoordinationRole* link = CoordInputBuilder::link(kind))
            out.append(link->coordinationChannels());
    }
    out.append(ExternalDevices::shared().coordinationChannels());
    return out;
}

std::optional<RFRegion> HubSpectrumModel::region() const
{
    // An empty id and an id no longer in the rules both give no region, so the chart then shows no
    // country bands.
    if (m_regionId.isEmpty())
        return std::nullopt;
    for (const RFRegion& r : RegionRules::all()) {
        if (r.id == m_regionId)
            return r;
    }
    return std::nullopt;
}

CoordInput HubSpectrumModel::coordInput(const QList<CoordChannel>& channels) const
{
    // Each sweep stays a list of its own for hotPoints(); empty ones are left out. They are merged
    // only for the signal analysis further down.
    QList<QList<ScanPoint>> scans;
    if (QList<ScanPoint> tiny = tinyPoints(); !tiny.isEmpty())
        scans.append(std::move(tiny));
    for (const ScanTrace& t : traces()) {
        if (!t.points.isEmpty())
            scans.append(t.points);
    }

    // Only stations that are connected and not offline reserve spectrum; their bands become
    // exclusions widened by the guard from the settings.
    QList<RFStationBand> bands;
    for (const ReadTab& tab : liveStations())
        bands += RFPlanning::stationBands(*tab.read, *tab.connection);
    QList<CoordExclusion> exclusions = RFPlanning::coordinationExclusions(bands, m_settings.zadezavuGuardMHz);
    exclusions += ExternalDevices::shared().exclusions();
    exclusions += ManualExclusions::shared().coordExclusions();
    if (const std::optional<RFRegion> selected = RegionRules::selected())
        exclusions += RegionRules::coordExclusions(*selected);
    // The sources are joined one after another, so they are ordered by lower edge here. The stable
    // sort keeps the order of equal edges the same from run to run, which also keeps the
    // comparison of two inputs in rebuild() steady.
    std::stable_sort(exclusions.begin(), exclusions.end(),
                     [](const CoordExclusion& a, const CoordExclusion& b) { return a.lowKHz < b.lowKHz; });

    QList<ScanPoint> hot = FrequencyCoordinator::hotPoints(scans, m_settings.thresholdDBm);
    if (!hot.isEmpty()) {
        // Signals recognised as the user's own devices are taken out of the hot points; otherwise
        // a system that is switched on would block its own frequency. The analysis is skipped when
        // nothing passed the threshold.
        const ScanAnalysis own = SpectrumAnalysis::analyze(
            ScanLibrary::merged(scans), m_settings.thresholdDBm, SpectrumAnalysis::ownCarriers());
        hot = SpectrumAnalysis::withoutOwnSignals(hot, own);
    }

    CoordInput input;
    input.channels = channels;
    // Names the channels the calculation must leave where they are. runHubCalculation() reads the
    // same field to know which channels were really up for placing.
    input.fixed = CoordInputBuilder::fixed(channels, CoordLocks::shared().ids(), {});
    input.exclusions = std::move(exclusions);
    // No station's restriction zones are given, so no range limits the hub's calculation.
    input.hot = std::move(hot);
    input.settings = m_settings;
    return input;
}

HubSpectrumModel::CoordBasis HubSpectrumModel::coordBasis(const QList<CoordChannel>& channels) const
{
    // Collects everything coordState() reads into one value, so comparing two of them tells
    // rebuild() whether the state can have changed. Anything new that coordState() depends on must
    // be added here too, or a tick would keep an outdated state.
    CoordBasis b;
    b.channels = channels;
    if (channels.isEmpty())
        return b;
    b.locked = CoordLocks::shared().ids();
    b.input = coordInput(channels);
    b.plan = CoordInputBuilder::plan(channels, b.locked, {}, m_outcome);
    // The calculated ids go along only with an outcome: after discard() the old set still sits in
    // the member but no longer counts.
    if (m_outcome) {
        b.assignment = m_outcome->assignment;
        b.calculated = m_calculated;
    }
    b.backups = BackupFrequencies::shared().bySystem();
    // The language belongs to the basis because the backup names are built in it; switching the
    // language makes the stored state stale.
    b.english = !hubEstonian();
    return b;
}

HubCoordState HubSpectrumModel::coordState() const
{
    return coordState(coordBasis(coordChannels()));
}

HubCoordState HubSpectrumModel::coordState(const CoordBasis& basis) const
{
    HubCoordState out;
    const QList<CoordChannel>& channels = basis.channels;
    if (channels.isEmpty())
        return out;
    const QSet<QString>& locked = basis.locked;
    const CoordInput& input = basis.input;
    const CoordPlan& plan = basis.plan;
    // Runs on the calling thread, unlike the calculation itself, so its cost falls on each full
    // refresh. That is the work a tick tries to avoid.
    FrequencyCoordinator::Evaluation evaluation = m_engine.evaluate(plan, input);
    out.products = std::move(evaluation.products);
    out.productMarks = std::move(evaluation.marks);

    for (const CoordChannel& c : channels) {
        const auto check = evaluation.checks.constFind(c.id);
        // Only a negative margin is a conflict: a channel with a margin of exactly 0 kHz just
        // keeps its distance, and one without a margin is not judged.
        if (check != evaluation.checks.cend() && check->marginKHz && *check->marginKHz < 0)
            out.conflicts.append({c.name, check->warnings});
    }
    if (basis.assignment) {
        for (const CoordChannel& c : channels) {
            // Only the channels the calculation tried to place: not those
            // added since, nor every other one when a replacement made the outcome.
            if (c.writable && !locked.contains(c.id) && basis.calculated.contains(c.id) &&
                !basis.assignment->contains(c.id))
                out.notFit.append(c.name);
        }
    }
    for (const CoordChannel& c : channels) {
        if (!c.writable || c.externalGroup)
            continue;
        // A channel becomes a change when the plan holds a frequency other than its current one.
        // Current 500000 and planned 501000 give a change and a dashed proposal marker at 501.0
        // MHz; equal values give neither. A channel with no current frequency is also listed, with
        // its origin left empty.
        const auto planned = plan.constFind(c.id);
        if (planned == plan.cend() || (c.currentKHz && *c.currentKHz == planned.value()))
            continue;
        out.changes.append(CoordDeployItem{c.id, c.system, c.name, c.currentKHz, planned.value()});
        out.proposals.append(
            ScanCarrierMarker{QStringLiteral("prop.") + c.id, c.system.title(), QStringLiteral("→ ") + c.name,
                              double(planned.value()) / 1000.0,
                              hubFamilyColor(c.system).value_or(hubSecondaryColor()), false, true});
    }

    const QMap<QString, QList<qint64>>& stored = basis.backups;
    // Stored backups outlive the devices they were found for. Keys that name no known family and
    // families with no channel at present are skipped here but stay in the store.
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        const std::optional<OtherSystemKind> kind = OtherSystemKind::fromRaw(it.key());
        if (!kind)
            continue;
        // A backup has no channel of its own, so the first channel of its family outside the
        // external groups lends its properties to the check.
        const auto tmpl = std::find_if(channels.cbegin(), channels.cend(), [&](const CoordChannel& c) {
            return c.system == *kind && !c.externalGroup;
        });
        if (tmpl == channels.cend())
            continue;
        const QList<qint64>& values = it.value();
        for (qsizetype n = 0; n < values.size(); ++n) {
            // Each backup is tested as if the family's other backups were on air too, but not
            // against itself. With 500000, 501000 and 502000 stored, the first is checked with the
            // last two as extra carriers.
            QList<FrequencyCoordinator::ExtraCarrier> extra;
            for (const qint64 other : values) {
                if (other != values[n])
                    extra.append({other, *tmpl});
            }
            const FrequencyCoordinator::State st =
                FrequencyCoordinator::state(plan, input, std::nullopt, extra);
            // Room is the distance left after the needed spacing, so 0 still fits and only a
            // negative value earns the warning sign and the orange marker.
            const bool fits = FrequencyCoordinator::room(values[n], *tmpl, st, input) >= 0;
            out.backupRows.append({*kind, values[n], fits});
            QString name = L("Varu ", "Backup ") + kind->title() + QLatin1Char(' ') + QString::number(n + 1);
            if (!fits)
                name += QStringLiteral(" ⚠");
            out.backups.append(ScanCarrierMarker{
                QStringLiteral("backup.") + it.key() + QLatin1Char('.') + QString::number(values[n]),
                kind->title(), name, double(values[n]) / 1000.0,
                fits ? QColor(142, 142, 147) : QColor(255, 149, 0), false, true});
        }
    }
    return out;
}

QCoro::Task<> runHubCalculation(QPointer<HubSpectrumModel> self, HubSpectrumModel::Engine engine,
                                CoordInput input)
{
    // The ids are collected before the input is moved into the engine; afterwards it can no longer
    // be read.
    QSet<QString> placed;
    for (const CoordChannel& c : std::as_const(input.channels)) {
        if (c.writable && !input.fixed.contains(c.id))
            placed.insert(c.id);
    }
    // The engine works on its own copy on a pool thread; the result is
    // taken only while the page's model is still there.
    CoordOutcome outcome = co_await engine.run(std::move(input));
    if (!self)
        co_return;
    // Outcome and ids are replaced together, because coordState() lists a channel as not placed
    // only if this same run tried it.
    self->m_outcome = std::move(outcome);
    self->m_calculated = std::move(placed);
    self->m_computing = false;
    self->refresh();
}

void HubSpectrumModel::compute()
{
    if (m_computing)
        return;
    const QList<CoordChannel> channels = coordChannels();
    CoordInput input = coordInput(channels);
    // Set before the task starts, since the coroutine begins at once and clears the flag when it
    // is done. A second call in the meantime returns at the top and starts no parallel run.
    m_computing = true;
    m_deployResults.clear();
    Q_EMIT changed();
    // The engine is passed as a copy that lives in the coroutine, so its functions stay valid even
    // if the model is destroyed while the calculation runs.
    runHubCalculation(QPointer<HubSpectrumModel>(this), m_engine, std::move(input));
}

QCoro::Task<> runHubDeploy(QPointer<HubSpectrumModel> self, QList<CoordDeployItem> items)
{
    // Counts only the devices that answered with exactly the frequency sent; the closing message
    // sets it against the number of items, for example "2 / 3" when one of three failed or settled
    // elsewhere.
    qsizetype confirmed = 0;
    for (const CoordDeployItem& item : items) {
        // Devices are handled one after another, and each row shows its progress before the wait
        // begins. The pointer holds here: the first pass runs inside the call from deploy(), and
        // later passes come after the check below.
        self->m_deployResults.insert(item.id, L("saadan…", "sending…"));
        Q_EMIT self->changed();
        const FamilyCoordinationRole::DeployResult result =
            co_await CoordInputBuilder::deploy(item.system, item.id, item.toKHz);
        if (!self)
            co_return;
        QString text;
        // Three endings are told apart: an error with its text, the requested frequency confirmed,
        // and a device that reports another frequency, which is then shown. A failure does not
        // stop the remaining items.
        if (!result) {
            text = QStringLiteral("⚠ ") + result.error();
        } else if (*result == item.toKHz) {
            text = QStringLiteral("✓");
            ++confirmed;
        } else {
            text = L("seade: ", "device: ") + HubSpectrumModel::mhzText(*result) + QStringLiteral(" MHz");
        }
        self->m_deployResults.insert(item.id, text);
        Q_EMIT self->changed();
    }
    // Cleared before the refresh, so the page that redraws on changed() already sees the sending
    // as finished.
    self->m_deploying = false;
    const QString counts = QString::number(confirmed) + QStringLiteral(" / ") + QString::number(items.size());
    ToastCenter::shared().show(counts + L(" sagedust saadetud – sünkrooni vööpakid/saatjad",
                                          " frequencies sent – sync the bodypacks/transmitters"));
    self->refresh();
}

void HubSpectrumModel::discard()
{
    // Without an outcome the plan falls back to what the channels and locks give, so the
    // calculated proposals disappear. Frequencies already sent to devices are not taken back.
    m_outcome.reset();
    m_deployResults.clear();
    refresh();
}

void HubSpectrumModel::deploy(const QList<CoordDeployItem>& changes)
{
    // A second sending would overlap the first and mix their result texts, so it is refused while
    // one runs.
    if (m_deploying || changes.isEmpty())
        return;
    m_deploying = true;
    m_deployResults.clear();
    Q_EMIT changed();
    runHubDeploy(QPointer<HubSpectrumModel>(this), changes);
}

std::pair<QString, QString> HubSpectrumModel::readOnlyReason(const CoordChannel& channel)
{
    // Asked for channels that cannot be written. If the access is online, the setting is not what
    // holds the channel back, so that case falls through to the "not connected" text after the
    // switch.
    switch (SystemAccess::Value(OtherSystems::shared().access(channel.system))) {
    case SystemAccess::offline:
        return {QStringLiteral("Offline"),
                L("Süsteem on Offline – lülita Online, et koordineerimine saaks sagedust muuta",
                  "The system is Offline – switch to Online so coordination can change the frequency")};
    case SystemAccess::viewOnly:
        return {QStringLiteral("View only"),
                L("Süsteem on View only (käivitusel vaikimisi) – lülita süsteemi lehel Online, et "
                  "koordineerimine saaks sagedust muuta",
                  "The system is View only (the default at startup) – switch it to Online on the system page "
                  "so coordination can change the frequency")};
    case SystemAccess::online: break;
    }
    return {L("ühendamata", "not connected"),
            L("Seade pole ühendatud – koordineerimine jätab sageduse samaks",
              "The device is not connected – coordination keeps the frequency")};
}

// ---- chart ---------------------------------------------------------------------------------

QList<ScanCarrierMarker> HubSpectrumModel::carriers() const
{
    QList<ScanCarrierMarker> out;
    for (const OtherSystemKind kind : FamilyRegistry::shared().spectrumKinds()) {
        if (!isFamilyShown(kind) || !OtherSystems::shared().isEnabled(kind))
            continue;
        const QString label = hubSystemLabel(kind);
        // The descriptor is used without a null check because isFamilyShown() above returns true
        // only for a kind that has one.
        const QColor colour = FamilyRegistry::shared().descriptor(kind)->carrierColor();
        for (const ForeignCarrier& c : m_sources.familyCarriers(kind))
            out.append(ScanCarrierMarker{label + QLatin1Char('.') + c.id, label, c.name,
                                         double(c.kHz) / 1000.0, colour, false, false});
    }
    if (isShown(Switch::external))
        out.append(ExternalDevices::shared().carriers());
    return out;
}

QList<ScanCarrierMarker> HubSpectrumModel::markedCarriers() const
{
    // Markers are matched to locked channels by frequency rather than by id, because their ids are
    // built differently. A lock on 500125 kHz therefore marks each carrier drawn at 500.125 MHz,
    // including that of another system on the same frequency.
    const QSet<QString>& locked = CoordLocks::shared().ids();
    QSet<qint64> lockedKHz;
    for (const CoordChannel& c : coordChannels()) {
        if (c.currentKHz && locked.contains(c.id))
            lockedKHz.insert(*c.currentKHz);
    }
    QList<ScanCarrierMarker> out = carriers();
    for (ScanCarrierMarker& m : out) {
        // The marker holds MHz as a floating-point number, so it is rounded back to whole kHz
        // before the lookup; cutting could miss by 1 kHz.
        if (lockedKHz.contains(hubRoundKHz(m.mhz)))
            m.locked = true;
    }
    return out;
}

QList<ReadTab> HubSpectrumModel::liveStations() const
{
    QList<ReadTab> out;
    for (const ReadTab& tab : m_tabs.tabs()) {
        // The null test must come first, as both later tests use the station behind the tab. This
        // list decides which stations draw bands and which ones the calculation keeps clear of.
        if (tab && !StationIdentity::isOffline(*tab.read) &&
            tab.connection->state().kind() == StationState::ConnectionState::connected)
            out.append(tab);
    }
    return out;
}

QList<ScanOverlayBand> HubSpectrumModel::overlayBands() const
{
    QList<ScanOverlayBand> out;
    const QList<ReadTab> live = liveStations();
    if (isShown(Switch::external)) {
        // External bands take the index after the last station: with three live stations these use
        // 0 to 2 and the external ones 3.
        for (const RFStationBand& band : ExternalDevices::shared().bands())
            out.append({band, ExternalDevices::color(), int(live.size())});
    }
    if (isShown(Switch::zadezavu)) {
        const auto& palette = ScanOverlayBand::palette();
        // Colour and index follow a station's place among the live ones, so both can shift when an
        // earlier station disconnects. After the last palette colour the first is used again.
        for (qsizetype i = 0; i < live.size(); ++i) {
            const QColor colour = palette[size_t(i) % palette.size()];
            for (const RFStationBand& band : RFPlanning::stationBands(*live[i].read, *live[i].connection))
                out.append({band, colour, int(i)});
        }
    }
    return out;
}

QList<MHzRange> HubSpectrumModel::regionForbidden(double lowMHz, double highMHz) const
{
    const std::optional<RFRegion> r = region();
    if (!r)
        return {};
    // Forbidden ranges are asked for the visible window only, unlike the licence ranges, which
    // come for the whole country.
    return hubMHzRanges(RegionRules::forbidden(*r, hubCutKHz(lowMHz), hubCutKHz(highMHz)));
}

QList<MHzRange> HubSpectrumModel::regionLicence() const
{
    const std::optional<RFRegion> r = region();
    if (!r)
        return {};
    return hubMHzRanges(RegionRules::licence(*r));
}

QColor HubSpectrumModel::systemColor(const CoordChannel& channel)
{
    // The external group is tested first, because such a channel also carries a system whose
    // family colour would otherwise win.
    if (channel.externalGroup)
        return ExternalDevices::color();
    return hubFamilyColor(channel.system).value_or(hubSecondaryColor());
}

std::optional<int> HubSpectrumModel::tvChannelAt(double mhz, const std::optional<RFRegion>& region)
{
    // With no country chosen, the default raster numbers the channels.
    const std::optional<TVChannel> tv = TVChannel::at(mhz, region ? region->tv : TVRaster{});
    return tv ? std::optional<int>(tv->number) : std::nullopt;
}

HubChartInput HubSpectrumModel::chartInput(double lowMHz, double highMHz) const
{
    // Bands, markers, traces and analysis come from the last rebuild, while the tinySA sweep, the
    // manual exclusions and the switches are read at the time of the call.
    HubChartInput in;
    in.minMHz = lowMHz;
    in.maxMHz = highMHz;
    in.result = m_sources.tinyResult();
    // The analyser's own peak hold is the chart's peak curve.
    in.peakHold = in.result.peak;
    in.traceLegend = true;
    in.otherBands = m_bands;
    in.carriers = m_marked + m_state.proposals + m_state.backups;
    in.traces = m_traces;
    // This switch hides the threshold, the own signals and the exclusions found by the analysis.
    // Manually excluded ranges are added below regardless of it.
    if (isShown(Switch::exclusions)) {
        in.thresholdDBm = m_settings.thresholdDBm;
        for (const ScanSignal& s : m_analysis.own())
            in.ownSignals.append({s.lowMHz, s.highMHz});
        in.excluded = m_analysis.exclusions();
    }
    for (const ManualExclusion& e : ManualExclusions::shared().items())
        in.manualExcluded.append(
            {double(e.lowKHz) / 1000.0, double(e.highKHz) / 1000.0,
             e.reason.isEmpty() ? L("Käsitsi välistatud", "Manually excluded") : e.reason});
    if (isShown(Switch::imd))
        in.imdProducts = m_state.productMarks;
    in.forbiddenBands = regionForbidden(lowMHz, highMHz);
    in.licenceBands = regionLicence();
    return in;
}

std::optional<double> HubSpectrumModel::levelNear(double mhz, double tol) const
{
    // Finds the strongest measured point around a frequency, both ends included: 500 MHz with a
    // tolerance of 0.5 looks from 499500 to 500500 kHz. The binary search depends on
    // m_sortedPoints being ordered by kHz, as rebuild() leaves it. Without a point in the window
    // the result is empty.
    const qint64 lo = hubCutKHz(mhz - tol);
    const qint64 hi = hubCutKHz(mhz + tol);
    auto it = std::lower_bound(m_sortedPoints.cbegin(), m_sortedPoints.cend(), lo,
                               [](const ScanPoint& p, qint64 k) { return p.kHz < k; });
    std::optional<double> best;
    for (; it != m_sortedPoints.cend() && it->kHz <= hi; ++it) {
        if (!best || it->dBm > *best)
            best = it->dBm;
    }
    return best;
}

QString HubSpectrumModel::hoverInfo(double mhz, double toleranceMHz) const
{
    // The floor of 0.05 MHz keeps carriers and points reachable when the chart is zoomed in so far
    // that the pointer's own tolerance becomes tiny.
    const double tol = std::max(0.05, toleranceMHz);
    QStringList lines;
    QString first = QString::asprintf("%.3f MHz", mhz);
    if (const std::optional<int> tv = tvChannelAt(mhz, m_region))
        first += QStringLiteral(" · TV ") + QString::number(*tv);
    lines.append(first);

    if (const std::optional<double> level = levelNear(mhz, tol)) {
        QString line = L("mõõdetud ", "measured ") + QString::asprintf("%.0f dBm", *level);
        // A level exactly on the threshold already counts as above it.
        if (*level >= m_settings.thresholdDBm)
            line += L(" · üle lävendi", " · above threshold");
        lines.append(line);
    }

    // The markers near the pointer, found in the frequency-sorted index and
    // listed in the chart's order.
    auto from = std::lower_bound(m_markedByMHz.cbegin(), m_markedByMHz.cend(), mhz - tol,
                                 [this](int i, double v) { return m_marked[i].mhz < v; });
    QList<int> near;
    for (; from != m_markedByMHz.cend() && m_marked[*from].mhz <= mhz + tol; ++from) {
        if (std::abs(m_marked[*from].mhz - mhz) <= tol)
            near.append(*from);
    }
    // The search yields positions in order of frequency; sorting the numbers themselves restores
    // the order of m_marked.
    std::sort(near.begin(), near.end());
    for (const int i : std::as_const(near)) {
        const ScanCarrierMarker& m = m_marked[i];
        QString line = m.locked ? QStringLiteral("🔒 ") : QString();
        line +=
            (m.name.isEmpty() ? m.system : m.name) + QStringLiteral(" · ") + m.system + QStringLiteral(" · ");
        QString value = QString::asprintf("%.3f", m.mhz);
        if (hubEstonian())
            value.replace(QLatin1Char('.'), QLatin1Char(','));
        lines.append(line + value + QStringLiteral(" MHz"));
    }

    if (m_region) {
        // A frequency that is both forbidden and subject to a licence gets only the forbidden
        // line, as the stricter rule decides.
        const RegionRule rule = RegionRules::rule(*m_region, hubCutKHz(mhz));
        if (rule.forbidden)
            lines.append(L("⛔ riigis keelatud (", "⛔ forbidden in the country (") +
                         (hubEstonian() ? m_region->nameET : m_region->nameEN) + QLatin1Char(')'));
        else if (rule.licence)
            lines.append(L("🟨 vajab luba", "🟨 needs a licence") +
                         (rule.note ? QStringLiteral(" – ") + *rule.note : QString()));
    }

    for (const ScanSignal& s : m_analysis.signalList) {
        if (mhz < s.lowMHz || mhz > s.highMHz)
            continue;
        switch (s.kind) {
        case ScanSignal::Kind::own: lines.append(L("✓ oma seadme signaal", "✓ own device signal")); break;
        case ScanSignal::Kind::foreignOnOwn:
            lines.append(L("⚠ võõras signaal oma (vaigistatud) sagedusel",
                           "⚠ foreign signal on an own (muted) frequency"));
            break;
        case ScanSignal::Kind::unknown:
            lines.append(L("? tundmatu signaal – välistatakse", "? unknown signal – excluded"));
            break;
        }
        // The breaks inside the switch leave only the switch; this one ends the loop, so just the
        // first signal covering the pointer is described.
        break;
    }
    return lines.join(QLatin1Char('\n'));
}

QString HubSpectrumModel::caption() const
{
    const QString a = QString::number(m_carriers.size());
    const QString b = QString::number(m_bands.size());
    const QString c = QString::number(m_traces.size());
    return L(a + QStringLiteral(" kandjat · ") + b + QStringLiteral(" Zadezavu RF-kanalit · ") + c +
                 QStringLiteral(" skaneeringut"),
             a + QStringLiteral(" carriers · ") + b + QStringLiteral(" Zadezavu RF Channels · ") + c +
                 QStringLiteral(" scans"));
}

void HubSpectrumModel::refresh()
{
    rebuild(false);
}

void HubSpectrumModel::rebuild(bool tick)
{
    // Cleared at the start, so a change signalled while the rebuild runs can queue another one
    // instead of being lost.
    m_refreshQueued = false;
    m_region = region();
    m_traces = traces();
    // The tinySA points and those of the traces share one list, so levelNear() and the analysis
    // see every sweep at once.
    m_sortedPoints = tinyPoints();
    for (const ScanTrace& t : std::as_const(m_traces))
        m_sortedPoints.append(t.points);
    m_analysis =
        SpectrumAnalysis::analyze(m_sortedPoints, m_settings.thresholdDBm, SpectrumAnalysis::ownCarriers());
    // Sorted only after the analysis has taken the points in sweep order; levelNear() needs the
    // order by frequency for its binary search.
    std::stable_sort(m_sortedPoints.begin(), m_sortedPoints.end(),
                     [](const ScanPoint& a, const ScanPoint& b) { return a.kHz < b.kHz; });
    m_channels = coordChannels();
    m_hasChannels = !m_channels.isEmpty();
    // A tick asks for the chart to be drawn again, not for a plan nothing
    // of which changed to be checked again.
    CoordBasis basis = coordBasis(m_channels);
    // A plain refresh always evaluates the plan; a tick does so only if the basis differs from the
    // one behind the current state. The basis is moved away last, after coordState() has read it.
    if (!tick || basis != m_stateBasis) {
        m_state = coordState(basis);
        m_stateBasis = std::move(basis);
    }
    m_carriers = carriers();
    m_marked = markedCarriers();
    // This index holds positions in m_marked ordered by frequency, for the search in hoverInfo().
    // It must be rebuilt whenever m_marked changes, or the positions would point at other markers
    // or past the end.
    m_markedByMHz.resize(m_marked.size());
    for (qsizetype i = 0; i < m_marked.size(); ++i)
        m_markedByMHz[i] = int(i);
    std::stable_sort(m_markedByMHz.begin(), m_markedByMHz.end(),
                     [this](int a, int b) { return m_marked[a].mhz < m_marked[b].mhz; });
    m_bands = overlayBands();
    // Emitted once at the very end, so listeners never read a mix of new and old caches.
    Q_EMIT changed();
}

// ---- confirmation --------------------------------------------------------------------------

QString HubSpectrumModel::mhzText(qint64 kHz)
{
    // Always three decimals, with a comma in Estonian: 470125 kHz reads "470.125" or "470,125".
    QString text = QString::asprintf("%.3f", double(kHz) / 1000.0);
    if (hubEstonian())
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

QString HubSpectrumModel::confirmTitle(const QList<CoordDeployItem>& changes)
{
    const QString n = QString::number(changes.size());
    return L(QStringLiteral("Saata ") + n + QStringLiteral(" uut sagedust seadmetesse?"),
             QStringLiteral("Send ") + n + QStringLiteral(" new frequencies to the devices?"));
}

QString HubSpectrumModel::confirmMessage(const QList<CoordDeployItem>& changes)
{
    // One line for each change, such as "Vocal 1: 500.000 → 501.000 MHz"; a channel without a
    // current frequency shows a dash in place of the first value.
    QStringList lines;
    for (const CoordDeployItem& item : changes)
        lines.append(item.name + QStringLiteral(": ") +
                     (item.fromKHz ? mhzText(*item.fromKHz) : QStringLiteral("–")) + QStringLiteral(" → ") +
                     mhzText(item.toKHz) + QStringLiteral(" MHz"));
    return lines.join(QLatin1Char('\n')) + QStringLiteral("\n\n") +
           L("Heli katkeb muudetud kanalitel hetkeks. PSM 1000 vööpakid vajavad IR-sünki, EW-DX saatjad "
             "SYNC-i.",
             "Audio drops briefly on the changed channels. PSM 1000 bodypacks need an IR sync, EW-DX "
             "transmitters "
             "a SYNC.");
}
