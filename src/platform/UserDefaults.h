#pragma once

#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <expected>
#include <functional>
#include <memory>
#include <optional>

/// The application's key/value store for settings and small state.
///
/// Values are bool, 64-bit integer, double, text, bytes, lists and string-keyed
/// maps of these. A key that holds nothing is kept apart from one holding
/// false or 0 (contains()). A change holds at once for every reader; the
/// file, one CBOR file per domain under `<config>/<domain>/defaults.cbor`
/// where `<config>` is the user's configuration folder, is written atomically
/// on a thread of its own, so a slow disk never holds up the change's caller.
/// Changes in quick succession make one write of the newest values. The
/// standard domain is "CorvanethAir", written out before the application
/// ends. Readers may run on any thread; changes are made on the GUI thread,
/// which is where changed() is delivered.
class UserDefaults : public QObject
{
    Q_OBJECT
public:
    /// How the file's bytes reach the disk: SafeSave::write but in tests.
    using FileWriter = std::function<std::expected<void, QString>(const QString& path, QByteArrayView bytes)>;

    explicit UserDefaults(QString filePath, QObject* parent = nullptr);
    UserDefaults(QString filePath, FileWriter writer, QObject* parent = nullptr);
    /// Waits for the file to hold every change.
    ~UserDefaults() override;

    /// The application's own domain.
    static UserDefaults& standard();
    /// Points every domain at another folder (tests use a temporary one) and
    /// drops the current standard instance so the next standard() reloads.
    static void setRoot(const QString& folder);
    static QString root();
    static QString domainFilePath(const QString& domain);
    /// The stored contents of another domain, read once, without keeping it
    /// open; nothing when that domain has never been written.
    [[nodiscard]] static std::optional<QVariantMap> persistentDomain(const QString& domain);

    /// The values a domain's file holds (its CBOR bytes); nothing when they
    /// are no CBOR map. Any thread.
    [[nodiscard]] static std::optional<QVariantMap> read(const QByteArray& bytes);

    [[nodiscard]] bool contains(const QString& key) const;
    /// The raw value; an invalid QVariant when the key holds nothing.
    [[nodiscard]] QVariant object(const QString& key) const;

    // Typed readers with the usual conversions: a number reads as a bool
    // (non-zero), a text "true"/"yes"/"1" as true, a number text as a number.
    [[nodiscard]] bool boolValue(const QString& key) const;
    [[nodiscard]] qint64 integer(const QString& key) const;
    [[nodiscard]] double doubleValue(const QString& key) const;
    /// A text, or a number written as text; nothing for other kinds.
    [[nodiscard]] std::optional<QString> string(const QString& key) const;
    [[nodiscard]] std::optional<QByteArray> data(const QString& key) const;
    [[nodiscard]] std::optional<QVariantList> array(const QString& key) const;
    [[nodiscard]] std::optional<QVariantMap> dictionary(const QString& key) const;
    /// The text elements of a stored list, in order; elements of other
    /// kinds are left out, and anything but a list reads as empty.
    [[nodiscard]] QStringList texts(const QString& key) const;
    /// A stored text-to-text dictionary; one holding any other value reads
    /// as empty, so a damaged entry never mixes with good ones.
    [[nodiscard]] QMap<QString, QString> textMap(const QString& key) const;
    [[nodiscard]] QVariantMap dictionaryRepresentation() const;

    /// Stores the value (an invalid QVariant removes the key) and writes the
    /// file. Integers of any width are kept as 64-bit integers.
    void set(const QString& key, const QVariant& value);
    void remove(const QString& key);
    /// Stores every value (invalid ones remove their key) in one write of
    /// the file, so the file holds all of them or none. Values the file
    /// holds as they are already are no change: when all are, nothing is
    /// written.
    void setValues(const QVariantMap& values);

    /// Waits until the file holds every change made so far (or its write
    /// failed); lastWriteSucceeded() afterwards. For a caller that must know
    /// the change is on disk before it goes on.
    [[nodiscard]] bool flush();

    [[nodiscard]] QString filePath() const { return m_filePath; }
    /// False after the latest finished write of the file failed (disk full,
    /// no permission); a change still on its way to the file is not counted.
    [[nodiscard]] bool lastWriteSucceeded() const { return m_lastWriteOk; }

Q_SIGNALS:
    void changed(const QString& key);

private:
    class Writer;

    void load();
    void write();

    QString m_filePath;
    mutable QMutex m_mutex;
    QVariantMap m_values;
    std::atomic<bool> m_lastWriteOk = true;
    FileWriter m_fileWriter;
    std::unique_ptr<Writer> m_writer;
};
