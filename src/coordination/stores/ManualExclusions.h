#pragma once

#include "records/coordination/CoordinatorSettings.h"

#include <QList>
#include <QObject>
#include <QUuid>

/// One frequency range excluded by hand, edges included. JSON: {"id": the
/// UUID's 36-character text, "lowKHz", "highKHz", "reason"}, all required.
struct ManualExclusion
{
    QUuid id;
    qint64 lowKHz = 0;
    qint64 highKHz = 0;
    QString reason; ///< empty when none was given

    [[nodiscard]] JSONValue toJson() const;
    [[nodiscard]] static std::optional<ManualExclusion> fromJson(const JSONValue& value);
    friend bool operator==(const ManualExclusion&, const ManualExclusion&) = default;
};

[[nodiscard]] size_t qHash(const ManualExclusion& e, size_t seed = 0) noexcept;

/// The ranges excluded on the spectrum chart ("coord.manualExclusions", a
/// data value holding the JSON array), ascending by low edge. A stored list
/// with one malformed item is ignored whole; it is set aside under
/// "coord.manualExclusions.unreadable" before the next save replaces it.
/// GUI thread only.
class ManualExclusions : public QObject
{
    Q_OBJECT
public:
    static constexpr auto kKey = "coord.manualExclusions";
    static constexpr auto kUnreadableKey = "coord.manualExclusions.unreadable";

    explicit ManualExclusions(QObject* parent = nullptr);
    static ManualExclusions& shared();

    [[nodiscard]] const QList<ManualExclusion>& items() const { return m_items; }
    /// The two ends of a drag in either order, in MHz; a new id, no reason.
    void add(double fromMHz, double toMHz);
    /// Writes nothing when no item has the id.
    void setReason(const QUuid& id, const QString& reason);
    /// Removes every item with the id and saves, also when none had it.
    void remove(const QUuid& id);
    /// Each item as an exclusion, labelled by its reason or, without one,
    /// "Manually excluded" in the current language.
    [[nodiscard]] QList<CoordExclusion> coordExclusions() const;

    [[nodiscard]] static std::optional<QList<ManualExclusion>> decode(const QByteArray& bytes);

Q_SIGNALS:
    void itemsChanged();

private:
    void save();

    QList<ManualExclusion> m_items;
};
