#pragma once

#include <QString>
#include <QStringList>
#include <optional>

/// The names of a batch of planned devices: one typed name, a quantity and
/// the names the target station already holds become numbered names ("vox"
/// × 3 → vox 1, vox 2, vox 3) that continue after the station's own and fit
/// a device name's 16 characters. The form's preview and its Add run the
/// same call, so the preview shows exactly what is created.
///
/// Lengths count user-perceived characters; blanks are space and tab only
/// (a line break is no blank here); names are compared lower-cased. Pure
/// functions, any thread.
namespace OfflineDeviceNaming {

/// Above this the numbering stops (the first candidate is always tried).
inline constexpr qint64 kNumberLimit = 10000;

struct Split
{
    QString base;
    std::optional<qint64> number;
    friend bool operator==(const Split&, const Split&) = default;
};

/// Separates a trailing run of ASCII digits from the blank-trimmed text:
/// "vox12" and "vox 12" → vox, 12; "vox-12" → vox-, 12; "vox 007" → vox, 7.
/// Digits only, no trailing digit, or a run beyond 64 bits: the trimmed text
/// and no number.
[[nodiscard]] Split split(const QString& text);

/// "<base> <number>", the base cut from its end (and trimmed) so that the
/// whole stays within 16 characters; the bare number when no base is left.
[[nodiscard]] QString compose(const QString& base, qint64 number);

/// The names to create, in creation order; fewer than count when the
/// numbering reaches kNumberLimit. The typed name is sanitised as a device
/// name first; fallbackBase (the device type) stands in for an empty base.
/// A single plain name that is free stays unnumbered; numbers continue
/// after the highest one this rule itself would have made for the stem, a
/// device called just the stem counting as 1; a typed number is kept when
/// it is not below that, never reused when it is.
[[nodiscard]] QStringList names(const QString& typed, int count, const QStringList& existing,
                                const QString& fallbackBase);

} // namespace OfflineDeviceNaming
