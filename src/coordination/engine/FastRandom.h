#pragma once

// The 64-bit Mersenne Twister of the standard library, number for number,
// with its draws inlined where a pass makes them: a pass draws a jitter for
// every candidate it examines, half a million an attempt, and the library's
// generator and distribution are calls. Internal to the engine.

#include <QtGlobal>

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>

namespace FrequencyCoordinator::detail {

/// Gives what std::mt19937_64 seeded alike gives; usable wherever a
/// uniform random bit generator is (std::shuffle draws the same).
class FastRandom
{
public:
    using result_type = std::uint_fast64_t;

    explicit FastRandom(result_type seed)
    {
        m_x[0] = seed;
        for (std::size_t i = 1; i < kN; ++i)
            m_x[i] = 6364136223846793005ULL * (m_x[i - 1] ^ (m_x[i - 1] >> 62)) + i;
        m_at = kN;
    }

    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }

    [[gnu::always_inline]] result_type operator()()
    {
        if (m_at >= kN)
            twist();
        return m_out[m_at++];
    }

    /// What std::uniform_int_distribution<qint64>(0, range − 1) draws from
    /// the same generator (its nearly divisionless method); range ≥ 1.
    [[gnu::always_inline]] qint64 below(quint64 range)
    {
        unsigned __int128 product = static_cast<unsigned __int128>((*this)()) * range;
        auto low = quint64(product);
        if (low < range) {
            const quint64 threshold = (0 - range) % range;
            while (low < threshold) {
                product = static_cast<unsigned __int128>((*this)()) * range;
                low = quint64(product);
            }
        }
        return qint64(product >> 64);
    }

private:
    static constexpr std::size_t kN = 312;
    static constexpr std::size_t kM = 156;
    static constexpr result_type kUpper = ~result_type(0) << 31;
    static constexpr result_type kLower = ~kUpper;
    static constexpr result_type kMatrix = 0xb5026f5aa96619e9ULL;

    /// Two words at once: each new word reads only words not yet renewed
    /// or renewed before it, so neighbours are renewed together.
    using Pair = std::uint64_t __attribute__((vector_size(16)));

    template<class T> static T temper(T z)
    {
        z ^= (z >> 29) & 0x5555555555555555ULL;
        z ^= (z << 17) & 0x71d67fffeda60000ULL;
        z ^= (z << 37) & 0xfff7eee000000000ULL;
        return z ^ (z >> 43);
    }
    template<class T> static T mix(T a, T b, T c)
    {
        const T y = (a & kUpper) | (b & kLower);
        return c ^ (y >> 1) ^ (-(y & 1) & kMatrix);
    }
    [[nodiscard]] Pair pairAt(std::size_t k) const
    {
        Pair v;
        std::memcpy(&v, &m_x[k], sizeof v);
        return v;
    }
    void renewPair(std::size_t k, std::size_t from)
    {
        const Pair v = mix(pairAt(k), pairAt(k + 1), pairAt(from));
        std::memcpy(&m_x[k], &v, sizeof v);
    }
    [[gnu::noinline]] void twist()
    {
        static_assert((kN - kM) % 2 == 0);
        for (std::size_t k = 0; k < kN - kM; k += 2)
            renewPair(k, k + kM);
        std::size_t k = kN - kM;
        for (; k + 2 < kN; k += 2)
            renewPair(k, k + kM - kN);
        for (; k < kN - 1; ++k)
            m_x[k] = mix(m_x[k], m_x[k + 1], m_x[k + kM - kN]);
        m_x[kN - 1] = mix(m_x[kN - 1], m_x[0], m_x[kM - 1]);
        // The whole state tempered at once, so that a draw is a read.
        static_assert(kN % 2 == 0);
        for (std::size_t j = 0; j < kN; j += 2) {
            const Pair v = temper(pairAt(j));
            std::memcpy(&m_out[j], &v, sizeof v);
        }
        m_at = 0;
    }

    std::array<result_type, kN> m_x{};
    std::array<result_type, kN> m_out{}; ///< m_x tempered
    std::size_t m_at = kN;
};

} // namespace FrequencyCoordinator::detail
