/*
 * Turns raw meter readings into dB by a calibration, and keeps that calibration as JSON in the
 * user defaults. load() runs through decode(), fromJSON() and isValid(), so only a complete
 * calibration within the limits comes out, while save() leaves that check to its caller. db()
 * guards its own division and logarithm and therefore also copes with values isValid() would
 * refuse.
 */
#include "links/shure/psm1000/PSMMeterCalibration.h"

#include "foundation/data/JSONValue.h"
#include "platform/UserDefaults.h"

#include <algorithm>
#include <cmath>

double PSMMeterCalibration::db(double raw) const
{
    double result = kFloorDb;
    // Amplitude scale: with 1000 read at -20 dB, a raw 10000 gives -20 + 20 = 0 dB and a raw 100
    // gives -40 dB. Readings at or below silence stay at the floor.
    if (linear.value_or(false)) {
        if (raw > 0 && raw > rawAtSilence && rawAtRef > 0)
            result = refDb + 20 * std::log10(raw / rawAtRef);
    } else if (std::abs(rawAtRef - rawAtSilence) > 0.0001) {
        // The line runs through -60 dB at silence and refDb at the reference. With silence 10,
        // reference 110 and refDb -20, a raw 60 gives 40 * 50 / 100 - 60 = -40 dB. On a falling
        // scale both differences change sign, so the quotient still holds.
        result = (refDb + 60) * (raw - rawAtSilence) / (rawAtRef - rawAtSilence) - 60;
    }
    // Has to come before std::max(), which would return a NaN first argument unchanged.
    if (std::isnan(result))
        return kFloorDb;
    return std::max(result, kFloorDb);
}

bool PSMMeterCalibration::isValid() const
{
    // The negated form also refuses a NaN, since every comparison with it is false. At -60 the
    // two-point line would be flat.
    if (!(refDb > -60 && refDb <= 20))
        return false;
    if (linear.value_or(false))
        return rawAtRef > 0 && rawAtRef - rawAtSilence >= 1;
    return std::abs(rawAtRef - rawAtSilence) >= 1;
}

JSONValue PSMMeterCalibration::toJSON() const
{
    JSONValue::Object o{{QStringLiteral("rawAtSilence"), JSONValue(rawAtSilence)},
                        {QStringLiteral("rawAtRef"), JSONValue(rawAtRef)},
                        {QStringLiteral("refDb"), JSONValue(refDb)},
                        {QStringLiteral("invert"), JSONValue(invert)}};
    if (linear)
        o.insert(QStringLiteral("linear"), JSONValue(*linear));
    return JSONValue(o);
}

std::optional<PSMMeterCalibration> PSMMeterCalibration::fromJSON(const JSONValue& json)
{
    const auto number = [&json](const char* key) -> std::optional<double> {
        const auto v = json[key];
        if (!v || !v->isNumber())
            return std::nullopt;
        return v->doubleValue();
    };
    const auto silence = number("rawAtSilence");
    const auto ref = number("rawAtRef");
    const auto refDb = number("refDb");
    const auto invert = json["invert"];
    if (!silence || !ref || !refDb || !invert || !invert->isBool())
        return std::nullopt;
    PSMMeterCalibration c{*silence, *ref, *refDb, *invert->boolValue(), std::nullopt};
    // A null "linear" counts as absent, but one of another kind refuses the whole calibration.
    if (const auto linear = json["linear"]; linear && !linear->isNull()) {
        if (!linear->isBool())
            return std::nullopt;
        c.linear = linear->boolValue();
    }
    return c;
}

std::optional<PSMMeterCalibration> PSMMeterCalibration::decode(const QByteArray& data)
{
    const auto json = JSONValue::parse(data);
    if (!json)
        return std::nullopt;
    auto calibration = fromJSON(*json);
    if (!calibration || !calibration->isValid())
        return std::nullopt;
    return calibration;
}

std::optional<PSMMeterCalibration> PSMMeterCalibration::load()
{
    const auto data = UserDefaults::standard().data(QString::fromLatin1(kDefaultsKey));
    return data ? decode(*data) : std::nullopt;
}

void PSMMeterCalibration::save(const std::optional<PSMMeterCalibration>& calibration)
{
    auto& defaults = UserDefaults::standard();
    const QString key = QString::fromLatin1(kDefaultsKey);
    // A calibration that cannot be encoded also ends in remove(), so the former one does not
    // return at the next load().
    const auto bytes = calibration ? calibration->toJSON().encodedBytes() : std::nullopt;
    if (bytes)
        defaults.set(key, *bytes);
    else
        defaults.remove(key);
}
