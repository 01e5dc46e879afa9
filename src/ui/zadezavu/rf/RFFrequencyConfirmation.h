#pragma once

#include "coordination/rfconfig/RFConfigModel.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/controls/ThreeWayPrompt.h"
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
/// The words of the three-answer question that also offers the free
/// TV-channel centre `suggestionMHz` (Change is first, the centre second).
[[nodiscard]] ThreeWayPrompt promptWithSuggestion(const StationRead& store, const StationTabs* tabs,
                                                  const PendingRFFrequency& pending, double suggestionMHz);
/// The centre a suggestion sends, in kHz.
[[nodiscard]] double suggestionKHz(double suggestionMHz);

/// Asks on behalf of `asker`; `answered` gets the kHz to send (the asked one
/// or the suggested centre), or nothing, unless the asker goes first.
/// store: the asker's; tabs: the open stations whose bands the message names
/// (none: none). Both outlive the asker; the question holds them weakly and
/// words itself from them as they stand after a switch of the language.
template<std::derived_from<QWidget> Asker>
void ask(Asker* asker, StationRead& store, const StationTabs* tabs, const PendingRFFrequency& pending,
         std::type_identity_t<std::function<void(Asker&, std::optional<double> kHz)>> answered)
{
    const WeakStationRead weakStore(&store);
    const QPointer<const StationTabs> weakTabs(tabs);
    if (const std::optional<double> suggestion = RFConfigModel::pendingSuggestionMHz(store, pending)) {
        const ThreeWayPrompt first = promptWithSuggestion(store, tabs, pending, *suggestion);
        ThreeWayPrompt::open(
            asker,
            [weakStore, weakTabs, pending, first, mhz = *suggestion](const Asker&) {
                return weakStore ? promptWithSuggestion(*weakStore, weakTabs.data(), pending, mhz) : first;
            },
            [pending, mhz = *suggestion, answered = std::move(answered)](Asker& now,
                                                                         ThreeWayPrompt::Answer a) {
                if (a == ThreeWayPrompt::Answer::first)
                    answered(now, pending.kHz);
                else if (a == ThreeWayPrompt::Answer::second)
                    answered(now, suggestionKHz(mhz));
                else
                    answered(now, std::nullopt);
            });
        return;
    }
    const ConfirmPrompt first = prompt(store, tabs, pending);
    ConfirmPrompt::open(
        asker,
        [weakStore, weakTabs, pending, first](const Asker&) {
            return weakStore ? prompt(*weakStore, weakTabs.data(), pending) : first;
        },
        [pending, answered = std::move(answered)](Asker& now, bool yes) {
            answered(now, yes ? std::optional<double>(pending.kHz) : std::nullopt);
        });
}

} // namespace RFFrequencyConfirmation
