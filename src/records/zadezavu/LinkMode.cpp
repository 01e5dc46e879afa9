/*
 * Holds the table of link modes and derives lists, texts and colours from it. all() builds the
 * table anew at each call, and byId(), micModes() and iemModes() search or filter it in its order.
 * color(), range() and quality() go by the id alone and not by the table, so a mode added to the
 * table has to be considered in each of them too.
 */
#include "records/zadezavu/LinkMode.h"

#include "foundation/settings/AppLanguage.h"

#include <algorithm>

namespace {

// Ids of the two entries with 0 slots, kept apart from the ids 1 to 11 of the other modes. byId()
// finds them; micModes() and iemModes() leave them out.
constexpr qint64 kEmptyMono = 1001;
constexpr qint64 kEmptyStereo = 1002;

} // namespace

QList<LinkMode> LinkMode::all()
{
    const QString empty = L("Tühi", "Empty");
    // Names are not unique: ids 4 and 7 are both "LIVE", and the two empty entries share a name.
    // Tell modes apart by id.
    return {
        {11, QStringLiteral("RAW Low Latency"), 1, false, true, 16, 1.0},
        {10, QStringLiteral("RAW"), 1, false, true, 8, 1.6},
        {5, QStringLiteral("LIVE Low Latency"), 1, false, true, 16, 1.0},
        {4, QStringLiteral("LIVE"), 1, true, true, 8, 1.6},
        {3, QStringLiteral("LIVE Link Density"), 1, true, true, 4, 2.7},
        {1, QStringLiteral("MAX Range"), 1, true, true, 8, 9.9},
        {2, QStringLiteral("MAX Link Density"), 1, true, true, 1, 15.2},
        {9, QStringLiteral("LIVE Ultra Low Latency"), 2, true, false, 32, 0.7},
        {8, QStringLiteral("LIVE Low Latency"), 2, true, false, 16, 1.1},
        {7, QStringLiteral("LIVE"), 2, true, false, 8, 1.6},
        {6, QStringLiteral("LIVE Link Density"), 2, true, false, 4, 2.7},
        {kEmptyMono, empty, 1, true, true, 0, 0.0},
        {kEmptyStereo, empty, 2, true, false, 0, 0.0},
    };
}

std::optional<LinkMode> LinkMode::byId(std::optional<qint64> id)
{
    if (!id)
        return std::nullopt;
    for (const LinkMode& mode : all()) {
        if (mode.id == *id)
            return mode;
    }
    return std::nullopt;
}

QList<LinkMode> LinkMode::micModes()
{
    QList<LinkMode> modes;
    for (const LinkMode& mode : all()) {
        if (mode.mic && mode.slots > 0)
            modes.append(mode);
    }
    return modes;
}

QList<LinkMode> LinkMode::iemModes()
{
    QList<LinkMode> modes;
    for (const LinkMode& mode : all()) {
        // A mode may be in both lists: id 4 has both flags set. The slot test drops the empty
        // entries.
        if (mode.iem && mode.slots > 0)
            modes.append(mode);
    }
    return modes;
}

QString LinkMode::rangeName(Range range)
{
    switch (range) {
    case Range::reduced: return QStringLiteral("Reduced");
    case Range::standard: return QStringLiteral("Standard");
    case Range::extended: return QStringLiteral("Extended");
    case Range::maximum: return QStringLiteral("Maximum");
    }
    // Reached only by a value outside the enumerators. With no default in the switch, a compiler
    // can warn when a new enumerator has no case.
    return {};
}

QString LinkMode::displayName() const
{
    return name + (isStereo() ? QStringLiteral(" (stereo)") : QStringLiteral(" (mono)"));
}

QString LinkMode::label(const QList<LinkMode>& among) const
{
    // The whole list decides, not this mode: beside a stereo mode even a mono one gets its suffix,
    // since "LIVE" could mean either. Among mono modes the plain name is enough.
    const bool anyStereo =
        std::any_of(among.cbegin(), among.cend(), [](const LinkMode& m) { return m.isStereo(); });
    return anyStereo ? displayName() : name;
}

QString LinkMode::shortName() const
{
    // "Ultra Low Latency" first, or its "Low Latency" would be taken alone.
    QString s = name;
    s.replace(QStringLiteral("Ultra Low Latency"), QStringLiteral("ULL"));
    s.replace(QStringLiteral("Low Latency"), QStringLiteral("LL"));
    s.replace(QStringLiteral("Link Density"), QStringLiteral("LD"));
    // "LIVE Ultra Low Latency" in stereo ends as "LIVE ULL st"; a name with none of the phrases,
    // such as "MAX Range", stays whole.
    if (isStereo())
        s += QStringLiteral(" st");
    return s;
}

QColor LinkMode::color() const
{
    switch (id) {
    case 1: return QColor::fromRgbF(0.35f, 0.75f, 0.45f);
    case 2: return QColor::fromRgbF(0.6f, 0.88f, 0.6f);
    case 3: return QColor::fromRgbF(0.85f, 0.8f, 1.0f);
    case 4: return QColor::fromRgbF(0.75f, 0.65f, 0.95f);
    case 5: return QColor::fromRgbF(0.6f, 0.45f, 0.9f);
    case 6: return QColor::fromRgbF(0.75f, 0.87f, 1.0f);
    case 7: return QColor::fromRgbF(0.55f, 0.75f, 0.97f);
    case 8: return QColor::fromRgbF(0.35f, 0.6f, 0.95f);
    case 9: return QColor::fromRgbF(0.2f, 0.45f, 0.85f);
    case 10: return QColor::fromRgbF(1.0f, 0.72f, 0.4f);
    case 11: return QColor::fromRgbF(0.95f, 0.55f, 0.2f);
    // The empty entries and any unknown id get a translucent grey.
    default: {
        QColor grey(Qt::darkGray); // neutral: #808080
        grey.setAlphaF(0.4f);
        return grey;
    }
    }
}

LinkMode::Range LinkMode::range() const
{
    switch (id) {
    case 1: return Range::maximum;
    case 2:
    case 6:
    case 10:
    case 11: return Range::reduced;
    case 4:
    case 5:
    case 8:
    case 9: return Range::extended;
    // Ids 3 and 7 land here, but so do the empty entries and any unknown id, so this result does
    // not show that the id is known.
    default: return Range::standard;
    }
}

QString LinkMode::quality() const
{
    if (id == 1 || id == 2)
        return QStringLiteral("OPUS");
    if (id >= 3 && id <= 9)
        return QStringLiteral("VuDIV");
    if (id == 10 || id == 11)
        return QStringLiteral("PCM");
    // The empty entries and unknown ids have no quality text.
    return {};
}

size_t qHash(const LinkMode& mode, size_t seed)
{
    // 0 and -0 compare equal, so they hash alike.
    const double latency = mode.latencyMs == 0 ? 0.0 : mode.latencyMs;
    return qHashMulti(seed, mode.id, mode.name, mode.channels, mode.iem, mode.mic, mode.slots, latency);
}
