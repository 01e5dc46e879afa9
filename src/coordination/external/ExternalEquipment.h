#pragma once

#include "foundation/data/JSONValue.h"
#include "records/coordination/CoordChannel.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

/// The kind of a group of external equipment; stored as its raw text (the
/// case name). The first four are narrowband: they become coordination
/// channels; wideband and fixed groups become exclusions.
class ExternalKind
{
public:
    enum Value : quint8 { analogMic, analogIEM, digitalMic, digitalIEM, wideband, fixed };

    constexpr ExternalKind(Value v)
        : m_value(v)
    {
    }
    constexpr operator Value() const { return m_value; }

    [[nodiscard]] QString rawValue() const;
    /// Exact, case-sensitive raw text only.
    [[nodiscard]] static std::optional<ExternalKind> fromRaw(QStringView raw);
    [[nodiscard]] static QList<ExternalKind> allCases()
    {
        return {analogMic, analogIEM, digitalMic, digitalIEM, wideband, fixed};
    }
    /// In the current language.
    [[nodiscard]] QString title() const;
    [[nodiscard]] bool isNarrowband() const { return m_value != wideband && m_value != fixed; }
    /// The technology of a narrowband kind's channels.
    [[nodiscard]] CoordTechnology technology() const;

private:
    Value m_value;
};

/// One group of equipment. A fixed group's frequencies are in use, one per
/// channel; a coordinated group asks for `count` channels and keeps the
/// frequencies of its channels in channel order (possibly fewer). The
/// member values are those of a group the application creates.
struct ExternalGroup
{
    QUuid id = QUuid::createUuid();
    QString name;
    QString owner;
    QString manufacturer;
    ExternalKind kind = ExternalKind::analogMic;
    bool coordinated = false;
    QList<qint64> frequencies; ///< kHz
    qint64 count = 4;          ///< a negative count counts as 0
    qint64 tuningMinKHz = 470000;
    qint64 tuningMaxKHz = 608000;
    qint64 stepKHz = 25;       ///< below 5 counts as 5
    qint64 bandwidthKHz = 200; ///< below 25 counts as 25
    bool enabled = true;

    /// The name, or the kind's title; "owner – " before it when there is an owner.
    [[nodiscard]] QString displayName() const;
    /// Exactly the thirteen members.
    [[nodiscard]] JSONValue toJson() const;
    /// All thirteen members required, each of its own type.
    [[nodiscard]] static std::optional<ExternalGroup> fromJson(const JSONValue& json);

    friend bool operator==(const ExternalGroup&, const ExternalGroup&) = default;
};

/// One project of external equipment: groups in the user's order.
struct ExternalProject
{
    QUuid id = QUuid::createUuid();
    QString name;
    QList<ExternalGroup> groups;

    [[nodiscard]] JSONValue toJson() const;
    /// "id", "name" and "groups" required; one unreadable group spoils the project.
    [[nodiscard]] static std::optional<ExternalProject> fromJson(const JSONValue& json);

    friend bool operator==(const ExternalProject&, const ExternalProject&) = default;
};

/// A UUID as stored: 36 characters, upper case.
[[nodiscard]] QString externalUuidText(const QUuid& id);
