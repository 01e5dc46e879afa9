#include "foundation/net/TlsReady.h"

#include "platform/OnWorker.h"

#include <QSslConfiguration>
#include <QSslSocket>

namespace TlsReady {

QFuture<bool> ensure()
{
    // Qt guards both with its own locks, so a request made elsewhere
    // meanwhile waits for this set-up rather than starting another.
    static const QFuture<bool> ready = onWorker<bool>([] {
        if (!QSslSocket::supportsSsl())
            return false;
        (void)QSslConfiguration::defaultConfiguration();
        return true;
    });
    return ready;
}

} // namespace TlsReady
