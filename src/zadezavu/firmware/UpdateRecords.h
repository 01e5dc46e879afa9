#pragma once

#include "foundation/data/JSONValue.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <expected>
#include <optional>

/// Why one web source of the firmware check yielded no version. Stored as
/// an object with exactly one member named after the case, its value an
/// object ("_0" holds the status code or the message):
///
///     {"http":{"_0":404}}   {"timeout":{}}   {"other":{"_0":"No release notes PDF found"}}
struct UpdateFailure
{
    enum class Kind : quint8 { http, noVersion, offline, timeout, other };

    Kind kind = Kind::other;
    int status = 0;  ///< http only
    QString message; ///< other only, in the language of the moment it was made

    [[nodiscard]] static UpdateFailure http(int status) { return {Kind::http, status, {}}; }
    [[nodiscard]] static UpdateFailure noVersion() { return {Kind::noVersion, 0, {}}; }
    [[nodiscard]] static UpdateFailure offline() { return {Kind::offline, 0, {}}; }
    [[nodiscard]] static UpdateFailure timeout() { return {Kind::timeout, 0, {}}; }
    [[nodiscard]] static UpdateFailure other(QString message) { return {Kind::other, 0, std::move(message)}; }

    /// The message in the current interface language.
    [[nodiscard]] QString text() const;
    /// How telling the failure is where several compete: http 5, noVersion 4,
    /// other 3, timeout 2, offline 1.
    [[nodiscard]] int rank() const;

    [[nodiscard]] JSONValue toJSON() const;
    [[nodiscard]] static std::expected<UpdateFailure, QString> fromJSON(const JSONValue& json);

    friend bool operator==(const UpdateFailure&, const UpdateFailure&) = default;
};

/// Keeps the more telling failure: a new one replaces the kept one only when
/// its rank is strictly higher, so among equal ranks the first one stays.
void mergeByRank(std::optional<UpdateFailure>& kept, const UpdateFailure& failure);

/// The outcome of one web source: a version (with an optional release-notes
/// link) or a failure.
struct UpdateSourceResult
{
    enum class Source : quint8 { productPage, newsroom, docs, releaseNotesPDF };

    Source source = Source::productPage;
    std::optional<QString> version;
    std::optional<QUrl> notes;
    std::optional<UpdateFailure> failure;

    [[nodiscard]] QString id() const { return toRaw(source); }

    [[nodiscard]] static QString toRaw(Source source);
    [[nodiscard]] static std::optional<Source> fromRaw(const QString& raw);
    /// The source's name in the current interface language.
    [[nodiscard]] static QString label(Source source);

    [[nodiscard]] JSONValue toJSON() const;
    [[nodiscard]] static std::expected<UpdateSourceResult, QString> fromJSON(const JSONValue& json);
    /// The stored list: a JSON array of the records.
    [[nodiscard]] static std::optional<QByteArray> encodeList(const QList<UpdateSourceResult>& results);
    /// Nothing when the data is not such an array or any record does not decode.
    [[nodiscard]] static std::optional<QList<UpdateSourceResult>> decodeList(const QByteArray& data);

    friend bool operator==(const UpdateSourceResult&, const UpdateSourceResult&) = default;
};
