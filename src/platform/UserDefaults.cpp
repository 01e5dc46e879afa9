#include "platform/UserDefaults.h"
#include "platform/SafeSave.h"

#include <QCborMap>
#include <QCborValue>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <thread>

Q_LOGGING_CATEGORY(lcDefaults, "cvair.platform.defaults")

namespace {

constexpr auto kStandardDomain = "CorvanethAir";
constexpr auto kFileName = "defaults.cbor";

QString& rootSlot()
{
    static QString root;
    return root;
}

std::unique_ptr<UserDefaults>& standardSlot()
{
    // Made first so that it ends last: the standard instance's end may
    // still report a failed write.
    (void)lcDefaults();
    static std::unique_ptr<UserDefaults> instance;
    return instance;
}

// The application's changes are on disk while it still exists, before
// anything of it ends; the application's end takes the routine along.
bool g_flushAtQuit = false;

void flushStandardAtQuit()
{
    g_flushAtQuit = false;
    if (const auto& instance = standardSlot())
        (void)instance->flush();
}

QVariantMap readFile(const QString& path, bool* exists, bool* unreadable = nullptr)
{
    QFile f(path);
    *exists = f.exists();
    if (!f.open(QIODevice::ReadOnly))
        return {};
    std::optional<QVariantMap> values = UserDefaults::read(f.readAll());
    if (!values) {
        qCWarning(lcDefaults) << "ignoring unreadable settings file" << path;
        if (unreadable)
            *unreadable = true;
        return {};
    }
    return std::move(*values);
}

QVariant normalised(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong: return QVariant(v.toLongLong());
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        return QVariant(
            static_cast<qint64>(std::min<qulonglong>(v.toULongLong(), std::numeric_limits<qint64>::max())));
    case QMetaType::Float: return QVariant(v.toDouble());
    case QMetaType::QStringList:
        return QVariant(QVariantList(v.toStringList().cbegin(), v.toStringList().cend()));
    default: return v;
    }
}

std::optional<double> asDouble(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? 1.0 : 0.0;
    case QMetaType::LongLong:
    case QMetaType::Double: return v.toDouble();
    case QMetaType::QString: {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok ? std::optional(d) : std::nullopt;
    }
    default: return std::nullopt;
    }
}

} // namespace

/// The one writer of a domain's file, on a thread of its own. Values handed
/// over while a write is under way wait for the next one, and only the
/// newest of them is written.
class UserDefaults::Writer
{
public:
    Writer(QString path, FileWriter write, std::atomic<bool>& lastWriteOk)
        : m_path(std::move(path))
        , m_write(std::move(write))
        , m_lastWriteOk(lastWriteOk)
        , m_thread([this] { run(); })
    {
    }

    ~Writer()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_ending = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

    void post(QVariantMap values)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_pending = std::move(values);
        }
        m_wake.notify_one();
    }

    void flush()
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return !m_pending && !m_writing; });
    }

private:
    void run()
    {
        pthread_setname_np(pthread_self(), "cvair.settings");
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_pending || m_ending; });
            // What waits is written before the end.
            if (!m_pending)
                return;
            QVariantMap values = std::move(*m_pending);
            m_pending.reset();
            m_writing = true;
            lock.unlock();
            writeFile(values);
            values = {};
            lock.lock();
            m_writing = false;
            if (!m_pending)
                m_idle.notify_all();
        }
    }

    void writeFile(const QVariantMap& values)
    {
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        const auto written = m_write(m_path, QCborValue::fromVariant(values).toCbor());
        m_lastWriteOk = written.has_value();
        if (!written)
            qCWarning(lcDefaults) << "could not write settings file" << m_path << written.error();
    }

    const QString m_path;
    const FileWriter m_write;
    std::atomic<bool>& m_lastWriteOk;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::optional<QVariantMap> m_pending;
    bool m_writing = false;
    bool m_ending = false;
    std::thread m_thread;
};

UserDefaults::UserDefaults(QString filePath, QObject* parent)
    : UserDefaults(std::move(filePath), FileWriter(), parent)
{
}

UserDefaults::UserDefaults(QString filePath, FileWriter writer, QObject* parent)
    : QObject(parent)
    , m_filePath(std::move(filePath))
    , m_fileWriter(writer ? std::move(writer) : [](const QString& path, QByteArrayView bytes) {
        return SafeSave::write(path, bytes);
    })
{
    load();
}

UserDefaults::~UserDefaults() = default;

UserDefaults& UserDefaults::standard()
{
    auto& s = standardSlot();
    if (!s) {
        s = std::make_unique<UserDefaults>(domainFilePath(QString::fromLatin1(kStandardDomain)));
        if (!g_flushAtQuit) {
            g_flushAtQuit = true;
            qAddPostRoutine(flushStandardAtQuit);
        }
    }
    return *s;
}

void UserDefaults::setRoot(const QString& folder)
{
    rootSlot() = folder;
    standardSlot().reset();
}

QString UserDefaults::root()
{
    if (rootSlot().isEmpty())
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return rootSlot();
}

QString UserDefaults::domainFilePath(const QString& domain)
{
    return root() + u'/' + domain + u'/' + QString::fromLatin1(kFileName);
}

std::optional<QVariantMap> UserDefaults::persistentDomain(const QString& domain)
{
    bool exists = false;
    QVariantMap values = readFile(domainFilePath(domain), &exists);
    if (!exists)
        return std::nullopt;
    return values;
}

std::optional<QVariantMap> UserDefaults::read(const QByteArray& bytes)
{
    const QCborValue root = QCborValue::fromCbor(bytes);
    if (!root.isMap())
        return std::nullopt;
    return root.toMap().toVariantMap();
}

void UserDefaults::load()
{
    bool exists = false;
    bool unreadable = false;
    QVariantMap values = readFile(m_filePath, &exists, &unreadable);
    if (unreadable) {
        // The next change would replace it: keep it beside, for a look or a
        // rescue, under a name no later one takes.
        const QString aside = m_filePath + QStringLiteral(".unreadable-") +
                              QString::number(QDateTime::currentMSecsSinceEpoch());
        if (QFile::rename(m_filePath, aside))
            qCWarning(lcDefaults) << "set the unreadable settings file aside as" << aside;
    }
    QMutexLocker lock(&m_mutex);
    m_values = std::move(values);
}

void UserDefaults::write()
{
    QVariantMap snapshot;
    {
        QMutexLocker lock(&m_mutex);
        snapshot = m_values;
    }
    if (!m_writer)
        m_writer = std::make_unique<Writer>(m_filePath, m_fileWriter, m_lastWriteOk);
    m_writer->post(std::move(snapshot));
}

bool UserDefaults::flush()
{
    if (m_writer)
        m_writer->flush();
    return m_lastWriteOk;
}

bool UserDefaults::contains(const QString& key) const
{
    QMutexLocker lock(&m_mutex);
    return m_values.contains(key);
}

QVariant UserDefaults::object(const QString& key) const
{
    QMutexLocker lock(&m_mutex);
    return m_values.value(key);
}

bool UserDefaults::boolValue(const QString& key) const
{
    const QVariant v = object(key);
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toLower();
        if (s == u"true" || s == u"yes")
            return true;
    }
    const auto d = asDouble(v);
    return d && *d != 0.0 && !std::isnan(*d);
}

qint64 UserDefaults::integer(const QString& key) const
{
    const QVariant v = object(key);
    if (v.typeId() == QMetaType::LongLong)
        return v.toLongLong();
    const auto d = asDouble(v);
    // Out-of-range and NaN values never reach the integer conversion.
    if (!d || !std::isfinite(*d) || std::fabs(*d) >= 9.2e18)
        return 0;
    return static_cast<qint64>(*d);
}

double UserDefaults::doubleValue(const QString& key) const
{
    return asDouble(object(key)).value_or(0.0);
}

std::optional<QString> UserDefaults::string(const QString& key) const
{
    const QVariant v = object(key);
    switch (v.typeId()) {
    case QMetaType::QString: return v.toString();
    case QMetaType::LongLong: return QString::number(v.toLongLong());
    case QMetaType::Double: return QString::number(v.toDouble(), 'g', 17);
    default: return std::nullopt;
    }
}

std::optional<QByteArray> UserDefaults::data(const QString& key) const
{
    const QVariant v = object(key);
    if (v.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return v.toByteArray();
}

std::optional<QVariantList> UserDefaults::array(const QString& key) const
{
    const QVariant v = object(key);
    if (v.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    return v.toList();
}

std::optional<QVariantMap> UserDefaults::dictionary(const QString& key) const
{
    const QVariant v = object(key);
    if (v.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return v.toMap();
}

QStringList UserDefaults::texts(const QString& key) const
{
    QStringList list;
    for (const QVariant& item : array(key).value_or(QVariantList{})) {
        if (item.metaType().id() == QMetaType::QString)
            list.append(item.toString());
    }
    return list;
}

QMap<QString, QString> UserDefaults::textMap(const QString& key) const
{
    QMap<QString, QString> map;
    const QVariantMap stored = dictionary(key).value_or(QVariantMap{});
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        if (it.value().metaType().id() != QMetaType::QString)
            return {};
        map.insert(it.key(), it.value().toString());
    }
    return map;
}

QVariantMap UserDefaults::dictionaryRepresentation() const
{
    QMutexLocker lock(&m_mutex);
    return m_values;
}

void UserDefaults::set(const QString& key, const QVariant& value)
{
    if (!value.isValid()) {
        remove(key);
        return;
    }
    {
        QMutexLocker lock(&m_mutex);
        m_values.insert(key, normalised(value));
    }
    write();
    Q_EMIT changed(key);
}

void UserDefaults::setValues(const QVariantMap& values)
{
    QStringList changedKeys;
    {
        QMutexLocker lock(&m_mutex);
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            if (it.value().isValid()) {
                QVariant value = normalised(it.value());
                // Each write is synced to disk: a value the file holds (or
                // is about to) as it is already is neither written again
                // nor a change. One set while a write that then fails is
                // under way waits for the next change to be written.
                if (const auto stored = m_values.constFind(it.key());
                    m_lastWriteOk && stored != m_values.cend() && *stored == value)
                    continue;
                m_values.insert(it.key(), std::move(value));
            } else if (m_values.remove(it.key()) == 0) {
                continue;
            }
            changedKeys.append(it.key());
        }
    }
    if (changedKeys.isEmpty())
        return;
    write();
    for (const QString& key : std::as_const(changedKeys))
        Q_EMIT changed(key);
}

void UserDefaults::remove(const QString& key)
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_values.remove(key) == 0)
            return;
    }
    write();
    Q_EMIT changed(key);
}
