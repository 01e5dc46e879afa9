#pragma once

#include "coordination/rfconfig/RFConfigModel.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "zadezavu/store/StationFaces.h"

#include <QPointer>
#include <concepts>
#include <functional>
#include <optional>
#include <type_traits>

class StationTabs;
class StationRead;

/// The question before an RF channel moves to a new frequency, shared by
/// the RF page and the scan page's draft editor: the title and message of
/// the change (its TV-channel position, overlaps and other stations'
/// conflicts), and when a free TV-channel centre is near, a second answer
/// that sends that centre instead. Cancel is the default. The asker does not
/// wait: the answer comes to a callback handed the asker (or the widget a
/// rebuild put in its place), as ConfirmPrompt's does. GUI thread.
namespace RFFrequencyConfirmation {

/// The words of the two-answer question, as the store and the open stations
/// stand now, in the language in force.
[[nodiscard]] ConfirmPrompt prompt(const StationRead& store, const StationTabs* tabs,
                                   const PendingRFFrequency& pending);
/// A free TV-channel centre is near: the question has a third answer.
[[nodiscard]] bool offersSuggestion(const StationRead& store, const PendingRFFrequency& pending);
/// The three-answer question, answered before it returns (the session's
/// application-modal alert): the kHz to send, or nothing.
[[nodiscard]] std::optional<double> askWithSuggestion(const StationRead& store, const StationTabs* tabs,
                                                      const PendingRFFrequency& pending);

/// Asks on behalf of `asker`; `answered` gets the kHz to send (the asked one
/// or the suggested centre), or nothing, unless the asker goes first.
/// store: the asker's; tabs: the open stations whose bands the message names
/// (none: none). Both outlive the asker; the question holds them weakly.
template<std::derived_from<QWidget> Asker>
void ask(Asker* asker, StationRead& store, const StationTabs* tabs, const PendingRFFrequency& pending,
         std::type_identity_t<std::function<void(Asker&, std::optional<double> kHz)>> answered)
{
    if (offersSuggestion(store, pending)) {
        const QPointer<Asker> alive(asker);
        const std::optional<double> kHz = askWithSuggestion(store, tabs, pending);
        if (alive)
            answered(*alive, kHz);
        return;
    }
    const WeakStationRead weakStore(&store);
    const QPointer<const StationTabs> weakTabs(tabs);
    const ConfirmPrompt first = prompt(store, tabs, pending);
    ConfirmPrompt::ask(
        asker,
        [weakStore, weakTabs, pending, first](const Asker&) {
            return weakStore ? prompt(*weakStore, weakTabs.data(), pending) : first;
        },
        [pending, answered = std::move(answered)](Asker& now, bool yes) {
            answered(now, yes ? std::optional<double>(pending.kHz) : std::nullopt);
        });
}

} // namespace RFFrequencyConfirmation
