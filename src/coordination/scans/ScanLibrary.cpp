#include "coordination/scans/ScanLibrary.h"

#include "coordination/scans/ScanFileParser.h"
#include "coordination/scans/ScanFileText.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppPaths.h"
#include "platform/Clock.h"
#include "platform/OnWorker.h"
#include "platform/SafeSave.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

ScanLibrary::ScanLibrary(QObject* parent)
    : QObject(parent)
{
    if (const auto stored = UserDefaults::standard().array(QString::fromLatin1(kVisibleKey))) {
        for (const QVariant& v : *stored) {
            if (v.typeId() != QMetaType::QString)
                continue;
            if (const QUuid id = QUuid::fromString(v.toString()); !id.isNull())
                m_visible.insert(id);
        }
    }
    load();
}

ScanLibrary& ScanLibrary::shared()
{
    return SharedInstance<ScanLibrary>::get();
}

std::optional<StoredScan> ScanLibrary::scan(const QUuid& id) const
{
    for (const StoredScan& s : m_scans) {
        if (s.id == id)
            return s;
    }
    return std::nullopt;
}

QString ScanLibrary::folder()
{
    return AppPaths::support() + QStringLiteral("/scans");
}

QString ScanLibrary::pathFor(const QUuid& id)
{
    return folder() + u'/' + StoredScan::idText(id) + QStringLiteral(".json");
}

void ScanLibrary::load()
{
    QList<std::pair<StoredScan, QString>> loaded;
    const QDir dir(folder());
    for (const QString& name : dir.entryList(QDir::Files)) {
        if (!name.toLower().endsWith(QLatin1String(".json")))
            continue;
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        if (std::optional<StoredScan> s = StoredScan::decode(file.readAll()))
            loaded.append({std::move(*s), file.fileName()});
    }
    std::stable_sort(loaded.begin(), loaded.end(),
                     [](const auto& a, const auto& b) { return a.first.date > b.first.date; });
    m_scans.clear();
    m_paths.clear();
    QSet<QUuid> ids;
    for (auto& [s, path] : loaded) {
        ids.insert(s.id);
        m_scans.append(std::move(s));
        m_paths.append(path);
    }
    m_visible.intersect(ids);
    Q_EMIT scansChanged();
    Q_EMIT visibleChanged();
}

void ScanLibrary::setVisible(const QUuid& id, bool on)
{
    if (on)
        m_visible.insert(id);
    else
        m_visible.remove(id);
    storeVisible();
    Q_EMIT visibleChanged();
}

void ScanLibrary::storeVisible()
{
    QStringList ids;
    for (const QUuid& id : std::as_const(m_visible))
        ids << StoredScan::idText(id);
    ids.sort();
    UserDefaults::standard().set(QString::fromLatin1(kVisibleKey), QVariant(ids));
}

void ScanLibrary::rename(const QUuid& id, const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return;
    for (qsizetype i = 0; i < m_scans.size(); ++i) {
        if (m_scans[i].id != id)
            continue;
        StoredScan copy = m_scans[i];
        copy.name = trimmed;
        if (write(copy, m_paths[i])) {
            m_scans[i] = std::move(copy);
            Q_EMIT scansChanged();
        }
        return;
    }
}

void ScanLibrary::remove(const QUuid& id)
{
    for (qsizetype i = m_scans.size() - 1; i >= 0; --i) {
        if (m_scans[i].id != id)
            continue;
        QFile::remove(m_paths[i]);
        m_scans.removeAt(i);
        m_paths.removeAt(i);
    }
    Q_EMIT scansChanged();
    setVisible(id, false);
}

std::optional<StoredScan> ScanLibrary::merge(const QList<QUuid>& ids, const QString& name)
{
    const QSet<QUuid> wanted(ids.cbegin(), ids.cend());
    QList<QList<ScanPoint>> lists;
    for (const StoredScan& s : std::as_const(m_scans)) {
        if (wanted.contains(s.id))
            lists.append(s.points);
    }
    if (lists.size() < 2)
        return std::nullopt;
    QList<ScanPoint> points = normalized(merged(lists));
    if (points.size() < 2)
        return std::nullopt;
    const QString count = QString::number(lists.size());
    StoredScan scan{
        QUuid::createUuid(), name,        L("Liidetud (", "Merged (") + count + u')', nowInWholeSeconds(),
        std::move(points),   std::nullopt};
    const QString path = pathFor(scan.id);
    if (!write(scan, path))
        return std::nullopt;
    insertFirst(scan, path);
    return scan;
}

std::optional<StoredScan> ScanLibrary::add(const QString& name, const QString& source,
                                           const QList<ScanPoint>& points, const std::optional<QString>& note)
{
    QList<ScanPoint> clean = normalized(points);
    if (clean.size() < 2)
        return std::nullopt;
    StoredScan scan{QUuid::createUuid(), name, source, nowInWholeSeconds(), std::move(clean), note};
    const QString path = pathFor(scan.id);
    if (!write(scan, path))
        return std::nullopt;
    insertFirst(scan, path);
    return scan;
}

ScanLibrary::Import ScanLibrary::importFile(const QString& path)
{
    const QUuid id = QUuid::createUuid();
    return finishImport(prepareImport(path, id, pathFor(id), nowInWholeSeconds()));
}

QCoro::Task<QStringList> ScanLibrary::importFiles(QStringList paths)
{
    const QPointer<ScanLibrary> self(this);
    QStringList lines;
    int imported = 0;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString path = paths[i];
        setImportStatus(L("Imporditakse ", "Importing ") + QFileInfo(path).fileName() + QStringLiteral(" (") +
                        QString::number(i + 1) + u'/' + QString::number(paths.size()) + QStringLiteral(")…"));
        const QUuid id = QUuid::createUuid();
        const QString target = pathFor(id);
        const QDateTime now = nowInWholeSeconds();
        // Futures are kept in locals: GCC 12 mishandles temporaries inside co_await.
        QFuture<PreparedImport> work = onWorker<PreparedImport>(
            [path, id, target, now] { return prepareImport(path, id, target, now); });
        PreparedImport prepared = co_await work;
        if (!self)
            co_return lines;
        const Import result = finishImport(std::move(prepared));
        if (result.scan)
            ++imported;
        lines << (result.scan ? QStringLiteral("✓ ") : QStringLiteral("⚠ ")) + result.message;
    }
    setImportStatus(QString());
    if (!paths.isEmpty()) {
        const QString counts = QString::number(imported) + u'/' + QString::number(paths.size());
        ToastCenter::shared().show(L(QStringLiteral("Imporditi ") + counts + QStringLiteral(" skaneeringut"),
                                     QStringLiteral("Imported ") + counts + QStringLiteral(" scans")));
    }
    co_return lines;
}

void ScanLibrary::setImportStatus(const QString& status)
{
    if (status == m_importStatus)
        return;
    m_importStatus = status;
    Q_EMIT importStatusChanged();
}

ScanLibrary::PreparedImport ScanLibrary::prepareImport(const QString& path, const QUuid& id,
                                                       const QString& target, const QDateTime& now)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    const auto failure = [&name](const QString& why) {
        return PreparedImport{std::nullopt, QString(), name + QStringLiteral(": ") + why, QString()};
    };
    const auto tooLarge = [&failure](qint64 bytes) {
        constexpr qint64 kMB = qint64(1) << 20;
        const QString size = QString::number((bytes + kMB - 1) / kMB);
        return failure(L("fail on suurem kui 64 MB (", "the file is larger than 64 MB (") + size +
                       QStringLiteral(" MB)."));
    };
    const QString unreadable = L("faili ei õnnestunud lugeda.", "could not read the file.");
    if (info.size() > kMaxImportBytes)
        return tooLarge(info.size());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(unreadable);
    ScanFileText text(file, kMaxImportBytes);
    std::expected<ParsedScanFile, QString> parsed = ScanFileParser::parse(text.passes(), name);
    if (text.tooLarge())
        return tooLarge(std::max(file.size(), kMaxImportBytes + 1));
    if (text.failed())
        return failure(unreadable);
    file.close();
    if (!parsed)
        return failure(parsed.error());

    const QDateTime modified = info.lastModified();
    const QDateTime date =
        modified.isValid() ? QDateTime::fromSecsSinceEpoch(modified.toSecsSinceEpoch(), Qt::UTC) : now;
    StoredScan scan{
        id,          info.completeBaseName(), parsed->source, date, normalized(std::move(parsed->points)),
        std::nullopt};
    const QString unsaved = L("skaneeringut ei õnnestunud salvestada.", "could not save the scan.");
    if (scan.points.size() < 2)
        return failure(unsaved);
    if (const auto written = writeFile(scan, target); !written) {
        PreparedImport refused = failure(unsaved);
        refused.saveError = written.error();
        return refused;
    }
    QStringList parts{scan.source, scan.rangeText()};
    parts += parsed->notes;
    const QString message = name + QStringLiteral(": ") + QString::number(scan.points.size()) +
                            L(" punkti", " points") + QStringLiteral(" · ") +
                            parts.join(QStringLiteral(" · "));
    return {std::move(scan), target, message, QString()};
}

ScanLibrary::Import ScanLibrary::finishImport(PreparedImport prepared)
{
    if (!prepared.saveError.isEmpty())
        toastSaveFailure(prepared.saveError);
    if (prepared.scan) {
        insertFirst(*prepared.scan, prepared.path);
        Q_EMIT scanImported(prepared.scan->id);
    }
    return {std::move(prepared.scan), std::move(prepared.message)};
}

void ScanLibrary::insertFirst(const StoredScan& scan, const QString& path)
{
    m_scans.prepend(scan);
    m_paths.prepend(path);
    Q_EMIT scansChanged();
    setVisible(scan.id, true);
}

QDateTime ScanLibrary::nowInWholeSeconds()
{
    // The file keeps whole seconds; the scan in memory keeps the same.
    return QDateTime::fromSecsSinceEpoch(Clock::shared().now().toSecsSinceEpoch(), Qt::UTC);
}

bool ScanLibrary::write(const StoredScan& scan, const QString& path)
{
    const auto written = writeFile(scan, path);
    if (!written)
        toastSaveFailure(written.error());
    return bool(written);
}

std::expected<void, QString> ScanLibrary::writeFile(const StoredScan& scan, const QString& path)
{
    if (!QDir().mkpath(folder()))
        return std::unexpected(L("kausta ei saanud luua: ", "could not create the folder: ") + folder());
    const auto written = SafeSave::write(path, [&scan](QIODevice& file) { return scan.encode(file); });
    if (!written && written.error().isEmpty())
        return std::unexpected(L("tasemeid ei saa kirjutada", "the levels cannot be written"));
    return written;
}

void ScanLibrary::toastSaveFailure(const QString& error)
{
    ToastCenter::shared().show(L("Skaneeringu salvestamine ebaõnnestus: ", "Saving the scan failed: ") +
                               error);
}

QList<ScanPoint> ScanLibrary::normalized(const QList<ScanPoint>& points)
{
    return normalized(QList<ScanPoint>(points));
}

QList<ScanPoint> ScanLibrary::normalized(QList<ScanPoint>&& points)
{
    QList<ScanPoint> out = std::move(points);
    out.removeIf([](const ScanPoint& p) { return !std::isfinite(p.dBm); });
    const auto byFrequency = [](const ScanPoint& a, const ScanPoint& b) { return a.kHz < b.kHz; };
    // Most files are in order already, and a stable sort takes a buffer as large as the list.
    if (!std::is_sorted(out.cbegin(), out.cend(), byFrequency))
        std::stable_sort(out.begin(), out.end(), byFrequency);
    qsizetype kept = 0;
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (kept > 0 && out[kept - 1].kHz == out[i].kHz)
            out[kept - 1].dBm = std::max(out[kept - 1].dBm, out[i].dBm);
        else
            out[kept++] = out[i];
    }
    out.resize(kept);
    out.squeeze();
    return out;
}

qint64 ScanLibrary::medianStep(const QList<ScanPoint>& points)
{
    if (points.size() < 2)
        return 25;
    const qsizetype gaps = std::min<qsizetype>(points.size() - 1, 2000);
    std::vector<qint64> diffs;
    diffs.reserve(size_t(gaps));
    for (qsizetype i = 0; i < gaps; ++i) {
        // Wide enough for any two 64-bit frequencies a file may hold.
        const __int128 d = __int128(points[i + 1].kHz) - points[i].kHz;
        diffs.push_back(qint64(
            std::clamp<__int128>(d, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max())));
    }
    const auto middle = diffs.begin() + qsizetype(diffs.size() / 2);
    std::nth_element(diffs.begin(), middle, diffs.end());
    return std::max<qint64>(*middle, 1);
}

QList<ScanPoint> ScanLibrary::merged(const QList<QList<ScanPoint>>& lists)
{
    QList<QList<ScanPoint>> clean;
    for (const QList<ScanPoint>& list : lists) {
        QList<ScanPoint> n = normalized(list);
        if (n.size() >= 2)
            clean.append(std::move(n));
    }
    if (clean.isEmpty())
        return {};
    if (clean.size() == 1)
        return clean.first();

    qint64 lo = clean.first().first().kHz;
    qint64 hi = clean.first().last().kHz;
    qint64 step = medianStep(clean.first());
    for (const QList<ScanPoint>& l : std::as_const(clean)) {
        lo = std::min(lo, l.first().kHz);
        hi = std::max(hi, l.last().kHz);
        step = std::min(step, medianStep(l));
    }
    // Unsigned, so the span of any two 64-bit frequencies fits.
    const quint64 span = quint64(hi) - quint64(lo);
    quint64 grid = quint64(std::max<qint64>(step, 5));
    constexpr quint64 kMaxGrid = 200000;
    if (span / grid > kMaxGrid)
        grid = std::max<quint64>(span / kMaxGrid, 1);

    std::vector<qsizetype> cursor(size_t(clean.size()), 0);
    QList<ScanPoint> out;
    const quint64 count = span / grid;
    out.reserve(qsizetype(count + 1));
    for (quint64 n = 0; n <= count; ++n) {
        const qint64 f = qint64(quint64(lo) + n * grid);
        std::optional<double> best;
        for (qsizetype li = 0; li < clean.size(); ++li) {
            const QList<ScanPoint>& l = clean[li];
            if (f < l.first().kHz || f > l.last().kHz)
                continue;
            qsizetype& i = cursor[size_t(li)];
            while (i + 1 < l.size() && l[i + 1].kHz <= f)
                ++i;
            double level = l[i].dBm;
            if (i + 1 < l.size()) {
                const ScanPoint& a = l[i];
                const ScanPoint& b = l[i + 1];
                level =
                    a.dBm + (b.dBm - a.dBm) * (double(f) - double(a.kHz)) / (double(b.kHz) - double(a.kHz));
            }
            if (!best || level > *best)
                best = level;
        }
        if (best)
            out.append(ScanPoint{f, *best});
    }
    return out;
}

const std::array<QColor, 8>& ScanLibrary::palette()
{
    static const std::array<QColor, 8> colors{
        QColor::fromRgbF(0.85f, 0.2f, 0.75f),  QColor::fromRgbF(0.0f, 0.65f, 0.85f),
        QColor::fromRgbF(0.95f, 0.6f, 0.0f),   QColor::fromRgbF(0.45f, 0.75f, 0.1f),
        QColor::fromRgbF(0.55f, 0.35f, 0.95f), QColor::fromRgbF(0.6f, 0.4f, 0.2f),
        QColor::fromRgbF(0.95f, 0.35f, 0.35f), QColor::fromRgbF(0.2f, 0.5f, 0.5f),
    };
    return colors;
}

QColor ScanLibrary::color(const QUuid& id) const
{
    for (qsizetype i = 0; i < m_scans.size(); ++i) {
        if (m_scans[i].id == id)
            return palette()[size_t(i % 8)];
    }
    return palette()[0];
}
