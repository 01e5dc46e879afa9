#pragma once

#include <array>
#include <cstddef>
#include <optional>

/// What a widget or layout measured for its last few widths: the layouts
/// around ask for the same few widths many times while they settle, and
/// each answer lays the content out afresh. The owner clears it when what
/// the measures depend on changes. GUI thread.
template<class Width, class Value> class KeptForWidths
{
public:
    /// The value kept for `width`, if one is.
    [[nodiscard]] std::optional<Value> find(Width width) const
    {
        for (const Measure& m : m_kept) {
            if (m.width == width && width >= 0)
                return m.value;
        }
        return std::nullopt;
    }
    /// Keeps `value` for `width`, in place of the oldest when full.
    void keep(Width width, Value value)
    {
        m_kept[m_next] = {width, value};
        m_next = (m_next + 1) % m_kept.size();
    }
    void clear()
    {
        m_kept.fill({});
        m_next = 0;
    }

private:
    struct Measure
    {
        Width width = -1;
        Value value{};
    };

    std::array<Measure, 4> m_kept{};
    std::size_t m_next = 0;
};

/// Heights for widths, in pixels.
using HeightsForWidths = KeptForWidths<int, int>;
