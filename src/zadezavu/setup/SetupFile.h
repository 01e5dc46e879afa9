#pragma once

#include "foundation/data/JSONValue.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <expected>
#include <optional>

/// A loaded setup file in the setup layout: a saved configuration of a base
/// station ("TellarionSetup", version 1), or an offline base station file
/// converted to that layout. The accessors read fixed places of the document
/// and never fail; a missing level or one of another kind reads as empty.
///
///     const auto file = SetupFile::load(bytes, "show.zadezavu");
///     if (!file)
///         warn(file.error().title(), file.error().message());
///
/// A plain value; load() and the accessors may run on any thread.
class SetupFile
{
public:
    /// Why a file cannot be used; title() and message() are in the language
    /// current when they are read.
    class Problem
    {
    public:
        enum class Kind : quint8 { newerVersion, unreadable, invalidJSON, foreignJSON, emptySetup };

        [[nodiscard]] static Problem newerVersion(qint64 version)
        {
            return Problem(Kind::newerVersion, version);
        }
        /// Made by openers when the file's bytes cannot be read.
        [[nodiscard]] static Problem unreadable(QString reason) { return Problem(std::move(reason)); }
        [[nodiscard]] static Problem invalidJSON() { return Problem(Kind::invalidJSON); }
        [[nodiscard]] static Problem foreignJSON() { return Problem(Kind::foreignJSON); }
        [[nodiscard]] static Problem emptySetup() { return Problem(Kind::emptySetup); }

        [[nodiscard]] Kind kind() const { return m_kind; }
        /// The file's version of newerVersion; 0 otherwise.
        [[nodiscard]] qint64 version() const { return m_version; }
        /// The reason of unreadable; empty otherwise.
        [[nodiscard]] QString reason() const { return m_reason; }
        [[nodiscard]] QString title() const;
        [[nodiscard]] QString message() const;
        friend bool operator==(const Problem&, const Problem&) = default;

    private:
        explicit Problem(Kind kind, qint64 version = 0)
            : m_kind(kind)
            , m_version(version)
        {
        }
        explicit Problem(QString reason)
            : m_kind(Kind::unreadable)
            , m_reason(std::move(reason))
        {
        }
        Kind m_kind;
        qint64 m_version = 0;
        QString m_reason;
    };

    /// The format version this program writes and understands.
    static constexpr qint64 kVersion = 1;
    static inline const QString kFormat = QStringLiteral("TellarionSetup");
    static inline const QString kOfflineFormat = QStringLiteral("ZadezavuOfflineStation");
    static inline const QString kAppName = QStringLiteral("Corvaneth Air");

    SetupFile() = default;
    SetupFile(QUuid id, QString name, JSONValue root)
        : m_id(id)
        , m_name(std::move(name))
        , m_root(std::move(root))
    {
    }

    // ---- reading ----------------------------------------------------------------------
    /// The bytes of a setup or offline base station file as a setup with a new
    /// id, or why they cannot be one. Keeps nothing between calls.
    [[nodiscard]] static std::expected<SetupFile, Problem> load(const QByteArray& data, const QString& name);
    /// load() for callers that need no message.
    [[nodiscard]] static std::optional<SetupFile> fromData(const QByteArray& data, const QString& name);
    /// The names a setup's "app" may hold: this program's and its earlier one's.
    [[nodiscard]] static const QStringList& appNames();

    // ---- recognising and converting documents (SetupFileConversion.cpp) ----------------
    /// An offline-station record rather than a setup: format
    /// "ZadezavuOfflineStation" with an object of collections.
    [[nodiscard]] static bool isOfflineSession(const JSONValue& document);
    /// An offline session, or a "TellarionSetup" object of a known (or no
    /// text) "app" with "devices", "audio" or "rf" of the right kind.
    [[nodiscard]] static bool isSetup(const JSONValue& document);
    /// An offline base station record in the setup layout, marked
    /// "convertedFrom": always a complete layout, whatever part of the record
    /// is missing or of another kind. Only the setup's parts are taken.
    [[nodiscard]] static JSONValue setupRoot(const JSONValue& offlineDocument);
    /// MIME types open dialogs offer for setups: plain JSON and, when this
    /// system's MIME database gives ".zadezavu" files a type of their own
    /// that is a kind of JSON, that type.
    [[nodiscard]] static QStringList openContentTypes();
    /// The same as a file dialog's name filter ("… (*.zadezavu *.json)").
    [[nodiscard]] static QStringList openNameFilters();

    // ---- the value ----------------------------------------------------------------------
    [[nodiscard]] QUuid id() const { return m_id; }
    [[nodiscard]] QString name() const { return m_name; }
    [[nodiscard]] const JSONValue& root() const { return m_root; }

    [[nodiscard]] JSONValue::Array rfChannels() const { return array("rf", "channels"); }
    [[nodiscard]] JSONValue::Array antennas() const { return array("rf", "antennas"); }
    [[nodiscard]] JSONValue::Array links() const { return array("audio", "links"); }
    [[nodiscard]] JSONValue::Array inputs() const { return array("audio", "inputs"); }
    [[nodiscard]] JSONValue::Array outputs() const { return array("audio", "outputs"); }
    /// REST path of a single resource → its value.
    [[nodiscard]] JSONValue::Object clocks() const;
    [[nodiscard]] std::optional<JSONValue> defaults() const { return m_root["defaults"]; }
    [[nodiscard]] JSONValue::Array devices() const;
    /// "savedAt" when it is text, else "?".
    [[nodiscard]] QString savedAt() const;
    /// The saving station's name when it is text, else "?".
    [[nodiscard]] QString sourceStation() const;
    /// Converted from an offline base station file.
    [[nodiscard]] bool isFromOfflineSession() const;
    /// Whether audio goes over a MADI interface: an input with a "Madi…"
    /// source that feeds a link, or an output that plays a link with a
    /// "madi…" switch "On".
    [[nodiscard]] bool usesMadi() const;

    // ---- the layout (SetupFileWriter.cpp) ---------------------------------------------------
    /// The device members a setup keeps and the applier writes back: the
    /// general, MIC and IEM setting keys and "ledBrightness", without the
    /// read-only keys and the "identify" action (18 keys, in that order).
    [[nodiscard]] static const QStringList& deviceKeys();
    /// The interfaces' clock output paths a setup keeps (madi1, madi2, word clock).
    [[nodiscard]] static const QStringList& clockPaths();
    /// "2026-01-01T12:00:00Z": ISO 8601 in UTC, whole seconds.
    [[nodiscard]] static QString dateText(const QDateTime& time);
    /// The file's bytes: pretty, sorted keys, "/" escaped, and every text and
    /// key with registered secrets and Basic credentials masked before it is
    /// encoded (masking the finished text could cut into numbers and keys).
    /// The error text when the tree holds a number JSON cannot carry.
    [[nodiscard]] static std::expected<QByteArray, QString> encode(const JSONValue& root);
    /// Writes the bytes to the file all at once: the file is replaced only
    /// when everything was written, and an earlier file stays whole
    /// otherwise. The user's sentence when it failed.
    [[nodiscard]] static std::expected<void, QString> write(const QByteArray& bytes, const QString& filePath);

private:
    [[nodiscard]] JSONValue::Array array(const char* section, const char* key) const;
    /// The items of a stored collection (nothing unless an array), every
    /// one kept, stable: by the whole-number value of key when both items
    /// have one, else by its text ("" when missing or not text), so that
    /// id 10 follows id 9.
    [[nodiscard]] static JSONValue::Array sortedCollection(const std::optional<JSONValue>& collection,
                                                           const QString& key);

    QUuid m_id;
    QString m_name;
    JSONValue m_root;
};
