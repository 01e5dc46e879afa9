#include "zadezavu/firmware/UpdateChecker.h"

#include "foundation/data/TextBlanks.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "platform/Clock.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"

#include <QPointer>

namespace {

UpdateChecker::Endpoints& endpointSlot()
{
    static UpdateChecker::Endpoints endpoints;
    return endpoints;
}

std::optional<QUrl> urlFrom(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (text.isEmpty() || !url.isValid() || url.scheme().isEmpty())
        return std::nullopt;
    return url;
}

} // namespace

const UpdateChecker::Endpoints& UpdateChecker::endpoints()
{
    return endpointSlot();
}

void UpdateChecker::setEndpoints(Endpoints endpoints)
{
    endpointSlot() = std::move(endpoints);
}

UpdateChecker& UpdateChecker::shared()
{
    return SharedInstance<UpdateChecker>::get();
}

UpdateChecker::UpdateChecker(QObject* parent)
    : QObject(parent)
{
    const UserDefaults& defaults = UserDefaults::standard();
    m_latest = defaults.string(latestKey);
    if (const std::optional<QString> notes = defaults.string(notesKey))
        m_foundNotesURL = urlFrom(*notes);
    m_failed = defaults.contains(failedKey) && defaults.boolValue(failedKey);
    if (defaults.contains(checkedKey)) {
        const double seconds = defaults.doubleValue(checkedKey);
        // Beyond this a date is meaningless and the milliseconds would overflow.
        if (std::isfinite(seconds) && seconds > 0 && seconds < 1e13)
            m_lastChecked = QDateTime::fromMSecsSinceEpoch(qint64(seconds * 1000.0), Qt::UTC);
    }
    if (const std::optional<QByteArray> data = defaults.data(resultsKey)) {
        if (std::optional<QList<UpdateSourceResult>> results = UpdateSourceResult::decodeList(*data))
            m_sourceResults = std::move(*results);
    }
}

UpdateChecker::~UpdateChecker() = default;

QUrl UpdateChecker::downloadPage()
{
    return QUrl(endpoints().webBase + QStringLiteral("/en-de/catalog/products/wireless-systems/zadezavu"));
}

void UpdateChecker::checkIfDue()
{
    if (!AppSettings::shared().checkFirmwareUpdates())
        return;
    if (m_lastChecked) {
        const qint64 elapsed = m_lastChecked->secsTo(Clock::shared().now());
        // A last check a little ahead is not due; one more than a day ahead
        // comes from a clock that once ran fast and would stop the daily
        // check until that date.
        if (elapsed < kCheckIntervalSecs && elapsed >= -kCheckIntervalSecs)
            return;
    }
    check(std::nullopt);
}

void UpdateChecker::setChecking(bool checking)
{
    m_checking = checking;
    Q_EMIT changed();
}

QCoro::Task<> UpdateChecker::check(std::optional<QString> current)
{
    if (m_checking)
        co_return;
    if (current)
        noteCurrentVersion(*current);
    setChecking(true);
    const QString base = probeBaseVersion();
    const QPointer<UpdateChecker> self(this);
    const QList<UpdateSourceResult> results = co_await runAllSources(base);
    if (!self)
        co_return;

    const auto [best, bestNotes] = UpdateChecker::best(results);

    UserDefaults& defaults = UserDefaults::standard();
    m_sourceResults = results;
    if (const std::optional<QByteArray> data = UpdateSourceResult::encodeList(results))
        defaults.set(resultsKey, *data);
    const QDateTime now = Clock::shared().now();
    m_lastChecked = now;
    defaults.set(checkedKey, double(now.toMSecsSinceEpoch()) / 1000.0);
    if (best) {
        m_latest = best;
        m_foundNotesURL = bestNotes;
        m_failed = false;
        defaults.set(latestKey, *best);
        if (bestNotes)
            defaults.set(notesKey, bestNotes->toString(QUrl::FullyEncoded));
        else
            defaults.remove(notesKey);
    } else {
        // An earlier finding stays visible next to the failure.
        m_failed = true;
    }
    defaults.set(failedKey, m_failed);
    setChecking(false);
}

std::pair<std::optional<QString>, std::optional<QUrl>>
UpdateChecker::best(const QList<UpdateSourceResult>& results)
{
    std::optional<QString> best;
    std::optional<QUrl> notes;
    for (const UpdateSourceResult& result : results) {
        if (!result.version)
            continue;
        const int order = best ? compare(*result.version, *best) : 1;
        if (order == 1) {
            best = result.version;
            notes = result.notes;
        } else if (order == 0 && !notes && result.notes) {
            notes = result.notes;
        }
    }
    return {best, notes};
}

void UpdateChecker::noteCurrentVersion(const QString& version)
{
    const QString trimmed = TextBlanks::spacesAndTabsTrimmed(version);
    if (!trimmed.isEmpty())
        UserDefaults::standard().set(currentHintKey, trimmed);
}

std::optional<bool> UpdateChecker::isNewer(const QString& current) const
{
    if (!m_latest || current.isEmpty())
        return std::nullopt;
    return compare(*m_latest, current) > 0;
}

std::optional<QString> UpdateChecker::failureReason() const
{
    if (!m_failed)
        return std::nullopt;
    std::optional<UpdateFailure> kept;
    for (const UpdateSourceResult& result : m_sourceResults) {
        if (result.failure)
            mergeByRank(kept, *result.failure);
    }
    if (!kept)
        return std::nullopt;
    return kept->text();
}

QString UpdateChecker::sourceSummary() const
{
    QStringList lines;
    for (const UpdateSourceResult& result : m_sourceResults) {
        QString value;
        if (result.version)
            value = *result.version;
        else if (result.failure)
            value = result.failure->text();
        else
            value = L("versiooni ei leitud", "no version found");
        lines << QStringLiteral("• ") + UpdateSourceResult::label(result.source) + QStringLiteral(": ") +
                     value;
    }
    return lines.join(u'\n');
}

std::optional<QUrl> UpdateChecker::notesURL(const QString& version) const
{
    if (m_foundNotesURL && m_foundNotesURL->toString(QUrl::FullyEncoded).contains(u'v' + version + u'_'))
        return m_foundNotesURL;
    return urlFrom(releaseNotesAddress(QStringLiteral("50745"), version));
}

QString UpdateChecker::probeBaseVersion() const
{
    QString base = QStringLiteral("1.4.1");
    const std::optional<QString> hint = UserDefaults::standard().string(currentHintKey);
    if (hint && !hint->isEmpty() && compare(*hint, base) > 0)
        base = *hint;
    if (m_latest && compare(*m_latest, base) > 0)
        base = *m_latest;
    return base;
}

UpdateChecker::VersionParts UpdateChecker::parts(const QString& version)
{
    QString text = version.trimmed().toLower();
    if (text.startsWith(u'v'))
        text.remove(0, 1);
    VersionParts result;
    const QStringList pieces = text.split(u'.', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QString& piece = pieces.at(i);
        qsizetype digits = 0;
        while (digits < piece.size() && piece.at(digits) >= u'0' && piece.at(digits) <= u'9')
            ++digits;
        bool ok = false;
        const int number = piece.left(digits).toInt(&ok);
        result.nums.append(ok ? number : 0);
        if (i == 2)
            result.suffix = piece.mid(digits);
    }
    return result;
}

int UpdateChecker::compare(const QString& a, const QString& b)
{
    const VersionParts pa = parts(a);
    const VersionParts pb = parts(b);
    for (qsizetype i = 0; i < 3; ++i) {
        const int x = pa.nums.value(i, 0);
        const int y = pb.nums.value(i, 0);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (pa.suffix == pb.suffix)
        return 0;
    return pa.suffix < pb.suffix ? -1 : 1;
}

std::optional<QString> UpdateChecker::maxVersion(const QList<QString>& candidates)
{
    std::optional<QString> best;
    for (const QString& candidate : candidates) {
        const VersionParts p = parts(candidate);
        if (p.nums.isEmpty() || p.nums.first() < 1 || p.nums.first() > 9)
            continue;
        if (p.nums.size() > 1 && p.nums.at(1) > 50)
            continue;
        if (!best || compare(candidate, *best) > 0)
            best = candidate;
    }
    return best;
}
