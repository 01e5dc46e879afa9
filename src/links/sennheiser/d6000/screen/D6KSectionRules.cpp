/*
 * Turns receiver records, network form fields, scan results and walk-test sessions into the values
 * and texts an inspector section shows, keeping no state of its own. For the receiver rows,
 * values() folds a list of ids into one Values, which the label, tick, slider and readout
 * functions then read. The network editor starts from load(); the summaries do not check what they
 * print, so canApply() and canApplyDante() are the place for that. In the walk test, span() and
 * dropoutSpans() both build on elapsed(), so a running session needs the same now for both or the
 * axis and the dropouts drift apart.
 */
#include "links/sennheiser/d6000/screen/D6KSectionRules.h"

#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "links/sennheiser/d6000/screen/D6KStripRules.h"

#include "foundation/net/IPv4Check.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

// Three decimals keep single kHz visible: 470125 becomes "470.125".
QString d6sMHz(qint64 kHz)
{
    return QString::asprintf("%.3f", double(kHz) / 1000.0);
}

/// The smaller of two optional values; either alone when the other is absent.
template<class T> std::optional<T> d6sLower(std::optional<T> a, std::optional<T> b)
{
    // A missing reading gives way to the other one, so a gap never counts as a low value.
    if (!a)
        return b;
    if (!b)
        return a;
    return std::min(*a, *b);
}

} // namespace

// ---- receiver -----------------------------------------------------------------------------------

D6KReceiverRules::Values D6KReceiverRules::values(const D6000Manager& manager, const QStringList& ids)
{
    // One pass over the ids fills everything. Clock, booster and brightness are collected in sets,
    // so equal reports collapse into one entry and the set's size tells agreement from a mix. An
    // empty list leaves writable true and the lock at none.
    Values v;
    QSet<qint64> clocks;
    int locked = 0;
    for (const QString& id : ids) {
        // Write block and lock are asked by id before the receiver is looked up, so an id without
        // a receiver still counts toward both; the continue below keeps it out of the other
        // values.
        if (manager.writes().writeBlockReason(id))
            v.writable = false;
        if (manager.strips().lockedIds().contains(id))
            ++locked;
        const std::optional<D6KReceiver> receiver = manager.receiver(id);
        if (!receiver)
            continue;
        v.resolved.append(*receiver);
        if (receiver->clock)
            clocks.insert(*receiver->clock);
        if (receiver->booster)
            v.booster.insert(*receiver->booster);
        if (receiver->brightness)
            v.brightness.insert(*receiver->brightness);
        // One channel with either code marks the whole selection.
        for (const D6KChannel& c : receiver->channels)
            if (c.warnings.contains(u"BadClock") || c.warnings.contains(u"NoClock"))
                v.badClock = true;
    }
    // Receivers reporting 48000 and 96000 leave the clock empty, as does no report at all. A
    // receiver that reports none does not disturb the agreement of the others.
    if (clocks.size() == 1)
        v.clock = *clocks.cbegin();
    // Zero is tested first, so an empty id list gives none although 0 also equals its size. The
    // count is held against the ids, not the resolved receivers: 2 locked of 3 is mixed.
    v.lock = locked == 0 ? LockState::none : locked == ids.size() ? LockState::all : LockState::mixed;
    return v;
}

QString D6KReceiverRules::statusText(const D6KReceiver& receiver, const QDateTime& now)
{
    if (D6KOnline::isOnline(receiver, now))
        return QStringLiteral("Online");
    // A stored error shows only once the receiver counts as offline.
    return receiver.error.value_or(L("Ei vasta", "Not responding"));
}

QString D6KReceiverRules::measuredText(const D6KReceiver& receiver, bool badClock)
{
    // Absent and empty are folded into one case, so "Clock Error · " never appears with nothing
    // behind it.
    const QString measured = receiver.clockMeasured.value_or(QString());
    if (badClock)
        return measured.isEmpty() ? QStringLiteral("Clock Error")
                                  : QStringLiteral("Clock Error · ") + measured;
    return measured.isEmpty() ? QStringLiteral("–") : measured;
}

QString D6KReceiverRules::boosterLabel(const Values& values)
{
    // The set can hold only true and false, so two entries mean a mix. No report at all still
    // reads "12 V".
    return values.booster.size() <= 1 ? QStringLiteral("12 V") : L("erinev", "mixed");
}

bool D6KReceiverRules::boosterTicked(const Values& values)
{
    // Equality with {true} rules out both the empty set and a mix.
    return values.booster == QSet<bool>{true};
}

int D6KReceiverRules::brightnessPosition(const Values& values)
{
    // Clamped in 64 bits before narrowing to int: a report of 130 puts the slider at 100.
    return values.brightness.size() == 1 ? int(std::clamp<qint64>(*values.brightness.cbegin(), 0, 100)) : 50;
}

QString D6KReceiverRules::brightnessReadout(const Values& values, std::optional<qint64> dragged)
{
    // A drag in progress wins over the reports. Without one, the parameter is reused for the
    // single reported value; none or several distinct values leave it empty.
    if (!dragged && values.brightness.size() == 1)
        dragged = *values.brightness.cbegin();
    return dragged ? QString::number(*dragged) + QStringLiteral(" %") : QStringLiteral("—");
}

QString D6KReceiverRules::danteText(const D6KReceiver& receiver)
{
    // Collecting the parts first keeps the separator out when only one is present; with neither
    // the text is empty.
    QStringList parts;
    if (receiver.danteName && !receiver.danteName->isEmpty())
        parts.append(*receiver.danteName);
    if (receiver.danteVersion && !receiver.danteVersion->isEmpty())
        parts.append(QStringLiteral("FW ") + *receiver.danteVersion);
    return parts.join(QStringLiteral(" · "));
}

QString D6KReceiverRules::names(const D6000Manager& manager, const QStringList& ids)
{
    QStringList names;
    for (const QString& id : ids) {
        const std::optional<D6KReceiver> receiver = manager.receiver(id);
        // An unknown id keeps its place in the text instead of dropping out.
        names.append(receiver ? receiver->name : id);
    }
    return names.join(QStringLiteral(", "));
}

// ---- network ------------------------------------------------------------------------------------

D6KNetworkRules::Form D6KNetworkRules::load(const D6KReceiver& receiver)
{
    const D6KNetwork& net = receiver.net;
    Form form;
    // An automatic address wins over mDNS, and an unreported flag counts as false, so a receiver
    // that reports neither starts in manual mode.
    form.mode = net.autoAddress.value_or(false) ? automatic : net.mdns.value_or(false) ? staticMDNS : manual;
    // Empty static fields are prefilled, the address from the receiver's host, mask and gateway
    // from their non-static counterparts. The Dante addresses further down are taken as they are.
    form.ip = net.staticIP.isEmpty() ? receiver.host : net.staticIP;
    form.mask = net.staticMask.isEmpty() ? net.netmask : net.staticMask;
    form.gateway = net.staticGateway.isEmpty() ? net.gateway : net.staticGateway;
    form.danteAuto = net.danteAuto.value_or(true);
    form.dIP = net.danteIP;
    form.dMask = net.danteMask;
    form.dGateway = net.danteGateway;
    return form;
}

bool D6KNetworkRules::valid(const QString& text)
{
    // Digits and dots only: no sign and no blank may slip through the parse.
    const bool plain = std::all_of(text.cbegin(), text.cend(),
                                   [](QChar c) { return c == u'.' || (c >= u'0' && c <= u'9'); });
    // The character test also holds for empty text, so judging an empty field is left to octets().
    return plain && IPv4Check::octets(text).has_value();
}

bool D6KNetworkRules::hasDante(const D6KReceiver& receiver)
{
    // For the Dante mode it is the report that counts, not its value: a reported false is enough.
    return receiver.product.toUpper().contains(u"DANTE") || receiver.net.danteAuto.has_value();
}

bool D6KNetworkRules::canApply(const Form& form)
{
    // Automatic mode skips the address check, so half-typed text left in the fields does not hold
    // it back.
    return form.mode == automatic || (valid(form.ip) && valid(form.mask));
}

bool D6KNetworkRules::canApplyDante(const Form& form)
{
    return form.danteAuto || (valid(form.dIP) && valid(form.dMask));
}

QString D6KNetworkRules::summary(const D6KReceiver& receiver, const Form& form)
{
    const QString head = receiver.name + QStringLiteral(": ") + receiver.host;
    if (form.mode == automatic)
        return head + QStringLiteral(" → Auto (DHCP + link-local)");
    // canApply() does not look at the gateway, so it appears here just as typed, even when empty.
    return head + QStringLiteral(" → ") + form.ip + QStringLiteral(" / ") + form.mask +
           QStringLiteral(" / ") + form.gateway +
           (form.mode == staticMDNS ? QStringLiteral(" (mDNS)") : QString());
}

QString D6KNetworkRules::danteSummary(const Form& form)
{
    if (form.danteAuto)
        return QStringLiteral("Dante: Auto");
    return QStringLiteral("Dante: ") + form.dIP + QStringLiteral(" / ") + form.dMask + QStringLiteral(" / ") +
           form.dGateway;
}

// ---- scan ---------------------------------------------------------------------------------------

std::optional<qint64> D6KScanRules::parseKHz(const QString& text)
{
    QString s = text;
    // Replacing the comma first lets the C locale read "470,125" as 470.125, giving 470125. Text
    // with both marks, such as "1,000.5", turns into "1.000.5" and is refused.
    s.replace(u',', u'.');
    bool ok = false;
    const double mhz = QLocale::c().toDouble(s.trimmed(), &ok);
    const double kHz = mhz * 1000.0;
    // The bound lies below 2^53, where a double still holds whole numbers exactly, and well inside
    // qint64, so the cast below is defined.
    if (!ok || !std::isfinite(kHz) || std::abs(kHz) > 9e15)
        return std::nullopt;
    // Rounding absorbs binary noise: a product a hair under 470125 would otherwise be cut to
    // 470124.
    return static_cast<qint64>(std::round(kHz));
}

qint64 D6KScanRules::kHzOr(const QString& text, qint64 fallback)
{
    QString s = text;
    s.replace(u',', u'.');
    // Only spaces and tabs count as blanks here.
    qsizetype from = 0;
    qsizetype to = s.size();
    while (from < to && (s.at(from) == u' ' || s.at(from) == u'\t'))
        ++from;
    while (to > from && (s.at(to - 1) == u' ' || s.at(to - 1) == u'\t'))
        --to;
    s = s.mid(from, to - from);
    // Blank text is answered before parsing; text that fails to parse ends at the same fallback.
    if (s.isEmpty())
        return fallback;
    return parseKHz(s).value_or(fallback);
}

std::optional<QString> D6KScanRules::blockReason(const D6000Manager& manager, const D6KReceiver& receiver,
                                                 const QDateTime& now)
{
    // The order decides which reason is shown when several apply. A scan running on this same
    // receiver is no reason here, only one on another.
    const std::optional<QString>& scanning = manager.scans().receiverId();
    if (scanning && *scanning != receiver.id)
        return L("Teine vastuvõtja juba skaneerib", "Another receiver is already scanning");
    if (std::optional<QString> why = manager.writes().writeBlockReason(receiver.id))
        return why;
    if (!D6KOnline::isOnline(receiver, now))
        return L("Vastuvõtja pole võrgus", "Receiver is not online");
    return std::nullopt;
}

QString D6KScanRules::tip(const D6000Manager& manager, const D6KReceiver& receiver, const QDateTime& now)
{
    return blockReason(manager, receiver, now)
        .value_or(
            L("RF-skaneering (rxN/scan/config); küsib enne kinnitust – kanal ei võta skaneerimise ajal heli",
              "RF scan (rxN/scan/config); asks for confirmation first – the channel receives no audio "
              "during the scan"));
}

QList<D6KScanResult> D6KScanRules::results(const QList<D6KScanResult>& all, const QString& receiverName)
{
    QList<D6KScanResult> mine;
    // The " RX" part keeps similar names apart: "Stage A" does not pick up results of "Stage AB
    // RX1".
    const QString prefix = receiverName + QStringLiteral(" RX");
    for (const D6KScanResult& result : all) {
        // The first three matches are kept in input order, so the input must come newest first for
        // them to be the newest.
        if (mine.size() == 3)
            break;
        if (result.receiverName.startsWith(prefix))
            mine.append(result);
    }
    return mine;
}

QString D6KScanRules::resultTip(const D6KScanResult& result)
{
    if (result.points.isEmpty())
        return result.receiverName;
    // Serves as a floor for the maximum; a list without points has already returned above.
    double most = -200.0;
    for (const ScanPoint& p : result.points)
        most = std::max(most, p.dBm);
    // The range is read from the first and last point, so the points must be in ascending
    // frequency.
    return d6sMHz(result.points.first().kHz) + QStringLiteral("–") + d6sMHz(result.points.last().kHz) +
           QStringLiteral(" MHz, max ") + QString::number(std::llround(most)) + QStringLiteral(" dBm");
}

QString D6KScanRules::percentText(double progress)
{
    // Clamping comes first, so a progress of 1.2 reads "100 %" and a negative one "0 %".
    return QString::number(std::llround(std::clamp(progress, 0.0, 1.0) * 100.0)) + QStringLiteral(" %");
}

// ---- walk test ----------------------------------------------------------------------------------

QString D6KWalkRules::time(double seconds)
{
    // Fractions are cut off, and NaN or infinity counts as 0. Minutes do not roll over into hours:
    // 125.9 gives "2:05", 3725 gives "62:05".
    const qint64 whole = std::isfinite(seconds) && seconds > 0 ? qint64(seconds) : 0;
    return QString::asprintf("%lld:%02lld", static_cast<long long>(whole / 60),
                             static_cast<long long>(whole % 60));
}

QList<D6KWalkSample> D6KWalkRules::buckets(const D6KWalkSession& session)
{
    const QList<D6KWalkSample>& samples = session.samples;
    const qsizetype n = samples.size();
    // Short sessions pass through unchanged. Beyond this point n exceeds the number of groups, so
    // no group comes out empty.
    if (n <= kMostPoints)
        return samples;
    QList<D6KWalkSample> out;
    out.reserve(kMostPoints);
    for (qsizetype i = 0; i < kMostPoints; ++i) {
        // Whole-number bounds: the last group always ends at the newest sample.
        const qsizetype from = i * n / kMostPoints;
        // With 600 samples, group 0 takes 0–1, group 1 takes 2–4 and group 239 takes 597–599;
        // neighbouring groups share a bound, so no sample is lost or used twice.
        const qsizetype to = std::min(n, (i + 1) * n / kMostPoints);
        if (from >= to)
            continue;
        // Copying the first sample keeps its id and time. The minimum, unlike a mean, keeps a dip
        // of a single sample visible.
        D6KWalkSample group = samples.at(from);
        for (qsizetype k = from + 1; k < to; ++k) {
            const D6KWalkSample& s = samples.at(k);
            group.rfA = d6sLower(group.rfA, s.rfA);
            group.rfB = d6sLower(group.rfB, s.rfB);
            group.lqi = d6sLower(group.lqi, s.lqi);
        }
        out.append(group);
    }
    return out;
}

double D6KWalkRules::elapsed(const D6KWalkSession& session, const QDateTime& now)
{
    // The end time, once set, replaces now, so a finished session stops growing.
    return double(session.startedAt.msecsTo(session.endedAt.value_or(now))) / 1000.0;
}

double D6KWalkRules::span(const D6KWalkSession& session, const QDateTime& now)
{
    return std::max(elapsed(session, now), kLeastSpan);
}

QList<std::pair<double, double>> D6KWalkRules::dropoutSpans(const D6KWalkSession& session,
                                                            const QDateTime& now)
{
    const double end = elapsed(session, now);
    QList<std::pair<double, double>> spans;
    // A dropout without an end is drawn up to the elapsed time. One from 5.0 to 5.05 s is widened
    // to 5.2.
    for (const D6KWalkDropout& d : session.dropouts)
        spans.append({d.start, std::max(d.end.value_or(end), d.start + kDropoutMinWidth)});
    return spans;
}

QString D6KWalkRules::dBmText(std::optional<double> dBm)
{
    return dBm ? QString::asprintf("%.0f dBm", *dBm) : QStringLiteral("–");
}

QString D6KWalkRules::minRFText(const D6KWalkSession& session)
{
    return QStringLiteral("A ") + dBmText(session.minRFA) + QStringLiteral(" · B ") + dBmText(session.minRFB);
}

QString D6KWalkRules::dropoutsText(const D6KWalkSession& session, const QDateTime& now)
{
    if (session.dropouts.isEmpty())
        return L("puudusid", "none");
    const QString total = QString::asprintf("%.1f s", session.dropoutTotal(now));
    const QString longest = QString::asprintf("%.1f s", session.longestDropout(now));
    const QString count = QString::number(session.dropouts.size());
    return L(count + QStringLiteral(" · kokku ") + total + QStringLiteral(" · pikim ") + longest,
             count + QStringLiteral(" · total ") + total + QStringLiteral(" · longest ") + longest);
}
