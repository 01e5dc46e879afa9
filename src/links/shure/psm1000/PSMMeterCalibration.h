#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class JSONValue;

/// How the P10T's raw input meter values ("AUDIO_IN_LVL_L"/"_R", an
/// undocumented scale) become dB: either two readings (silence and a
/// reference level) on a straight line, or one reading on a scale that is
/// proportional to the amplitude. One calibration for the whole family, kept
/// in the standard user defaults under kDefaultsKey as JSON:
///
///     {"invert":false,"linear":true,"rawAtRef":1000,"rawAtSilence":10,"refDb":-20}
///
/// "linear" is written only when set; the other four keys are required.
struct PSMMeterCalibration
{
    static constexpr auto kDefaultsKey = "psm1000.meterCalibration";
    static constexpr double kFloorDb = -60;

    double rawAtSilence = 0;
    double rawAtRef = 0;
    double refDb = 0;
    /// The silence reading lies above the reference reading. Kept and
    /// compared; the conversion does not need it.
    bool invert = false;
    /// true: one-point amplitude scale; false or none: two-point line.
    std::optional<bool> linear;

    friend bool operator==(const PSMMeterCalibration&, const PSMMeterCalibration&) = default;

    /// The level in dB of a raw reading, never below -60 (nor NaN).
    [[nodiscard]] double db(double raw) const;
    /// A reference level above -60 and at most 20 dB, and readings at least
    /// 1 apart (a linear scale also needs a positive reference reading that
    /// lies at least 1 above silence).
    [[nodiscard]] bool isValid() const;

    [[nodiscard]] JSONValue toJSON() const;
    /// Nothing when a required key is missing or of the wrong kind; other
    /// keys are ignored.
    [[nodiscard]] static std::optional<PSMMeterCalibration> fromJSON(const JSONValue& json);

    /// The stored form read; none when undecodable or not valid.
    [[nodiscard]] static std::optional<PSMMeterCalibration> decode(const QByteArray& data);
    /// The stored calibration; none when absent, undecodable or not valid
    /// (an invalid one stays stored until the next save).
    [[nodiscard]] static std::optional<PSMMeterCalibration> load();
    /// Stores the calibration, or removes the key for none and for one that
    /// cannot be written (a NaN or infinite reading). No validity check.
    static void save(const std::optional<PSMMeterCalibration>& calibration);
};
