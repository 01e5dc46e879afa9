#pragma once

#include <QByteArray>
#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

class JSONValue;

/// An app-side group of PSM 1000 channels, kept in the user defaults as
/// JSON (the list under "psm1000.groups"):
///
///     {"colorName":"blue","id":"6F1C…","members":["10.0.0.5/1","10.0.0.5/2"],"name":"Band"}
struct PSMGroup
{
    QUuid id;
    QString name;
    QString colorName;   ///< a palette colour name
    QStringList members; ///< channel ids, in order

    friend bool operator==(const PSMGroup&, const PSMGroup&) = default;

    [[nodiscard]] JSONValue toJSON() const;
    /// All four keys are required (the id as a UUID text); others are ignored.
    [[nodiscard]] static std::optional<PSMGroup> fromJSON(const JSONValue& json);
    /// The stored list; none when the data does not decode as a whole.
    [[nodiscard]] static QList<PSMGroup> decodeList(const QByteArray& data);
};

[[nodiscard]] size_t qHash(const PSMGroup& group, size_t seed = 0) noexcept;
