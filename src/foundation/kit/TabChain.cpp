/*
 * Moves the keyboard focus between fields through one process-wide record of the focused field,
 * its order list and a focus setter. A field registers all three on gaining focus, and handleTab
 * uses them to find and focus the neighbour. The state has no locking, so calls must stay on one
 * thread.
 */
#include "foundation/kit/TabChain.h"

namespace TabChain {
namespace {
struct State
{
    QStringList order;
    std::optional<QString> currentId;
    std::function<void(const QString&)> setFocus;
};
State& state()
{
    static State s;
    return s;
}
} // namespace

QStringList order()
{
    return state().order;
}
std::optional<QString> currentId()
{
    return state().currentId;
}

std::optional<QString> next(bool back)
{
    const State& s = state();
    if (!s.currentId)
        return std::nullopt;
    const qsizetype i = s.order.indexOf(*s.currentId);
    if (i < 0)
        return std::nullopt;
    const qsizetype j = back ? i - 1 : i + 1;
    // No wrap-around: at either end there is no target, and handleTab returns false.
    if (j < 0 || j >= s.order.size())
        return std::nullopt;
    return s.order.at(j);
}

std::function<void(const QString&)> focusSetter()
{
    return state().setFocus;
}

void fieldFocused(const QString& id, const QStringList& order, std::function<void(const QString&)> setFocus)
{
    State& s = state();
    s.currentId = id;
    s.order = order;
    s.setFocus = std::move(setFocus);
}

void fieldUnfocused(const QString& id)
{
    State& s = state();
    // A late report from the field just left must not clear the record of the one that has already
    // taken over.
    if (s.currentId == id) {
        s.currentId.reset();
        s.setFocus = nullptr;
    }
}

bool handleTab(bool back, bool otherModifiers)
{
    if (otherModifiers)
        return false;
    const auto target = next(back);
    if (!target || !state().setFocus)
        return false;
    // Copy: moving the focus runs the fields' callbacks, which replace it.
    const auto setFocus = state().setFocus;
    setFocus(*target);
    return true;
}

void reset()
{
    state() = State{};
}

} // namespace TabChain
