#pragma once

#include "records/zadezavu/MobileDevice.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

/// A key the user can sort a station's device list by. Identified by its raw
/// text; the labels are built in the current language on every call.
class DeviceSort
{
public:
    enum Value : quint8 { name, type, rf, output };

    constexpr DeviceSort(Value v)
        : m_value(v)
    {
    }
    constexpr operator Value() const { return m_value; }

    /// "name", "type", "rf", "output".
    [[nodiscard]] QString rawValue() const;
    /// Nothing for any other text.
    [[nodiscard]] static std::optional<DeviceSort> fromRaw(QStringView raw);
    /// In the order the user is offered them.
    [[nodiscard]] static QList<DeviceSort> allCases() { return {name, type, rf, output}; }
    /// "Nimi" / "Name", "Tüüp (SEK/SKM)" / "Type (SEK/SKM)", …
    [[nodiscard]] QString label() const;

private:
    Value m_value;
};

/// The reorder operations of a station's device list as pure functions over
/// lists of device ids. `order` is always the ids of the store's device list
/// in their present order; ids of a selection that are not in it are
/// ignored. The store hands the results to setDeviceOrder().
namespace DeviceOrder {

/// Drags one device onto another: downwards it lands right after the
/// target, upwards right before it. Nothing when the two are the same or
/// either is missing.
[[nodiscard]] std::optional<QList<qint64>> moveOnto(const QList<qint64>& order, qint64 dragged,
                                                    qint64 target);

/// Puts the selected devices, as one block in their present order, right
/// before (or after) the anchor. Nothing when the anchor is selected, when
/// no selected id is in the order, or when the order would not change.
[[nodiscard]] std::optional<QList<qint64>> place(const QList<qint64>& order, const QList<qint64>& selection,
                                                 qint64 anchor, bool after);

/// Moves the selection one place up (step below zero) or down (zero or
/// more); only the sign counts. Selected devices never pass each other and a
/// block at the edge stays.
[[nodiscard]] QList<qint64> step(const QList<qint64>& order, const QList<qint64>& selection, int step);

/// The device a dropped text names (a drag from elsewhere, where no ids
/// travel with it): a whole decimal number, with an optional "+" or "-",
/// once spaces and tabs around it are gone; nothing for anything else or
/// beyond the 64-bit range.
[[nodiscard]] std::optional<qint64> droppedId(QStringView text);

/// The selection, in its present order, at the top or the bottom.
[[nodiscard]] QList<qint64> toEdge(const QList<qint64>& order, const QList<qint64>& selection, bool top);

/// Compares two names the way people read them: case-insensitively, runs of
/// digits by their value ("Mic 2" < "Mic 10"); NaturalOrder::compare, which
/// the layers below the stores share. Negative, zero or positive.
[[nodiscard]] int naturalCompare(QStringView a, QStringView b);

/// A device's output number for sorting: the first output that plays its
/// MIC link, else 1000 plus the lowest input that feeds its IEM link, else
/// 9999.
using OutputKey = std::function<qint64(const MobileDevice&)>;

/// The ids of devices stably sorted by key (devices that compare equal keep
/// their order). A device without an RF channel counts as channel 99.
[[nodiscard]] QList<qint64> sorted(QList<MobileDevice> devices, DeviceSort key, const OutputKey& outputKey);

} // namespace DeviceOrder
