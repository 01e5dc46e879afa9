#include "foundation/net/FamilyServiceBrowse.h"

#include "foundation/net/NetworkAdapterWatcher.h"
#include "foundation/settings/AppLanguage.h"

namespace FamilyServiceBrowse {

std::unique_ptr<ServiceBrowse> start(QObject* context, ServiceBrowser& browser, const QString& serviceType,
                                     Handlers handlers)
{
    handlers.browsing(false);
    const auto failed = [report = handlers.failed](const QString& description) {
        report(L("Võrgust otsimine ebaõnnestus: ", "Network discovery failed: ") + description);
    };
    if (!browser.isAvailable()) {
        failed(L("DNS-SD teenus ei tööta", "the DNS-SD service is not running"));
        return nullptr;
    }
    std::optional<int> interfaceIndex;
    if (const auto chosen = NetworkAdapterWatcher::shared().requiredInterface())
        interfaceIndex = chosen->interfaceIndex;
    std::unique_ptr<ServiceBrowse> browse =
        browser.browse(serviceType, QStringLiteral("local."), interfaceIndex);
    if (!browse) {
        failed(L("sirvimist ei saanud alustada", "browsing could not be started"));
        return nullptr;
    }
    // A started browse counts as running until it reports otherwise.
    handlers.browsing(true);
    QObject::connect(browse.get(), &ServiceBrowse::resultsChanged, context, handlers.results);
    QObject::connect(browse.get(), &ServiceBrowse::stateChanged, context,
                     [handlers, failed](ServiceBrowse::State state, const QString& errorText) {
                         handlers.browsing(false);
                         if (state == ServiceBrowse::State::failed)
                             failed(errorText);
                         else if (handlers.waiting)
                             handlers.waiting(L("Võrgust otsimine ootab: ", "Network discovery waiting: ") +
                                              errorText);
                     });
    return browse;
}

} // namespace FamilyServiceBrowse
