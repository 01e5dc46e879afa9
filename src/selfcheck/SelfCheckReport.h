#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

/// How every self-check writes its report lines: the texts of its values
/// (C locale whatever the interface language), the status words of a step
/// the check judges itself, and the lines it collects until it writes them
/// with one more line feed and quits.
namespace SelfCheckReport {

inline const QString ok = QStringLiteral("OK  ");
inline const QString fail = QStringLiteral("FAIL");
/// A step whose precondition is missing.
inline const QString skip = QStringLiteral("SKIP");

/// ok or fail.
[[nodiscard]] QString status(bool passed);
/// The text, "-" when absent.
[[nodiscard]] QString text(const std::optional<QString>& value);
[[nodiscard]] QString flag(bool on);
/// ["a", "b"]: each text in double quotes, "[]" when empty.
[[nodiscard]] QString list(const QStringList& texts);
/// The shortest text that reads back as the same value, always with a
/// fractional part ("0.0", "-62.5", "1e+20" stays as it is).
[[nodiscard]] QString number(double value);
/// [1.0, -62.5]: "[]" when empty.
[[nodiscard]] QString numbers(const QList<double>& values);

} // namespace SelfCheckReport

/// The lines of one report, in order.
class SelfCheckLines
{
public:
    void append(const QString& line) { m_lines.append(line); }
    [[nodiscard]] const QStringList& lines() const { return m_lines; }
    /// The lines joined by line feeds, with one more at the end.
    [[nodiscard]] QString text() const;
    /// Writes text() to `path` in one step (a failed write is left silent)
    /// and calls `quit` (the application's end when empty).
    void finish(const QString& path, const std::function<void()>& quit) const;

private:
    QStringList m_lines;
};

/// User-defaults entries a check may change, as they were when it began;
/// restore() gives each its former value back and removes those that were
/// absent. GUI thread.
class SelfCheckKeptKeys
{
public:
    explicit SelfCheckKeptKeys(QStringList keys);
    void restore() const;

private:
    QStringList m_keys;
    QVariantMap m_kept;
};
