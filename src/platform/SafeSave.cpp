#include "platform/SafeSave.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// Taken when the library is loaded, before any file of this run is written.
const QDateTime kStart = QDateTime::currentDateTimeUtc();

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
    // The save file's temporary is the file's name, a point and six letters or digits.
    const QRegularExpression pattern(QStringLiteral("^") + QRegularExpression::escape(target.fileName()) +
                                     QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    const QDir folder = target.absoluteDir();
    // Names only, matched here: a name filter would read wildcards in the file's own name.
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!pattern.match(name).hasMatch())
            continue;
        const QFileInfo candidate(folder.absoluteFilePath(name));
        if (candidate.lastModified().toUTC() < kStart)
            QFile::remove(candidate.absoluteFilePath());
    }
}

} // namespace SafeSave
