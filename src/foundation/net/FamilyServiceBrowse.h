#pragma once

#include "platform/ServiceBrowser.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QObject;

/// Starting a family manager's DNS-SD browse on the local domain, on the
/// interface the user chose when there is one, with the usual texts for what
/// went wrong. GUI thread.
namespace FamilyServiceBrowse {

struct Handlers
{
    std::function<void(const QList<ServiceEndpoint>&)> results;
    /// "Network discovery failed: …" in the user's language.
    std::function<void(const QString& message)> failed;
    /// The browsing service is away for now; none: said nowhere.
    std::function<void(const QString& message)> waiting;
    /// Whether a browse is running; false again when it reports a state.
    std::function<void(bool)> browsing;
    /// The message the family shows now. While it is still the failure, a
    /// change of language says the failure again in the new language; none:
    /// the failure is said once.
    std::function<QString()> shown;
};

/// The browse on `browser` (to keep; dropping it stops browsing), or
/// nothing after `failed` was told why. The handlers run with `context` alive.
[[nodiscard]] std::unique_ptr<ServiceBrowse> start(QObject* context, ServiceBrowser& browser,
                                                   const QString& serviceType, Handlers handlers);

} // namespace FamilyServiceBrowse
