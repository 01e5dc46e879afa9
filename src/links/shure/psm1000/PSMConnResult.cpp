/*
 * Turns a connection test's outcome into the text shown for it, in the current language.
 */
#include "links/shure/psm1000/PSMConnResult.h"

#include "foundation/settings/AppLanguage.h"

QString PSMConnResult::text() const
{
    QString word;
    switch (kind) {
    case Kind::testing: return L("Testin…", "Testing…");
    case Kind::connected: word = L("Ühendus OK", "Connected"); break;
    case Kind::refused: word = L("Keeldus (port suletud)", "Refused (port closed)"); break;
    case Kind::timeout: word = L("Aegus – ei vasta", "Timed out – no answer"); break;
    case Kind::error: word = detail.isEmpty() ? L("Viga", "Error") : detail; break;
    }
    // Tests whether a time is present, not its size, so 0 still gives " (0 ms)"; a running test
    // has already returned above.
    if (ms)
        word += QStringLiteral(" (") + QString::number(*ms) + QStringLiteral(" ms)");
    return word;
}
