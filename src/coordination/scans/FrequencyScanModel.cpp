/*
 * Holds the state behind a page that charts the frequency sweep of one antenna, with overlays from
 * other stations, device families and stored scans. While the page is shown, a poller feeds sweeps
 * through takeResults into the result and the peak hold, and the chart and hover snapshots hand
 * both out together with the overlays. The antenna and the layer switches live in the user
 * defaults, so their setters only write there and settingChanged does the reacting. Overlays are
 * cached, which is why refreshOverlays has to run before changed is emitted whenever one of their
 * sources moves.
 */
#include "coordination/scans/FrequencyScanModel.h"

#include "coordination/hub/HubSpectrumModel.h"
#include "coordination/scans/ScanCSV.h"
#include "coordination/scans/ScanChartGeometry.h"
#include "coordination/scans/ScanConfig.h"
#include "coordination/scans/ScanLibrary.h"
#include "coordination/scans/ScanOverlays.h"
#include "coordination/scans/ScanRFDrafts.h"
#include "coordination/scans/ScanToolbarTexts.h"
#include "foundation/families/OtherSystemKind.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/family/Family.h"
#include "links/family/FamilyDescriptor.h"
#include "links/family/FamilyRegistry.h"
#include "platform/Clock.h"
#include "platform/SafeSave.h"
#include "platform/UserDefaults.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/stations/StationTabs.h"
#include "zadezavu/store/LiveScanReader.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/pollers/ScanResultsPoller.h"

#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {

// The span shown when neither a sweep nor a license zone gives one.
constexpr MHzRange kDefaultRange{470.0, 698.0};

UserDefaults& scanDefaults()
{
    return UserDefaults::standard();
}

// The zoom works in whole kHz while the rest of the class speaks MHz; 470.1 MHz becomes 470100.
// Integers let the zoom be compared exactly before and after a step, which fractions of a MHz
// would not.
qint64 scanKHz(double mhz)
{
    return SpectrumZoom::nearestKHz(mhz);
}

KHzRange scanKHz(const MHzRange& r)
{
    return {scanKHz(r.lowMHz), scanKHz(r.highMHz)};
}

// An answer can carry a state and no trace at all; one trace, RMS or peak, is enough to count as a
// sweep.
bool hasLevels(const ScanResult& r)
{
    return !r.rms.isEmpty() || !r.peak.isEmpty();
}

} // namespace

FrequencyScanModel::FrequencyScanModel(WriteTab tab, StationTabs* tabs, QObject* parent)
    : QObject(parent)
    , m_tab(std::move(tab))
    , m_tabs(tabs)
    , m_drafts(new ScanRFDrafts(this))
{
    m_zoom.historyDepth = kHistoryLimit;
    m_zoom.collapseRepeats = true;
    m_zoom.outsideAnchorIsMiddle = true;
    m_zoom.pinchAroundMiddle = true;
    m_zoom.wholeRemembered = true;
    m_zoom.plotLeft = ScanChartGeometry::kLeft;
    m_zoom.plotRight = ScanChartGeometry::kRight;
    // m_result is still empty here, so the first range comes from the license zones or the default
    // span.
    m_zoom.resetTo(scanKHz(fullRange()));
    // First of all, so whoever hears a change reads the zoom inside the new full range.
    connect(this, &FrequencyScanModel::changed, this, &FrequencyScanModel::syncBounds);
    connect(m_drafts, &ScanRFDrafts::changed, this, &FrequencyScanModel::changed);
    // Setters of stored choices don't emit changed themselves. They rely on this connection, which
    // also brings in writes made elsewhere in the app.
    connect(&scanDefaults(), &UserDefaults::changed, this, &FrequencyScanModel::settingChanged);
    if (m_tab)
        StationChanges::hear(
            *m_tab.read, {ResourcePaths::kAntennas, ResourcePaths::kChannels, ResourcePaths::kRestrictions},
            {StationFact::State, StationFact::ReadOnlyReason}, this, [this] {
                refreshOverlays();
                Q_EMIT changed();
            });
    const auto overlaysChanged = [this] {
        refreshOverlays();
        Q_EMIT changed();
    };
    connect(&ScanLibrary::shared(), &ScanLibrary::scansChanged, this, overlaysChanged);
    connect(&ScanLibrary::shared(), &ScanLibrary::visibleChanged, this, overlaysChanged);
    // Without a tab list there are no other stations to overlay, and otherStations() returns an
    // empty list.
    if (m_tabs) {
        connect(m_tabs, &StationTabs::stationsChanged, this, [this, overlaysChanged] {
            // Watches are renewed before the overlays, so a station that has just been added is
            // already heard when its bands are first drawn.
            watchOtherStations();
            overlaysChanged();
        });
        watchOtherStations();
    }
    for (const OtherSystemKind kind : FamilyRegistry::shared().ordered(FamilyOrder::coordination)) {
        if (FamilyScansRole* scans = FamilyRegistry::shared().role<FamilyScansRole>(kind))
            scans->connectScansChanged(this, overlaysChanged);
    }
    // Fills the cached overlays once without a signal, as nobody can be connected to a model that
    // is still being built.
    refreshOverlays();
}

// Rebuilds the channel watches from the current station list. The old connections have to go
// first: a station that stayed in the list would otherwise be heard twice, then three times, with
// each change of the list.
void FrequencyScanModel::watchOtherStations()
{
    for (const QMetaObject::Connection& c : std::as_const(m_otherWatches))
        disconnect(c);
    m_otherWatches.clear();
    for (const ReadTab& other : otherStations())
        m_otherWatches +=
            StationChanges::hear(*other.read, {ResourcePaths::kChannels}, {StationFact::State}, this, [this] {
                refreshOverlays();
                Q_EMIT changed();
            });
}

FrequencyScanModel::~FrequencyScanModel() = default;

StationRead* FrequencyScanModel::store() const
{
    return m_tab.read.get();
}

StationWrites* FrequencyScanModel::writes() const
{
    return m_tab.writes;
}

// ---- stored settings ------------------------------------------------------------------------------

QString FrequencyScanModel::antennaId() const
{
    return scanDefaults().string(QString::fromLatin1(kAntennaKey)).value_or(QStringLiteral("a"));
}

void FrequencyScanModel::setAntennaId(const QString& id)
{
    scanDefaults().set(QString::fromLatin1(kAntennaKey), id);
}

// A switch that was never stored counts as on, so the key's presence is tested before its value;
// reading the value alone could not tell "never set" from "turned off".
bool FrequencyScanModel::isShown(const char* flagKey) const
{
    const QString key = QString::fromLatin1(flagKey);
    return !scanDefaults().contains(key) || scanDefaults().boolValue(key);
}

void FrequencyScanModel::setShown(const char* flagKey, bool on)
{
    scanDefaults().set(QString::fromLatin1(flagKey), on);
}

// Central reaction to a stored setting. Keys that don't concern this page return early; those that
// do end in one overlay refresh and one changed signal, whichever view wrote them.
void FrequencyScanModel::settingChanged(const QString& key)
{
    if (key == QLatin1String(kAntennaKey)) {
        // Polling restarts only if the antenna differs from the one being polled, so writing the
        // same id again keeps the sweep and the peak hold. A hidden page does nothing here,
        // because appear() reads the antenna afresh.
        if (m_shown && antennaId() != m_polledAntenna) {
            stopTasks();
            startTasks();
        }
    } else if (key == QLatin1String(kFocusKey)) {
        if (m_shown)
            consumeFocus();
        return; // consumeFocus tells what changed
    } else if (key == QLatin1String(kOpenCoordinationKey)) {
        if (m_shown)
            consumeCoordinationFlag();
        return;
    } else if (key != QLatin1String(kHiddenStationsKey) && key != QLatin1String(kShownD6KKey) &&
               !key.startsWith(QLatin1String("scanShow")) && key != QLatin1String("language")) {
        return;
    }
    refreshOverlays();
    Q_EMIT changed();
}

// ---- page state ---------------------------------------------------------------------------------------

void FrequencyScanModel::setRefLevel(double dBm)
{
    if (dBm == m_refLevel)
        return;
    m_refLevel = dBm;
    Q_EMIT changed();
}

void FrequencyScanModel::setSweepTime(double seconds)
{
    if (seconds == m_sweepTime)
        return;
    m_sweepTime = seconds;
    Q_EMIT changed();
}

void FrequencyScanModel::setRbw(const QString& rbw)
{
    if (rbw == m_rbw)
        return;
    m_rbw = rbw;
    Q_EMIT changed();
}

// An empty hold makes the next sweep with levels seed it again in takeResults(), as the sizes no
// longer match.
void FrequencyScanModel::resetPeakHold()
{
    m_peakHold.clear();
    Q_EMIT changed();
}

// No value means that nothing is zoomed and the full range applies; range() resolves that case.
std::optional<MHzRange> FrequencyScanModel::viewRange() const
{
    const std::optional<KHzRange>& z = m_zoom.zoom();
    return z ? std::optional<MHzRange>(MHzRange{double(z->lowKHz) / 1000.0, double(z->highKHz) / 1000.0})
             : std::nullopt;
}

// The bounds are renewed first because the new range is clipped against them. The signal goes out
// only if the zoom really moved, so setting the same view repeatedly costs no redraw.
void FrequencyScanModel::setViewRange(std::optional<MHzRange> range)
{
    syncBounds();
    const std::optional<KHzRange> before = m_zoom.zoom();
    m_zoom.setClipped(range ? std::optional<KHzRange>(scanKHz(*range)) : std::nullopt);
    if (m_zoom.zoom() != before)
        Q_EMIT changed();
}

void FrequencyScanModel::pushHistory()
{
    syncBounds();
    m_zoom.pushHistory();
}

void FrequencyScanModel::reveal(double mhz)
{
    // NaN and infinity have no kHz value, so they are dropped before the conversion to an integer.
    if (!std::isfinite(mhz))
        return;
    syncBounds();
    const std::optional<KHzRange> before = m_zoom.zoom();
    m_zoom.reveal(scanKHz(mhz));
    if (m_zoom.zoom() != before)
        Q_EMIT changed();
}

void FrequencyScanModel::applyRange(MHzRange r)
{
    syncBounds();
    const std::optional<KHzRange> before = m_zoom.zoom();
    m_zoom.applyRange(scanKHz(r));
    if (m_zoom.zoom() != before)
        Q_EMIT changed();
}

QString FrequencyScanModel::viewText() const
{
    const MHzRange r = range();
    return SpectrumZoom::rangeText(scanKHz(r));
}

// Hands the current full range to the zoom. It emits nothing itself, which matters because it is
// connected to changed and would otherwise loop.
void FrequencyScanModel::syncBounds()
{
    m_zoom.setBounds(scanKHz(fullRange()));
}

// ---- derived ----------------------------------------------------------------------------------------------

std::optional<Antenna> FrequencyScanModel::antenna() const
{
    if (!m_tab)
        return std::nullopt;
    const QString id = antennaId();
    for (const Antenna& a : m_tab.read.get()->antennas()) {
        if (a.id == id)
            return a;
    }
    return std::nullopt;
}

QList<LicenseZone> FrequencyScanModel::zones() const
{
    return m_tab ? ScanOverlays::zones(m_tab.read->resource(ResourcePaths::kRestrictions))
                 : QList<LicenseZone>{};
}

// Picks the widest span known, in order of preference: the sweep, the hull of the license zones,
// the default. The result always has low below high, which range() and the zoom depend on.
MHzRange FrequencyScanModel::fullRange() const
{
    if (hasLevels(m_result) && m_result.incMHz > 0) {
        const qsizetype count = std::max(m_result.rms.size(), m_result.peak.size());
        // The last point lies count - 1 steps from the start: 9121 points from 470 MHz at 0.025
        // MHz end at 470 + 9120 * 0.025 = 698 MHz. A single point gives no width and falls through
        // to the zones.
        const double hi = double(count - 1) * m_result.incMHz + m_result.startMHz;
        if (hi > m_result.startMHz && std::isfinite(hi))
            return {m_result.startMHz, hi};
    }
    const QList<LicenseZone> z = zones();
    // Zones may come in any order and leave gaps, so the smallest start and the largest end are
    // searched: 470-500 and 600-650 give 470-650.
    if (!z.isEmpty()) {
        double lo = z.first().startMHz;
        double hi = z.first().endMHz;
        for (const LicenseZone& zone : z) {
            lo = std::min(lo, zone.startMHz);
            hi = std::max(hi, zone.endMHz);
        }
        if (lo < hi)
            return {lo, hi};
    }
    return kDefaultRange;
}

// Clips the view to the full range once more, since the full range can shrink before the zoom
// hears of it. With 470-698 full, a view of 600-720 becomes 600-698; a view of 700-710 has no
// overlap and yields the full range.
MHzRange FrequencyScanModel::range() const
{
    const MHzRange full = fullRange();
    const std::optional<MHzRange> view = viewRange();
    if (!view)
        return full;
    const double lo = std::max(view->lowMHz, full.lowMHz);
    const double hi = std::min(view->highMHz, full.highMHz);
    return lo < hi ? MHzRange{lo, hi} : full;
}

// Returns the text shown in place of or above the chart, or nothing when the chart speaks for
// itself. The checks run from the most basic obstacle to the most specific: antenna unknown, not
// connected, then what it is bound to.
std::optional<QString> FrequencyScanModel::statusMessage() const
{
    const QString x = antennaId().toUpper();
    const std::optional<Antenna> a = antenna();
    if (!a)
        return L("Antenni " + x + " andmeid pole.", "No data for antenna " + x + ".");
    const QString state = a->state();
    if (state == QLatin1String("Unconnected") || state == QLatin1String("Error") ||
        state == QLatin1String("?"))
        return L("Antenn " + x + " pole ühendatud.", "Antenna " + x + " is not connected.");
    const QString binding = a->binding();
    if (binding == QLatin1String("Scan")) {
        // Overload is reported even when levels are present, whereas the waiting text gives way as
        // soon as there is a sweep to show.
        if (m_result.state == QLatin1String("OverloadDetected"))
            return L("Ülekoormus! Vajuta Reset. Kui see kordub, tõsta RefLevel'it.",
                     "Overload! Press Reset. If it happens again, raise the RefLevel.");
        if (m_result.state == QLatin1String("NotAvailable") && !hasLevels(m_result))
            return L("Skaneerimine käib, palun oota…", "Scanning, please wait…");
        return std::nullopt;
    }
    // An antenna that has left scan mode may still have its last sweep on the chart, and no hint
    // is shown over it.
    if (hasLevels(m_result))
        return std::nullopt;
    // Bindings count RF channels from 0 and the texts from 1, so RfChannel0 is named channel 1.
    if (binding == QLatin1String("RfChannel0"))
        return L("Antenn on kasutusel RF-kanalil 1. Skaneerimiseks lülita üleval lüliti sisse.",
                 "The antenna is in use on RF Channel 1. Turn on the switch above to scan.");
    if (binding == QLatin1String("RfChannel1"))
        return L("Antenn on kasutusel RF-kanalil 2. Skaneerimiseks lülita üleval lüliti sisse.",
                 "The antenna is in use on RF Channel 2. Turn on the switch above to scan.");
    return L("Skaneerimine on väljas – lülita üleval lüliti sisse.",
             "Scanning is off – turn on the switch above.");
}

// Turns the held peaks, or the sweep's own peaks while nothing is held, into points with whole
// kHz, as the scan library stores them.
QList<ScanPoint> FrequencyScanModel::currentScanPoints() const
{
    QList<ScanPoint> out;
    // Written as a negated comparison so that NaN is refused along with zero and negative steps.
    if (!(m_result.incMHz > 0))
        return out;
    const QList<double>& levels = m_peakHold.isEmpty() ? m_result.peak : m_peakHold;
    out.reserve(levels.size());
    for (qsizetype i = 0; i < levels.size(); ++i) {
        const double kHz = (m_result.startMHz + double(i) * m_result.incMHz) * 1000.0;
        // 2^63 is the first double that no longer fits.
        if (!std::isfinite(kHz) || std::abs(kHz) >= 9223372036854775808.0)
            break;
        // Rounding absorbs floating-point noise: start 470 MHz, step 0.025 MHz and index 3 give
        // 470.075 MHz, stored as 470075.
        out.append({qint64(std::round(kHz)), levels[i]});
    }
    return out;
}

QString FrequencyScanModel::title() const
{
    const QString x = antennaId().toUpper();
    return L("Frequency Scan – antenn " + x, "Frequency Scan – Antenna " + x);
}

QString FrequencyScanModel::coordinationScanName() const
{
    const QString x = antennaId().toUpper();
    return L("Zadezavu (praegune, antenn " + x + ")", "Zadezavu (current, antenna " + x + ")");
}

bool FrequencyScanModel::scanning() const
{
    const std::optional<Antenna> a = antenna();
    return a && a->binding() == QLatin1String("Scan");
}

// Uses the same cached bands, carriers, conflicts and traces as chartInput(), so the readout under
// the pointer agrees with what is drawn.
ScanHoverInputs FrequencyScanModel::hoverInputs() const
{
    ScanHoverInputs in;
    in.range = range();
    in.result = m_result;
    in.peakHold = m_peakHold;
    if (m_tab) {
        in.rfChannels = m_tab.read.get()->rfChannels();
        in.restrictions = m_tab.read->resource(ResourcePaths::kRestrictions);
    }
    in.overlayBands = m_overlayBands;
    in.carrierMarkers = m_carriers;
    in.conflictZones = m_conflicts;
    in.visibleTraces = m_traces;
    return in;
}

QString FrequencyScanModel::hoverInfo(double mhz, double toleranceMHz) const
{
    return ScanHoverInfo::readout(hoverInputs(), mhz, toleranceMHz);
}

ScanChartInput FrequencyScanModel::chartInput() const
{
    ScanChartInput in;
    if (m_tab)
        in.rfChannels = m_tab.read.get()->rfChannels();
    in.refLevel = m_refLevel;
    in.zones = zones();
    const MHzRange r = range();
    in.minMHz = r.lowMHz;
    in.maxMHz = r.highMHz;
    in.result = m_result;
    in.peakHold = m_peakHold;
    in.timestamp = m_lastUpdate;
    // Drafts are previewed against a station, so without one the list stays empty.
    if (m_tab)
        in.previews = m_drafts->previews(*m_tab.read, m_tabs);
    in.otherBands = m_overlayBands;
    in.conflicts = m_conflicts;
    in.carriers = m_carriers;
    in.traces = m_traces;
    return in;
}

// ---- scanner settings from the toolbar -----------------------------------------------------------------

QCoro::Task<> FrequencyScanModel::stepRefLevel(int delta)
{
    const double next = std::clamp(std::trunc(m_refLevel) + delta, ScanToolbarTexts::kRefLevelMin,
                                   ScanToolbarTexts::kRefLevelMax);
    if (next == m_refLevel)
        co_return;
    // The new value has to be set first, because saveConfig() takes what it sends from the
    // members.
    setRefLevel(next);
    co_await saveConfig();
}

QCoro::Task<> FrequencyScanModel::stepSweepTime(int delta)
{
    const double next = std::clamp(std::trunc(m_sweepTime) + delta, ScanToolbarTexts::kSweepTimeMin,
                                   ScanToolbarTexts::kSweepTimeMax);
    if (next == m_sweepTime)
        co_return;
    setSweepTime(next);
    co_await saveConfig();
}

QCoro::Task<> FrequencyScanModel::chooseRbw(QString rbw)
{
    if (rbw == m_rbw)
        co_return;
    setRbw(rbw);
    co_await saveConfig();
}

// Does nothing unless overloadTarget() names a new level for the present state and reference
// level.
QCoro::Task<> FrequencyScanModel::raiseForOverload()
{
    const std::optional<double> target = ScanToolbarTexts::overloadTarget(m_result.state, m_refLevel);
    if (!target)
        co_return;
    setRefLevel(*target);
    co_await saveConfig();
}

// Sends the settings again although none has changed, besides clearing the hold; this is the Reset
// that the overload text asks for.
QCoro::Task<> FrequencyScanModel::reset()
{
    resetPeakHold();
    co_await saveConfig();
}

// ---- export ------------------------------------------------------------------------------------------

bool FrequencyScanModel::hasSweep() const
{
    return hasLevels(m_result);
}

void FrequencyScanModel::saveCSV()
{
    if (!m_saveChooser)
        return;
    m_saveChooser(ScanCSV::fileName(Clock::shared().now().toUTC().date(), antennaId()),
                  [self = QPointer<FrequencyScanModel>(this)](const QString& path) {
                      if (self && !path.isEmpty())
                          self->writeCSV(path);
                  });
}

void FrequencyScanModel::writeCSV(const QString& path)
{
    const QByteArray text = ScanCSV::text(antennaId(), m_rbw, m_refLevel, m_sweepTime, m_result, m_peakHold);
    // A failed write is reported through the station's last error, so it stays silent when the tab
    // has no write side.
    if (const std::expected<void, QString> written = SafeSave::write(path, text); !written && m_tab.writes)
        m_tab.writes->path().setLastError(L("CSV salvestamine ebaõnnestus: ", "Saving the CSV failed: ") +
                                          written.error());
}

std::optional<StoredScan> FrequencyScanModel::saveToLibrary()
{
    const QList<ScanPoint> points = currentScanPoints();
    // A single point spans no range, so at least two are needed for a stored scan.
    if (points.size() < 2)
        return std::nullopt;
    const QString station = m_tab ? StationIdentity::displayName(*m_tab.read) : QString();
    const QString antenna = antennaId().toUpper();
    const QString when = QLocale().toString(Clock::shared().now(), QLocale::ShortFormat);
    const std::optional<StoredScan> saved = ScanLibrary::shared().add(
        station + QLatin1Char(' ') + antenna + QLatin1Char(' ') + when,
        QStringLiteral("Zadezavu · ") + station + L(" · antenn ", " · antenna ") + antenna, points);
    // The toast confirms only a scan the library accepted; on refusal the caller gets an empty
    // value.
    if (saved)
        ToastCenter::shared().show(L("Skaneering salvestati teeki", "Scan saved to the library"));
    return saved;
}

// ---- overlays ----------------------------------------------------------------------------------------

QSet<QString> FrequencyScanModel::storedHiddenStations()
{
    return ScanOverlays::keySet(
        scanDefaults().string(QString::fromLatin1(kHiddenStationsKey)).value_or(QString()));
}

void FrequencyScanModel::storeHiddenStations(const QSet<QString>& stationKeys)
{
    scanDefaults().set(QString::fromLatin1(kHiddenStationsKey), ScanOverlays::keyText(stationKeys));
}

// Reads the whole set, changes one key and writes the set back. The overlays follow through
// settingChanged().
void FrequencyScanModel::setHidden(const QString& stationKey, bool hidden)
{
    QSet<QString> keys = hiddenStations();
    if (hidden)
        keys.insert(stationKey);
    else
        keys.remove(stationKey);
    storeHiddenStations(keys);
}

QSet<QString> FrequencyScanModel::shownD6K() const
{
    return ScanOverlays::keySet(scanDefaults().string(QString::fromLatin1(kShownD6KKey)).value_or(QString()));
}

void FrequencyScanModel::setD6KShown(const QString& id, bool shown)
{
    QSet<QString> ids = shownD6K();
    if (shown)
        ids.insert(id);
    else
        ids.remove(id);
    scanDefaults().set(QString::fromLatin1(kShownD6KKey), ScanOverlays::keyText(ids));
}

// Needs both the tab list and an own station, since the others are determined relative to it.
QList<ReadTab> FrequencyScanModel::otherStations() const
{
    if (!m_tabs || !m_tab)
        return {};
    return ScanOverlays::otherStations(*m_tabs, *m_tab.read);
}

QString FrequencyScanModel::conflictWarning() const
{
    return ScanOverlays::conflictTitle(m_conflicts);
}

QString FrequencyScanModel::conflictWarningTip() const
{
    return ScanOverlays::conflictTip(m_conflicts);
}

// Recomputes each cached overlay but emits nothing; callers emit changed afterwards, and the
// constructor not at all. Bands must come before conflicts, which are found by comparing this
// station's bands with them.
void FrequencyScanModel::refreshOverlays()
{
    const bool offline = m_tab && StationIdentity::isOffline(*m_tab.read);
    m_overlayBands = ScanOverlays::overlayBands(otherStations(), hiddenStations());
    m_conflicts = ScanOverlays::conflictZones(m_tab ? RFPlanning::stationBands(*m_tab.read, *m_tab.connection)
                                                    : QList<RFStationBand>{},
                                              m_overlayBands);
    m_carriers = ScanOverlays::carrierMarkers(offline, familyCarriers());
    // The hub's sources: one way to read the families' device scans.
    m_traces = ScanOverlays::visibleTraces(
        ScanLibrary::shared(), HubSpectrumModel::Sources::standard().d6kScans(), shownD6K(), offline);
}

QList<ScanOverlays::FamilyCarriers> FrequencyScanModel::familyCarriers() const
{
    const HubSpectrumModel::Sources sources = HubSpectrumModel::Sources::standard();
    QList<ScanOverlays::FamilyCarriers> families;
    for (const OtherSystemKind kind : FamilyRegistry::shared().spectrumKinds()) {
        const FamilyDescriptor* rules = FamilyRegistry::shared().descriptor(kind);
        // A switched-off family is left out before its carriers are asked for, so it costs no
        // reading.
        if (!isShown(qPrintable(familySwitchKey(kind))))
            continue;
        // The raw kind and a dot form a prefix that differs between families.
        families.append({kind.rawValue() + QLatin1Char('.'), rules->spectrumName(), rules->carrierColor(),
                         sources.familyCarriers(kind)});
    }
    return families;
}

// A family appears if its descriptor always wants it or it has at least one device. Switched-off
// families stay in the list with their flag off, so they can be switched on again. An offline
// station gets no family legend.
QList<FrequencyScanModel::LegendFamily> FrequencyScanModel::legendFamilies() const
{
    QList<LegendFamily> out;
    if (m_tab && StationIdentity::isOffline(*m_tab.read))
        return out;
    const FamilyRegistry& families = FamilyRegistry::shared();
    for (const OtherSystemKind kind : families.spectrumKinds()) {
        const FamilyDescriptor* rules = families.descriptor(kind);
        const FamilyDevicesRole* devices = families.role<FamilyDevicesRole>(kind);
        if (!rules->scanLegendAlways() && !(devices && !devices->familyDevices().isEmpty()))
            continue;
        const QString key = familySwitchKey(kind);
        out.append({rules->spectrumName(), rules->carrierColor(), key, isShown(qPrintable(key))});
    }
    return out;
}

QString FrequencyScanModel::familySwitchKey(OtherSystemKind kind)
{
    // The page's switch of a family is its hub switch's word under "scanShow".
    const QString hub = HubSpectrumModel::familyKey(kind);
    // Takes what follows ".show": a hub key ending in ".showAbc" gives "Abc", and the page key
    // becomes "scanShowAbc". The prefix has to stay as it is, since settingChanged() recognises
    // the switches by it.
    const QString word = hub.section(QStringLiteral(".show"), 1);
    return QStringLiteral("scanShow") + word;
}

// ---- lifecycle -------------------------------------------------------------------------------------------

void FrequencyScanModel::appear()
{
    // Repeated calls are ignored; a second start would connect to the poller and watch it again.
    if (m_shown)
        return;
    // Set before the stored requests are consumed, because the delayed coordination signal checks
    // it.
    m_shown = true;
    consumeFocus();
    consumeCoordinationFlag();
    startTasks();
}

void FrequencyScanModel::disappear()
{
    if (!m_shown)
        return;
    m_shown = false;
    stopTasks();
}

// Starts from a blank result, so levels of a previous antenna are never held against those of the
// new one. The generation is raised before loadConfig() so that the new read carries the new
// number.
void FrequencyScanModel::startTasks()
{
    ++m_generation;
    m_polledAntenna = antennaId();
    m_result = ScanResult{};
    m_peakHold.clear();
    // Not awaited: the read runs on beside the polling and announces its own outcome.
    loadConfig();
    m_poller = ScanResultsPoller::of(m_tab.read.get(), m_tab.connection, m_polledAntenna);
    if (m_poller) {
        // Connected before the watch begins, so no answer can slip in between.
        m_pollerConnection = connect(m_poller, &StationPoller::changed, this, [this] {
            if (m_poller && m_poller->latest())
                takeResults(*m_poller->latest());
        });
        m_watch = m_poller->watch(kPollPauseMs);
        // Another view of the antenna may have an answer already.
        if (m_poller->latest())
            takeResults(*m_poller->latest());
    }
    Q_EMIT changed();
}

// Raising the generation makes a config read still under way discard its answer. The last sweep is
// kept until the next start.
void FrequencyScanModel::stopTasks()
{
    ++m_generation;
    disconnect(m_pollerConnection);
    m_watch.reset();
    m_poller.clear();
}

void FrequencyScanModel::consumeFocus()
{
    const QString key = QString::fromLatin1(kFocusKey);
    const double kHz = scanDefaults().doubleValue(key);
    // Zero means that no focus is requested; the negated test also refuses NaN.
    if (!(kHz > 0) || !std::isfinite(kHz))
        return;
    // Cleared before it is acted on: this write can come back through settingChanged(), and the
    // nested call then finds 0 and returns.
    scanDefaults().set(key, 0.0);
    const double f = kHz / 1000.0;
    // The view before the jump goes into the history first, so the user can get back to it. A
    // stored 606500 centres the view on 606.5 MHz.
    pushHistory();
    applyRange({f - kFocusHalfMHz, f + kFocusHalfMHz});
    Q_EMIT changed();
}

void FrequencyScanModel::consumeCoordinationFlag()
{
    const QString key = QString::fromLatin1(kOpenCoordinationKey);
    if (!scanDefaults().boolValue(key))
        return;
    scanDefaults().set(key, false);
    // On the next turn, so a page that is only coming on screen is there to show it.
    QTimer::singleShot(0, this, [this] {
        // The page may have been left again before the timer fires. The timer is bound to this
        // object, so it does not fire once the model is destroyed.
        if (m_shown)
            Q_EMIT coordinationRequested();
    });
}

QCoro::Task<> FrequencyScanModel::loadConfig()
{
    const QPointer<FrequencyScanModel> self(this);
    const quint64 generation = m_generation;
    // The read keeps the client it started on alive while it runs.
    const LiveScanReader scans = m_tab ? m_tab.connection->liveScans() : LiveScanReader();
    if (!scans)
        co_return;
    const std::optional<QByteArray> body = co_await scans.config(antennaId());
    // After the wait the model may be destroyed, so the guarded pointer has to be tested before
    // any member is touched. A changed generation means the page was left or the antenna switched,
    // and the answer belongs to the earlier one.
    if (!self || generation != m_generation || !body)
        co_return;
    const std::optional<ScanConfig> config = ScanConfig::read(*body);
    if (!config)
        co_return;
    // Settings missing from the answer keep their present value. Members are set directly so that
    // one signal covers all three, and nothing is sent back.
    m_refLevel = config->refLevel.value_or(m_refLevel);
    m_sweepTime = config->sweepTime.value_or(m_sweepTime);
    m_rbw = config->rbw.value_or(m_rbw);
    Q_EMIT changed();
}

void FrequencyScanModel::takeResults(const JSONValue& document)
{
    std::optional<ScanResult> r = ScanResult::fromJson(document);
    if (!r)
        return;
    // An answer without levels updates only the state, so the last sweep stays on the chart while
    // the status text can change.
    if (!hasLevels(*r)) {
        m_result.state = r->state;
        Q_EMIT changed();
        return;
    }
    m_result = std::move(*r);
    m_lastUpdate = Clock::shared().now();
    const QList<double>& source = m_result.peak.isEmpty() ? m_result.rms : m_result.peak;
    // Keeps the maximum per point: a hold of -90, -70 and a sweep of -80, -75 give -80, -70.
    // Another number of points means the indexes no longer match the same frequencies, so the hold
    // starts over from the new sweep.
    if (m_peakHold.size() == source.size()) {
        for (qsizetype i = 0; i < source.size(); ++i)
            m_peakHold[i] = std::max(m_peakHold[i], source[i]);
    } else {
        m_peakHold = source;
    }
    // The families' carriers have no word of their own when they move.
    m_carriers =
        ScanOverlays::carrierMarkers(m_tab && StationIdentity::isOffline(*m_tab.read), familyCarriers());
    Q_EMIT changed();
}

QCoro::Task<> FrequencyScanModel::saveConfig()
{
    // Without a station, or when it is read-only, nothing is sent.
    if (!m_tab || StationNotices::readOnlyReason(*m_tab.read))
        co_return;
    // The tab's faces are kept while the write waits.
    const WriteTab tab = m_tab;
    JSONValue::Object body;
    // All three settings go out together, whichever was changed, and they are copied into the body
    // before the wait, so later edits don't alter this write.
    body["refLevel"] = JSONValue(m_refLevel);
    body["sweepTime"] = JSONValue(m_sweepTime);
    body["rbw"] = JSONValue(m_rbw);
    co_await tab.writes->path().send(QStringLiteral("PUT"), ScanResultsPoller::configPath(antennaId()),
                                     JSONValue(body));
}
