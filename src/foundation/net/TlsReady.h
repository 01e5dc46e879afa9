#pragma once

#include <QFuture>

/// The TLS library loaded and set up on a worker thread. Qt does both at the
/// first secure request on the thread that makes it, which holds the GUI
/// thread for tens of milliseconds (the backend plugin, OpenSSL and its
/// default configuration); a request made on the GUI thread awaits this
/// first:
///
///     co_await TlsReady::ensure();
///     QNetworkReply* reply = network.get(request);
namespace TlsReady {

/// Resolves once TLS is set up, true when it is available; the first call
/// starts the set-up, later ones share it (finished at once after that).
QFuture<bool> ensure();

} // namespace TlsReady
