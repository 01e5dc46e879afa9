#pragma once

#include <array>
#include <optional>

/// The heights a widget or layout measured for its last few widths: the
/// layouts around ask for the same few widths many times while they settle,
/// and each answer lays the content out afresh. The owner clears it when
/// what the heights depend on changes. GUI thread.
class HeightsForWidths
{
public:
    /// The height kept for `width`, if one is.
    [[nodiscard]] std::optional<int> height(int width) const
    {
        for (const Measure& m : m_heights) {
            if (m.width == width && width >= 0)
                return m.height;
        }
        return std::nullopt;
    }
    /// Keeps `height` for `width`, in place of the oldest when full.
    void keep(int width, int height)
    {
        m_heights[m_next] = {width, height};
        m_next = (m_next + 1) % m_heights.size();
    }
    void clear()
    {
        m_heights.fill({});
        m_next = 0;
    }

private:
    struct Measure
    {
        int width = -1;
        int height = 0;
    };

    std::array<Measure, 4> m_heights{};
    std::size_t m_next = 0;
};
