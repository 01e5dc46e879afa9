#include "devices/DeviceMemory.h"

#include "devices/DeviceMemoryFile.h"
#include "foundation/settings/AppPaths.h"
#include "foundation/settings/SettingsTransfer.h"
#include "platform/Clock.h"
#include "platform/SafeSave.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <algorithm>

DeviceMemory::DeviceMemory(QObject* parent)
    : QObject(parent)
{
    const std::optional<QString> raw = UserDefaults::standard().string(kRestoreModeKey);
    if (raw)
        m_restoreMode = DeviceRestoreMode::fromRaw(*raw).value_or(DeviceRestoreMode::nameAndSettings);
    load();
}

DeviceMemory::~DeviceMemory() = default;

DeviceMemory& DeviceMemory::shared()
{
    return SharedInstance<DeviceMemory>::get();
}

QString DeviceMemory::filePath()
{
    return AppPaths::support() + u'/' + QString::fromUtf8(DeviceMemoryFile::kFileName);
}

void DeviceMemory::load()
{
    QFile file(filePath());
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    std::optional<QMap<QString, RememberedDevice>> entries = DeviceMemoryFile::decode(file.readAll());
    if (!entries) {
        m_unreadableFile = true;
        return;
    }
    m_entries = std::move(*entries);
}

std::optional<RememberedDevice> DeviceMemory::entry(const QString& serial) const
{
    const auto it = m_entries.constFind(serial);
    if (it == m_entries.cend())
        return std::nullopt;
    return *it;
}

QList<RememberedDevice> DeviceMemory::sortedEntries() const
{
    // The "C" locale's collation ignores the numeric mode; names should still
    // sort "Mic 2" before "Mic 10" there.
    const QLocale locale = QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale();
    QCollator collator(locale);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QList<RememberedDevice> list = m_entries.values();
    std::stable_sort(list.begin(), list.end(), [&](const RememberedDevice& a, const RememberedDevice& b) {
        return collator.compare(a.name, b.name) < 0;
    });
    return list;
}

void DeviceMemory::remember(const QList<RememberedDevice>& snapshots)
{
    QMap<QString, RememberedDevice> entries = m_entries;
    bool changed = false;
    for (RememberedDevice snapshot : snapshots) {
        if (snapshot.serial.isEmpty() || isPending(snapshot.serial))
            continue;
        const auto known = entries.constFind(snapshot.serial);
        if (known != entries.cend()) {
            const RememberedDevice& old = *known;
            // A device without connections right now keeps the ones it had.
            const bool noRoutes = snapshot.micOutputs.isEmpty() && !snapshot.iemInputId;
            if (noRoutes && (!old.micOutputs.isEmpty() || old.iemInputId)) {
                snapshot.micOutputs = old.micOutputs;
                snapshot.micModeId = old.micModeId;
                snapshot.iemInputId = old.iemInputId;
                snapshot.iemModeId = old.iemModeId;
                snapshot.iemStereo = old.iemStereo;
            }
            RememberedDevice sameDate = snapshot;
            sameDate.updatedAt = old.updatedAt;
            if (sameDate == old)
                continue;
        }
        entries.insert(snapshot.serial, std::move(snapshot));
        changed = true;
    }
    if (!changed)
        return;
    m_entries = std::move(entries);
    Q_EMIT entriesChanged();
    scheduleSave();
}

void DeviceMemory::forget(const QString& serial)
{
    if (m_entries.remove(serial) > 0)
        Q_EMIT entriesChanged();
    scheduleSave();
}

void DeviceMemory::forgetAll()
{
    if (!m_entries.isEmpty()) {
        m_entries.clear();
        Q_EMIT entriesChanged();
    }
    scheduleSave();
}

void DeviceMemory::scheduleSave()
{
    if (m_saveScheduled)
        return;
    m_saveScheduled = true;
    saveLater(QPointer<DeviceMemory>(this));
}

QCoro::Task<> DeviceMemory::saveLater(QPointer<DeviceMemory> self)
{
    co_await Clock::shared().sleep(kSaveDelayMs);
    if (self)
        self->saveNow();
}

void DeviceMemory::saveNow()
{
    m_saveScheduled = false;
    if (SettingsTransfer::restartPending())
        return;
    if (!QDir().mkpath(AppPaths::support()))
        return;
    if (m_unreadableFile) {
        setAsideUnreadable();
        if (m_unreadableFile)
            return; // never write over a file nobody could look at again
    }
    const std::optional<QByteArray> bytes = DeviceMemoryFile::encode(m_entries);
    if (bytes)
        (void)SafeSave::write(filePath(), *bytes);
}

void DeviceMemory::setAsideUnreadable()
{
    const QString path = filePath();
    if (!QFile::exists(path)) {
        m_unreadableFile = false;
        return;
    }
    const QString stamp = Clock::shared().now().toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    const QString aside = path + QStringLiteral(".bad-") + stamp;
    for (int attempt = 1; attempt <= 9; ++attempt) {
        const QString target = attempt == 1 ? aside : aside + u'-' + QString::number(attempt);
        if (!QFile::exists(target) && QFile::rename(path, target)) {
            m_unreadableFile = false;
            return;
        }
    }
}

void DeviceMemory::setRestoreMode(DeviceRestoreMode mode)
{
    UserDefaults::standard().set(kRestoreModeKey, mode.rawValue());
    if (mode == m_restoreMode)
        return;
    m_restoreMode = mode;
    Q_EMIT restoreModeChanged();
}

QList<DeviceRestoreNote> DeviceMemory::notes(const QUuid& storeId) const
{
    QList<DeviceRestoreNote> out;
    for (const DeviceRestoreNote& n : m_notes)
        if (n.storeId == storeId)
            out << n;
    return out;
}

std::optional<DeviceRestoreNote> DeviceMemory::note(const QUuid& id) const
{
    for (const DeviceRestoreNote& n : m_notes)
        if (n.id == id)
            return n;
    return std::nullopt;
}

void DeviceMemory::addNote(const DeviceRestoreNote& note)
{
    m_notes.removeIf(
        [&](const DeviceRestoreNote& n) { return n.storeId == note.storeId && n.serial == note.serial; });
    m_notes.append(note);
    Q_EMIT notesChanged();
}

bool DeviceMemory::updateNote(const DeviceRestoreNote& note)
{
    for (DeviceRestoreNote& n : m_notes) {
        if (n.id != note.id)
            continue;
        if (!(n == note)) {
            n = note;
            Q_EMIT notesChanged();
        }
        return true;
    }
    return false;
}

void DeviceMemory::dismissNote(const QUuid& id)
{
    if (m_notes.removeIf([&](const DeviceRestoreNote& n) { return n.id == id; }) > 0)
        Q_EMIT notesChanged();
}

void DeviceMemory::setReplaceRequest(std::optional<ReplaceDeviceRequest> request)
{
    if (request == m_replace)
        return;
    m_replace = std::move(request);
    Q_EMIT replaceRequestChanged();
}
