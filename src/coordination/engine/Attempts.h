#pragma once

// Single attempts of a run, made one after another on the calling thread
// with one worker's state: what the benchmark weighs against the attempt as
// it was. Internal to the engine.

#include "coordination/engine/FrequencyCoordinator.h"

#include <memory>
#include <optional>
#include <utility>

namespace FrequencyCoordinator::detail {

class AttemptMaker
{
public:
    /// The input must outlive the maker.
    explicit AttemptMaker(const CoordInput& input);
    ~AttemptMaker();
    AttemptMaker(const AttemptMaker&) = delete;
    AttemptMaker& operator=(const AttemptMaker&) = delete;

    /// Attempt k of a run seeded with `seed`, as run() makes it; nothing for
    /// a packing attempt after the first.
    [[nodiscard]] std::optional<std::pair<CoordPlan, Score>> make(int k, quint64 seed);

private:
    struct Data;
    std::unique_ptr<Data> d;
};

} // namespace FrequencyCoordinator::detail
