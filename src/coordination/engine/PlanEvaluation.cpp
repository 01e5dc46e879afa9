// The checks of a plan, its labelled products and replacement suggestions.

#include "coordination/engine/EngineContext.h"
#include "coordination/engine/FrequencyCoordinator.h"
#include "foundation/settings/AppLanguage.h"

#include <algorithm>

namespace FrequencyCoordinator {

using namespace detail;

namespace {

const QString kDot = QStringLiteral("\u00B7");
const QString kMinus = QStringLiteral(" \u2212 ");

/// kHz as MHz with three decimals; a decimal comma in Estonian.
QString distanceText(qint64 kHz)
{
    QString text = QString::asprintf("%.3f", double(kHz) / 1000.0);
    if (AppLanguage::current() == AppLanguage::et)
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

QString displayName(const CoordChannel& c)
{
    return c.name.isEmpty() ? c.id : c.name;
}

bool isAvoidedTV(qint64 f, const QList<qint64>& avoid, qint64* channel)
{
    const std::optional<qint64> tv = FrequencyCoordinator::tvChannel(f);
    if (!tv)
        return false;
    *channel = *tv;
    return avoid.contains(*channel);
}

} // namespace

namespace {

/// One product by the carriers that make it: the formula is written only
/// once the products are in their final order.
struct ProductTerm
{
    enum Kind : quint8 { twoA_B, threeA_twoB, A_B_C, twoA_B_twoC };
    qint64 kHz;
    qint32 a;
    qint32 b;
    qint32 c;
    Kind kind;
};

/// Every product above 0, in the order labeledProducts() gives them.
std::vector<ProductTerm> productTerms(const QList<NamedCarrier>& carriers, bool imd5)
{
    std::vector<ProductTerm> out;
    const qsizetype n = carriers.size();
    if (n < 2)
        return out;
    out.reserve(std::size_t(n * (n - 1) * (imd5 ? 2 + 3 * (n - 2) / 2 : 1 + (n - 2) / 2 + 1)));
    auto put = [&out](qint64 kHz, qsizetype a, qsizetype b, qsizetype c, ProductTerm::Kind kind) {
        if (kHz > 0)
            out.push_back({kHz, qint32(a), qint32(b), qint32(c), kind});
    };
    for (qsizetype i = 0; i < n; ++i) {
        const qint64 A = carriers[i].kHz;
        for (qsizetype j = 0; j < n; ++j) {
            if (j == i)
                continue;
            const qint64 B = carriers[j].kHz;
            put(2 * A - B, i, j, 0, ProductTerm::twoA_B);
            if (imd5)
                put(3 * A - 2 * B, i, j, 0, ProductTerm::threeA_twoB);
            for (qsizetype k = 0; k < n; ++k) {
                if (k == i || k == j)
                    continue;
                const qint64 C = carriers[k].kHz;
                if (i < j)
                    put(A + B - C, i, j, k, ProductTerm::A_B_C);
                if (imd5)
                    put(2 * A + B - 2 * C, i, j, k, ProductTerm::twoA_B_twoC);
            }
        }
    }
    return out;
}

QList<IMDProduct> labeled(const std::vector<ProductTerm>& terms, const QList<NamedCarrier>& carriers)
{
    QList<IMDProduct> out;
    out.reserve(qsizetype(terms.size()));
    const QString two = QStringLiteral("2");
    const QString three = QStringLiteral("3");
    const QString plus = QStringLiteral(" + ");
    for (const ProductTerm& t : terms) {
        const QString& A = carriers[t.a].name;
        const QString& B = carriers[t.b].name;
        switch (t.kind) {
        case ProductTerm::twoA_B: out.append({t.kHz, 3, two + kDot + A + kMinus + B}); break;
        case ProductTerm::threeA_twoB:
            out.append({t.kHz, 5, three + kDot + A + kMinus + two + kDot + B});
            break;
        case ProductTerm::A_B_C: out.append({t.kHz, 3, A + plus + B + kMinus + carriers[t.c].name}); break;
        case ProductTerm::twoA_B_twoC:
            out.append({t.kHz, 5, two + kDot + A + plus + B + kMinus + two + kDot + carriers[t.c].name});
            break;
        }
    }
    return out;
}

} // namespace

QList<IMDProduct> labeledProducts(const QList<NamedCarrier>& carriers, bool imd5)
{
    return labeled(productTerms(carriers, imd5), carriers);
}

Evaluation evaluate(const CoordPlan& plan, const CoordInput& input)
{
    const Context ctx(input);
    const QList<CoordChannel>& channels = input.channels;

    QList<NamedCarrier> named;
    for (const CoordChannel& c : channels) {
        const auto it = plan.constFind(c.id);
        if (it != plan.cend() && c.technology.isAnalog())
            named.append({displayName(c), *it});
    }
    Evaluation out;
    // Sorted before the formulas are written, so no text is moved.
    std::vector<ProductTerm> terms = productTerms(named, input.settings.imd5);
    std::stable_sort(terms.begin(), terms.end(),
                     [](const ProductTerm& a, const ProductTerm& b) { return a.kHz < b.kHz; });
    out.products = labeled(terms, named);
    std::vector<qint64> productKHz;
    productKHz.reserve(out.products.size());
    for (const IMDProduct& p : out.products)
        productKHz.push_back(p.kHz);

    const bool english = AppLanguage::current() == AppLanguage::en;
    const QString noFrequency = L("Sobivat sagedust ei leitud", "No suitable frequency found");
    for (const CoordChannel& c : channels) {
        const auto mine = plan.constFind(c.id);
        if (mine == plan.cend()) {
            out.checks.insert(c.id, CoordRowCheck{std::nullopt, std::nullopt, {noFrequency}});
            continue;
        }
        const qint64 f = *mine;
        QStringList warnings;
        qint64 margin = 5000;
        if (f < c.tuningMinKHz || f > c.tuningMaxKHz) {
            warnings << L("Väljaspool seadme häälestusala", "Outside the device tuning range");
            margin = -1;
        }
        if (!input.allowed.isEmpty() && std::none_of(input.allowed.cbegin(), input.allowed.cend(),
                                                     [f](const KHzRange& r) { return r.contains(f); })) {
            warnings << L("Väljaspool litsentsi lubatud ala", "Outside the allowed licence zone");
            margin = std::min<qint64>(margin, -1);
        }
        qint64 tv = 0;
        if (isAvoidedTV(f, input.settings.avoidTV, &tv)) {
            warnings << (english ? QStringLiteral("TV channel %1 is on the avoid list").arg(tv)
                                 : QStringLiteral("TV-kanal %1 on vältimise nimekirjas").arg(tv));
            margin = std::min<qint64>(margin, -1);
        }
        for (const CoordChannel& d : channels) {
            if (d.id == c.id)
                continue;
            const auto theirs = plan.constFind(d.id);
            if (theirs == plan.cend())
                continue;
            const qint64 D = std::abs(f - *theirs);
            const qint64 R = ctx.required(c.technology, c.rule, d.technology, d.rule);
            margin = std::min(margin, D - R);
            if (D < R) {
                const QString who = d.systemTitle() + QLatin1Char(' ') + displayName(d);
                warnings << (english ? QStringLiteral("Too close: %1 (%2 MHz, %3 needed)")
                                           .arg(who, distanceText(D), distanceText(R))
                                     : QStringLiteral("Liiga lähedal: %1 (%2 MHz, vaja %3)")
                                           .arg(who, distanceText(D), distanceText(R)));
            }
        }
        const qint64 I = ctx.imdSpacing(c.technology);
        if (const auto p = nearest(productKHz.data(), qsizetype(productKHz.size()), f)) {
            margin = std::min(margin, std::abs(productKHz[*p] - f) - I);
            if (std::abs(productKHz[*p] - f) < I) {
                auto it = std::upper_bound(productKHz.begin(), productKHz.end(), f - I);
                for (int shown = 0; it != productKHz.end() && *it < f + I && shown < 3; ++it, ++shown) {
                    const IMDProduct& product = out.products[it - productKHz.begin()];
                    warnings << QStringLiteral("IMD%1 %2 · %3 MHz")
                                    .arg(QString::number(product.order), product.formula,
                                         distanceText(std::abs(product.kHz - f)));
                }
            }
        }
        if (const auto h = nearestPoint(input.hot, f)) {
            const qint64 D = std::abs(h->kHz - f);
            margin = std::min(margin, D - kHotPointSpacingKHz);
            if (D < kHotPointSpacingKHz) {
                const QString level = QString::asprintf("%.0f", h->dBm);
                warnings << (english ? QStringLiteral("Scan shows a signal of %1 dBm").arg(level)
                                     : QStringLiteral("Skaneeringus signaal %1 dBm").arg(level));
            }
        }
        for (const CoordExclusion& e : input.exclusions) {
            if (e.lowKHz <= f && f <= e.highKHz) {
                // Only a Zadezavu RF channel is named as one; every other
                // range speaks for itself through its label.
                warnings << (e.kind == CoordExclusionKind::zadezavuRF
                                 ? L("Zadezavu RF-kanali alas: ", "Inside a Zadezavu RF Channel: ") + e.label
                                 : e.label);
                margin = std::min(margin, -std::max(f - e.lowKHz, e.highKHz - f) - 1);
            } else {
                margin = std::min(margin, f < e.lowKHz ? e.lowKHz - f : f - e.highKHz);
            }
        }
        out.checks.insert(c.id, CoordRowCheck{f, margin, warnings});
    }
    return out;
}

State state(const CoordPlan& plan, const CoordInput& input, const std::optional<QString>& except,
            const QList<ExtraCarrier>& extra)
{
    State st;
    for (const CoordChannel& c : input.channels) {
        if (except && c.id == *except)
            continue;
        const auto it = plan.constFind(c.id);
        if (it != plan.cend())
            st.place(*it, c.technology, c.rule, input.settings.imd5);
    }
    for (const ExtraCarrier& x : extra)
        st.place(x.kHz, x.channel.technology, x.channel.rule, input.settings.imd5);
    return st;
}

namespace {

qint64 roomIn(const Context& ctx, qint64 f, const CoordChannel& c, const State& st)
{
    const qint64 m = ctx.candidateMargin(f, c.technology, c.rule, st, kMin);
    if (c.technology.isAnalog() && m >= 0)
        return std::min(m, ctx.slack(f, st, 0));
    return m;
}

} // namespace

qint64 room(qint64 kHz, const CoordChannel& channel, const State& st, const CoordInput& input)
{
    return roomIn(Context(input), kHz, channel, st);
}

QList<CoordSuggestion> suggestions(const CoordChannel& channel, const CoordPlan& plan,
                                   const CoordInput& input, int limit)
{
    QList<CoordSuggestion> taken;
    if (limit <= 0)
        return taken;
    const Context ctx(input);
    const State st = state(plan, input, channel.id, {});
    QList<CoordSuggestion> kept;
    for (const qint64 f : candidates(channel, input)) {
        const qint64 r = roomIn(ctx, f, channel, st);
        if (r >= 0)
            kept.append({f, std::min<qint64>(r, 1000)});
    }
    const qint64 target = channel.currentKHz.value_or((channel.tuningMinKHz + channel.tuningMaxKHz) / 2);
    std::stable_sort(kept.begin(), kept.end(), [target](const CoordSuggestion& a, const CoordSuggestion& b) {
        if (a.roomKHz != b.roomKHz)
            return a.roomKHz > b.roomKHz;
        return std::abs(a.kHz - target) < std::abs(b.kHz - target);
    });
    for (const CoordSuggestion& s : kept) {
        if (std::abs(s.kHz - target) <= 999)
            continue;
        if (std::any_of(taken.cbegin(), taken.cend(),
                        [&s](const CoordSuggestion& t) { return std::abs(t.kHz - s.kHz) <= 999; }))
            continue;
        taken.append(s);
        if (taken.size() >= limit)
            break;
    }
    return taken;
}

} // namespace FrequencyCoordinator
