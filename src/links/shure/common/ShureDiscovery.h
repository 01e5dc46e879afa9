#pragma once

#include "links/shure/common/AXFound.h"
#include "links/shure/common/PSMProbe.h"
#include "links/shure/common/PSMSLPSearch.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

/// The steps every Shure family's discovery shares: where the SLP search
/// looks from, starting it, and the list of found devices as their answers
/// and probes come in. GUI thread.
///
///     m_slp = ShureDiscovery::start(this, destination, [this](const QString& h) { slpReply(h); });
///     if (ShureDiscovery::noteAnswer(m_found, host))
///         probe(host);
namespace ShureDiscovery {

/// The IPv4 address of the adapter chosen in the settings when it is
/// there, else those of every adapter the application scans from.
[[nodiscard]] QStringList sources();

/// Starts the SLP search from sources(), the computer's own answers left
/// out; `onHost` runs on `context`'s thread for every answering host while
/// the search lives (dropping it stops the reports at once).
[[nodiscard]] std::unique_ptr<PSMSLPSearch> start(QObject* context, const PSMSLPDestination& destination,
                                                  std::function<void(const QString& host)> onHost);

/// A host that answered: listed as being checked unless it is already
/// listed; true when it was added (and is to be probed).
bool noteAnswer(QList<AXFound>& found, const QString& host);

/// The probe's result for a listed host: no longer checking, and with a
/// result its model and name and ok; false when the host is not listed.
bool noteProbe(QList<AXFound>& found, const QString& host, const std::optional<PSMProbe::Answer>& result);

} // namespace ShureDiscovery
