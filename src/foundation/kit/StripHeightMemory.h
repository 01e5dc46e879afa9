#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <optional>

/// The tallest strip height measured so far per height group (a page's
/// family word and size, "axient.compact"), so every strip of a group
/// keeps one height and never shrinks while values change. Kept in memory
/// for the life of the process. GUI thread only.
class StripHeightMemory : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    /// The process-wide memory (tests reset it through SharedInstance).
    static StripHeightMemory& shared();

    /// The stored height in points, or nothing before the first report.
    [[nodiscard]] std::optional<double> height(const QString& key) const;
    /// Offers a measured height (points): stored, rounded up to a whole
    /// point, only when it exceeds the stored one by more than half a point.
    void report(double height, const QString& key);

Q_SIGNALS:
    void changed(const QString& key);

private:
    QHash<QString, double> m_heights;
};
