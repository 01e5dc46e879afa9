#pragma once

#include "foundation/data/JSONValue.h"
#include "foundation/families/OtherSystemKind.h"

#include <QHashFunctions>
#include <QString>
#include <optional>

/// The class of a carrier. Only analogue FM carriers make intermodulation
/// products; wideband counts as digital for spacing and products.
class CoordTechnology
{
public:
    enum Value : quint8 { analogFM, digital, wideband };

    constexpr CoordTechnology(Value v)
        : m_value(v)
    {
    }
    constexpr operator Value() const { return m_value; }

    [[nodiscard]] QString rawValue() const;
    /// "analogFM", "digital" or "wideband"; nothing for any other text.
    [[nodiscard]] static std::optional<CoordTechnology> fromRaw(QStringView raw);
    [[nodiscard]] constexpr bool isAnalog() const { return m_value == analogFM; }

private:
    Value m_value;
};

[[nodiscard]] inline size_t qHash(CoordTechnology t, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<quint8>(CoordTechnology::Value(t)), seed);
}

/// A maker's spacing rule. Two carriers whose rules name the same family
/// (both with a spacing) need the larger of the two family spacings and
/// nothing more; otherwise the general spacing of the settings applies,
/// raised by either family spacing.
struct CoordRule
{
    std::optional<QString> family;
    std::optional<qint64> familySpacingKHz;
    QString note; ///< in the interface language of the moment it was made

    /// No family; its note is made in the language current at the first call.
    [[nodiscard]] static const CoordRule& general();

    friend bool operator==(const CoordRule&, const CoordRule&) = default;
};

[[nodiscard]] size_t qHash(const CoordRule& rule, size_t seed = 0) noexcept;

/// One channel offered to coordination by a device family or by external
/// equipment. Frequencies are whole kHz. Ids are a family prefix and the
/// family's own channel key: "psm1000/", "d6000/", "ewdx/", "axient/",
/// "ulxd/", and "ext/<group>/<index>" for external equipment.
struct CoordChannel
{
    QString id;
    /// Means nothing when externalGroup is set (external equipment carries d6000).
    OtherSystemKind system;
    CoordTechnology technology = CoordTechnology::digital;
    QString name;
    std::optional<qint64> currentKHz;
    qint64 tuningMinKHz = 0;
    qint64 tuningMaxKHz = 0;
    qint64 stepKHz = 25;
    /// False: every plan keeps the channel at its current frequency.
    bool writable = true;
    CoordRule rule;
    std::optional<QString> externalGroup;

    /// The family's title in the current language; "External" / "Väline"
    /// for external equipment whatever `system` holds.
    [[nodiscard]] QString systemTitle() const;

    friend bool operator==(const CoordChannel& a, const CoordChannel& b)
    {
        return a.id == b.id && a.system == b.system && a.technology == b.technology && a.name == b.name &&
               a.currentKHz == b.currentKHz && a.tuningMinKHz == b.tuningMinKHz &&
               a.tuningMaxKHz == b.tuningMaxKHz && a.stepKHz == b.stepKHz && a.writable == b.writable &&
               a.rule == b.rule && a.externalGroup == b.externalGroup;
    }
};
CVAIR_QT_GENERIC_LIST_INSTANCES(CVAIR_BASE_EXTERN, CoordChannel);

[[nodiscard]] size_t qHash(const CoordChannel& channel, size_t seed = 0) noexcept;

/// One spectrum point. Its JSON form is {"kHz": integer, "dBm": number}.
struct ScanPoint
{
    qint64 kHz = 0;
    double dBm = 0.0;

    /// -0.0 and 0.0 compare equal, as doubles do.
    friend bool operator==(const ScanPoint&, const ScanPoint&) = default;

    [[nodiscard]] JSONValue toJson() const;
    /// Both keys required: "kHz" a whole number, "dBm" a number.
    [[nodiscard]] static std::optional<ScanPoint> fromJson(const JSONValue& value);
    /// A JSON array of points; nothing when any element does not decode.
    [[nodiscard]] static std::optional<QList<ScanPoint>> listFromJson(const JSONValue& value);
    [[nodiscard]] static JSONValue listToJson(const QList<ScanPoint>& points);
};
CVAIR_QT_MOVABLE_LIST_INSTANCES(CVAIR_BASE_EXTERN, ScanPoint);

[[nodiscard]] size_t qHash(const ScanPoint& point, size_t seed = 0) noexcept;
