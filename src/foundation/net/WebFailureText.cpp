#include "foundation/net/WebFailureText.h"

#include "foundation/settings/AppLanguage.h"

namespace WebFailureText {

QString of(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return L("Server keeldus ühendusest.", "The server refused the connection.");
    case QNetworkReply::RemoteHostClosedError:
        return L("Server sulges ühenduse enne vastuse lõppu.",
                 "The server closed the connection before the answer was whole.");
    case QNetworkReply::HostNotFoundError: return L("Serverit ei leitud.", "The server was not found.");
    // The transfer time-out aborts the reply: a cancel is a time-out too.
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError: return L("Päring aegus.", "The request timed out.");
    case QNetworkReply::SslHandshakeFailedError:
        return L("Turvaline ühendus ebaõnnestus (TLS).", "Secure connection failed (TLS).");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
        return L("Võrguühendus puudub või katkes.", "No network connection, or it was lost.");
    case QNetworkReply::TooManyRedirectsError:
        return L("Server suunas päringu liiga palju kordi edasi.",
                 "The server redirected the request too many times.");
    case QNetworkReply::InsecureRedirectError:
        return L("Server suunas päringu edasi.", "The server redirected the request.");
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::UnknownProxyError:
        return L("Puhverserveri kaudu ei saanud ühendust.", "Could not connect through the proxy.");
    default: break;
    }
    return L("Võrguviga (%1).", "Network error (%1).").arg(int(error));
}

} // namespace WebFailureText
