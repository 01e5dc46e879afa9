/*
 * Holds one record per space name in a function-local hash: a band writes its source, start and
 * selection into it, and the queries read them back. A check calls reset before a drag, then
 * frames for positions, and started and lastSelection for the outcome. Writers create a missing
 * record, while the queries and removeSource leave the hash as it is.
 */
#include "ui/kit/input/RubberBandAreas.h"

#include "platform/Environment.h"

namespace {

// The selection and whether there is one apart: an optional set here trips
// GCC's -Wmaybe-uninitialized in the optimised build.
struct RubberAreaEntry
{
    std::function<RubberBandAreas::Frames()> source;
    bool started = false;
    bool selected = false;
    StripIdSet lastSelection;
};

QHash<QString, RubberAreaEntry>& rubberAreaEntries()
{
    static QHash<QString, RubberAreaEntry> entries;
    return entries;
}

} // namespace

namespace RubberBandAreas {

bool on()
{
    const std::optional<QString> value = Environment::value(QStringLiteral("TELLARION_RUBBER_REAL_TEST"));
    // A variable set to an empty text counts as off; any other text, even "0", turns recording on.
    return value && !value->isEmpty();
}

std::optional<Frames> frames(const QString& space)
{
    const auto it = rubberAreaEntries().constFind(space);
    if (it == rubberAreaEntries().constEnd() || !it->source)
        return std::nullopt;
    return it->source();
}

bool started(const QString& space)
{
    // value() hands back a default record for an unknown space, so the answer is false and nothing
    // is inserted.
    return rubberAreaEntries().value(space).started;
}

std::optional<StripIdSet> lastSelection(const QString& space)
{
    const auto it = rubberAreaEntries().constFind(space);
    if (it == rubberAreaEntries().constEnd() || !it->selected)
        return std::nullopt;
    return it->lastSelection;
}

void reset(const QString& space)
{
    RubberAreaEntry& entry = rubberAreaEntries()[space];
    // The source stays, since the band that set it still lives and is asked for frames during the
    // drag.
    entry.started = false;
    entry.selected = false;
    entry.lastSelection.clear();
}

void setSource(const QString& space, std::function<Frames()> source)
{
    rubberAreaEntries()[space].source = std::move(source);
}

void removeSource(const QString& space)
{
    const auto it = rubberAreaEntries().find(space);
    // Only the source goes; the start flag and last selection can still be read after the band is
    // gone.
    if (it != rubberAreaEntries().end())
        it->source = nullptr;
}

void noteStarted(const QString& space)
{
    rubberAreaEntries()[space].started = true;
}

void noteSelection(const QString& space, const StripIdSet& selection)
{
    RubberAreaEntry& entry = rubberAreaEntries()[space];
    entry.selected = true;
    entry.lastSelection = selection;
}

} // namespace RubberBandAreas
