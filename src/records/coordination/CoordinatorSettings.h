#pragma once

#include "records/coordination/CoordChannel.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

/// The user's coordination settings, stored as a JSON object (data value)
/// under "set.coordination". Distances are in MHz as the user enters them;
/// the engine turns them into whole kHz through mhzToKHz().
struct CoordinatorSettings
{
    double thresholdDBm = -85.0; ///< a scan point strictly above this is occupied
    double zadezavuGuardMHz = 0.5;
    double analogSpacingMHz = 0.4;
    double analogIMDSpacingMHz = 0.1;
    bool imd5 = true;
    double digitalSpacingMHz = 0.4;
    double digitalIMDSpacingMHz = 0.1;
    QList<qint64> avoidTV; ///< TV channels of the 8 MHz raster from channel 21 at 470 MHz
    bool d6000LinkDensity = false;
    bool useLicenseZones = true;
    double timeBudget = 1.0; ///< seconds a run may spend on further attempts

    static constexpr auto kKey = "set.coordination";
    /// Where a stored value that does not decode is set aside before a save
    /// replaces it.
    static constexpr auto kUnreadableKey = "set.coordination.unreadable";

    /// The stored settings; the defaults when nothing is stored or the stored
    /// value does not decode (one key of a wrong type spoils the whole value).
    [[nodiscard]] static CoordinatorSettings load();
    /// Stores the settings; nothing is stored when they cannot be encoded.
    void save() const;

    /// Every key optional (absent or null keeps the default), each present
    /// key of its own type; keys not named here are ignored.
    [[nodiscard]] static std::optional<CoordinatorSettings> fromJson(const JSONValue& value);
    [[nodiscard]] static std::optional<CoordinatorSettings> decode(const QByteArray& bytes);
    /// All eleven keys.
    [[nodiscard]] JSONValue toJson() const;

    /// The least distance between a carrier of the technology and an
    /// intermodulation product; wideband counts as digital.
    [[nodiscard]] qint64 imdSpacingKHz(CoordTechnology technology) const;

    friend bool operator==(const CoordinatorSettings&, const CoordinatorSettings&) = default;
};

/// MHz to whole kHz, halves away from zero. Values outside ±1e12 kHz (and
/// NaN, as 0) are held at the bound so no conversion overflows.
[[nodiscard]] qint64 mhzToKHz(double mhz);

/// What kind of range an exclusion is; decides how a frequency inside it is
/// explained.
enum class CoordExclusionKind : quint8 { manual, country, external, zadezavuRF };

/// A closed frequency range no carrier may use.
struct CoordExclusion
{
    qint64 lowKHz = 0;
    qint64 highKHz = 0;
    QString label;
    CoordExclusionKind kind = CoordExclusionKind::manual;

    friend bool operator==(const CoordExclusion&, const CoordExclusion&) = default;
};

[[nodiscard]] size_t qHash(const CoordExclusion& e, size_t seed = 0) noexcept;

/// One intermodulation product of analogue carriers.
struct IMDProduct
{
    qint64 kHz = 0; ///< always above 0
    int order = 3;  ///< 3 or 5
    QString formula;

    friend bool operator==(const IMDProduct&, const IMDProduct&) = default;
};

[[nodiscard]] size_t qHash(const IMDProduct& p, size_t seed = 0) noexcept;

/// The intermodulation products of a plan, ascending by kHz. A plan of a
/// hundred in-ear transmitters has millions of them, each with its formula,
/// and most readers of a plan's checks never look at them: the list is
/// written out by the function it was made with when it is first read, and
/// copies share it. Thread-safe; the writer may run on any thread.
///
///     IMDProductList products(count, [carriers] { return writeOut(carriers); });
///     products.size();               // known at once
///     for (const IMDProduct& p : products) … // writes the list out, once
class IMDProductList
{
public:
    using Writer = std::function<QList<IMDProduct>()>;

    IMDProductList() = default;
    /// A list written out already.
    explicit IMDProductList(QList<IMDProduct> products);
    /// `count` products, which `write` gives when the list is first read.
    IMDProductList(qsizetype count, Writer write);

    [[nodiscard]] qsizetype size() const { return m_count; }
    [[nodiscard]] bool isEmpty() const { return m_count == 0; }
    /// The products; the first read writes them out.
    [[nodiscard]] const QList<IMDProduct>& list() const;
    operator const QList<IMDProduct>&() const { return list(); }
    [[nodiscard]] QList<IMDProduct>::const_iterator begin() const { return list().cbegin(); }
    [[nodiscard]] QList<IMDProduct>::const_iterator end() const { return list().cend(); }
    [[nodiscard]] QList<IMDProduct>::const_iterator cbegin() const { return begin(); }
    [[nodiscard]] QList<IMDProduct>::const_iterator cend() const { return end(); }
    /// Whether a read would find the list written out.
    [[nodiscard]] bool isWritten() const;

    /// Equal products, read out where the two do not share them.
    friend bool operator==(const IMDProductList& a, const IMDProductList& b);

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
    qsizetype m_count = 0;
};

/// A closed kHz range, both ends included.
struct KHzRange
{
    qint64 lowKHz = 0;
    qint64 highKHz = 0;

    [[nodiscard]] bool contains(qint64 kHz) const { return lowKHz <= kHz && kHz <= highKHz; }
    friend bool operator==(const KHzRange&, const KHzRange&) = default;
};

/// Channel id to frequency in kHz.
using CoordPlan = QHash<QString, qint64>;

/// Everything one run or one evaluation needs; channels keep the callers' order.
struct CoordInput
{
    QList<CoordChannel> channels;
    CoordPlan fixed;
    QList<CoordExclusion> exclusions;
    QList<KHzRange> allowed; ///< empty: no restriction
    QList<ScanPoint> hot;    ///< occupied points, ascending by kHz
    CoordinatorSettings settings;

    friend bool operator==(const CoordInput&, const CoordInput&) = default;
};

/// The verdict on one channel of a plan.
struct CoordRowCheck
{
    std::optional<qint64> kHz;
    std::optional<qint64> marginKHz; ///< negative: a conflict
    QStringList warnings;

    friend bool operator==(const CoordRowCheck&, const CoordRowCheck&) = default;
};

[[nodiscard]] size_t qHash(const CoordRowCheck& c, size_t seed = 0) noexcept;

/// The result of one run.
struct CoordOutcome
{
    CoordPlan assignment;
    QHash<QString, CoordRowCheck> checks;
    IMDProductList products;
    double elapsed = 0.0; ///< seconds
    int attempts = 0;
};
