#pragma once

#include "foundation/kit/RubberBandTracker.h"

#include <QHash>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>

/// What the rubber bands of the open pages leave for the real rubber-band
/// self-check, by space name ("psmGrid"): where each band may start and
/// where its strips are (read live, in window coordinates), whether a band
/// started and the selection the last band left. Filled only while
/// "TELLARION_RUBBER_REAL_TEST" is set. GUI thread.
namespace RubberBandAreas {

struct Frames
{
    QRectF area;
    QHash<QString, QRectF> strips;
};

/// Whether the bands record at all.
[[nodiscard]] bool on();

/// The space's current frames; nothing when no band of that name lives.
[[nodiscard]] std::optional<Frames> frames(const QString& space);
[[nodiscard]] bool started(const QString& space);
[[nodiscard]] std::optional<StripIdSet> lastSelection(const QString& space);
/// Before a drag: no band started, no selection recorded.
void reset(const QString& space);

// What the kit's band calls.
void setSource(const QString& space, std::function<Frames()> source);
void removeSource(const QString& space);
void noteStarted(const QString& space);
void noteSelection(const QString& space, const StripIdSet& selection);

} // namespace RubberBandAreas
