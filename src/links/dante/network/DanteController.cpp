#include "links/dante/network/DanteController.h"

#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/AppLauncher.h"
#include "platform/UrlOpener.h"
#include "platform/UserDefaults.h"

#include <QUrl>

std::optional<QString> DanteController::program()
{
    const auto name = UserDefaults::standard().string(kProgramKey);
    if (!name)
        return std::nullopt;
    return AppLauncher::shared().find(*name);
}

DanteController::Opened DanteController::open()
{
    if (const auto path = program()) {
        AppLauncher::shared().start(*path);
        return Opened::application;
    }
    const QUrl page(UserDefaults::standard().string(kDownloadPageKey).value_or(kDownloadPage),
                    QUrl::StrictMode);
    // The toast tells what happened: a page that did not open is not reported as opened.
    if (page.isValid() && !page.scheme().isEmpty() && UrlOpener::shared().open(page)) {
        ToastCenter::shared().show(
            L("Dante Controller pole paigaldatud – avasin Audinate'i allalaadimislehe",
              "Dante Controller is not installed – opened the Audinate download page"));
        return Opened::downloadPage;
    }
    ToastCenter::shared().show(
        L("Dante Controller pole paigaldatud ja Audinate'i allalaadimislehte ei õnnestunud avada",
          "Dante Controller is not installed and the Audinate download page could not be opened"));
    return Opened::failed;
}
