/*
 * Starts a DNS-SD browse and passes its results, state and failures to the caller's handlers.
 * start() first clears what an earlier start left, then checks the browser, picks the interface
 * and connects the signals of the new browse. Every failure goes through one lambda, which reports
 * the text and can leave a small child object on the context that repeats it after a change of
 * language.
 */
#include "foundation/net/FamilyServiceBrowse.h"

#include "foundation/net/NetworkAdapterWatcher.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/UserDefaults.h"

namespace FamilyServiceBrowse {

namespace {

/// Names the context's child that keeps the last failure of a service type
/// in step with the language.
QString familyBrowseNoticeName(const QString& serviceType)
{
    // The service type is part of the name, so browses of different types on one context keep
    // separate notices.
    return QStringLiteral("familyBrowseFailure ") + serviceType;
}

} // namespace

std::unique_ptr<ServiceBrowse> start(QObject* context, ServiceBrowser& browser, const QString& serviceType,
                                     Handlers handlers)
{
    // browsing and failed are called without a test and must be set; shown and waiting may be
    // empty.
    handlers.browsing(false);
    const QString noticeName = familyBrowseNoticeName(serviceType);
    // A new start says anew what goes wrong: an earlier failure is no longer followed.
    delete context->findChild<QObject*>(noticeName, Qt::FindDirectChildrenOnly);
    // The failure is worded when it is said, and again after a change of language.
    const auto failed = [context, noticeName, report = handlers.failed,
                         shown = handlers.shown](const QString& et, const QString& en) {
        // Keeps both texts instead of the finished message, so each call words it in the language
        // set at that moment.
        const auto wording = [et, en]() -> QString {
            return L("Võrgust otsimine ebaõnnestus: ", "Network discovery failed: ") + L(et, en);
        };
        const QString said = wording();
        report(said);
        if (!shown)
            return;
        // A repeated failure replaces its notice; otherwise two would answer the same change of
        // language.
        delete context->findChild<QObject*>(noticeName, Qt::FindDirectChildrenOnly);
        auto* notice = new QObject(context);
        notice->setObjectName(noticeName);
        // The notice is the receiver, so deleting it, or the context that owns it, also ends this
        // connection.
        QObject::connect(&UserDefaults::standard(), &UserDefaults::changed, notice,
                         [report, shown, wording, last = said](const QString& key) mutable {
                             // Once the family shows another message, the old failure must not
                             // overwrite it. Updating last after each report lets a second change
                             // of language match again.
                             if (key != QLatin1String("language") || shown() != last)
                                 return;
                             last = wording();
                             report(last);
                         });
    };
    if (!browser.isAvailable()) {
        if (const std::optional<QString> library = browser.missingLibrary())
            failed(QStringLiteral("DNS-SD teek puudub: ") + *library,
                   QStringLiteral("the DNS-SD library is missing: ") + *library);
        else
            failed(QStringLiteral("DNS-SD teenus ei tööta"),
                   QStringLiteral("the DNS-SD service is not running"));
        return nullptr;
    }
    // Left empty when no adapter is required, so the browse is not tied to one interface.
    std::optional<int> interfaceIndex;
    if (const auto chosen = NetworkAdapterWatcher::shared().requiredInterface())
        interfaceIndex = chosen->interfaceIndex;
    std::unique_ptr<ServiceBrowse> browse =
        browser.browse(serviceType, QStringLiteral("local."), interfaceIndex);
    if (!browse) {
        failed(QStringLiteral("sirvimist ei saanud alustada"),
               QStringLiteral("browsing could not be started"));
        return nullptr;
    }
    // A started browse counts as running until it reports otherwise.
    handlers.browsing(true);
    // With the context as receiver, the handlers stop when either the context or the browse is
    // destroyed.
    QObject::connect(browse.get(), &ServiceBrowse::resultsChanged, context, handlers.results);
    QObject::connect(browse.get(), &ServiceBrowse::stateChanged, context,
                     [handlers, failed](ServiceBrowse::State state, const QString& errorText) {
                         handlers.browsing(false);
                         // The error text comes in one language only, so it is passed for both and
                         // just the prefix is translated.
                         if (state == ServiceBrowse::State::failed)
                             failed(errorText, errorText);
                         else if (handlers.waiting)
                             handlers.waiting(L("Võrgust otsimine ootab: ", "Network discovery waiting: ") +
                                              errorText);
                     });
    return browse;
}

} // namespace FamilyServiceBrowse
