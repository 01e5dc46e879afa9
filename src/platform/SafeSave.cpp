#include "platform/SafeSave.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>

namespace {

// Taken when the library is loaded, before any file of this run is written.
// What a saving thread reads is never destroyed: a writer still at work as
// the process ends (the preferences' writer, joined by a static's
// destructor) would otherwise meet it gone.
const QDateTime& kStart = *new QDateTime(QDateTime::currentDateTimeUtc());

/// The temporaries from before this run in each folder written into, by the
/// name of the file each belongs to. A folder is read once a run: what this
/// run leaves there is newer than its start and never stale, so a second
/// look finds nothing the first did not, and saving each of thousands of
/// files in one folder costs no reading of all the others.
struct StaleTemporaries
{
    QMutex mutex;
    QHash<QString, QHash<QString, QStringList>> byFolder;
};

StaleTemporaries& staleTemporaries()
{
    static auto* const stale = new StaleTemporaries;
    return *stale;
}

/// The folder's temporaries from before this run, by the file each belongs to.
QHash<QString, QStringList> readStale(const QDir& folder)
{
    // The save file's temporary is the file's name, a point and six letters or digits.
    static const auto* const pattern = new QRegularExpression(QStringLiteral("^(.+)\\.[A-Za-z0-9]{6}$"));
    QHash<QString, QStringList> stale;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch match = pattern->match(name);
        if (match.hasMatch() && QFileInfo(folder.absoluteFilePath(name)).lastModified().toUTC() < kStart)
            stale[match.captured(1)].append(name);
    }
    return stale;
}

} // namespace

namespace SafeSave {

QDateTime processStart()
{
    return kStart;
}

std::expected<void, QString> write(const QString& path, QByteArrayView bytes)
{
    return write(path,
                 [bytes](QIODevice& file) { return file.write(bytes.data(), bytes.size()) == bytes.size(); });
}

std::expected<void, QString> write(const QString& path, const std::function<bool(QIODevice&)>& writer)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return std::unexpected(file.errorString());
    const bool written = writer(file);
    if (!written || !file.commit()) {
        const QString error =
            written || file.error() != QFileDevice::NoError ? file.errorString() : QString();
        file.cancelWriting();
        return std::unexpected(error);
    }
    removeStaleTemporaries(path);
    return {};
}

void removeStaleTemporaries(const QString& path)
{
    const QFileInfo target(path);
    const QDir folder = target.absoluteDir();
    StaleTemporaries& stale = staleTemporaries();
    const QMutexLocker lock(&stale.mutex);
    auto known = stale.byFolder.find(folder.absolutePath());
    if (known == stale.byFolder.end())
        known = stale.byFolder.insert(folder.absolutePath(), readStale(folder));
    for (const QString& name : known->take(target.fileName())) {
        const QFileInfo candidate(folder.absoluteFilePath(name));
        if (candidate.lastModified().toUTC() < kStart)
            QFile::remove(candidate.absoluteFilePath());
    }
}

} // namespace SafeSave
