/*
 * Builds the rows and texts for choosing a network adapter from a list and a stored id that the
 * caller passes in. An empty id means automatic selection and is handled first wherever it makes a
 * difference. rows() and selectedMissing() judge a stored choice differently: the first asks
 * whether it is listed, the second whether it is usable. In the L() calls the Estonian text comes
 * first and the English second.
 */
#include "foundation/net/NetworkAdapterChoice.h"

#include "foundation/settings/AppLanguage.h"

namespace NetworkAdapterChoice {

QList<NetworkAdapterInfo> rows(const QList<NetworkAdapterInfo>& adapters, const QString& chosen)
{
    QList<NetworkAdapterInfo> out = adapters;
    if (chosen.isEmpty())
        return out;
    for (const NetworkAdapterInfo& a : adapters) {
        if (a.id == chosen)
            return out;
    }
    // Without this row a stored choice that has vanished could not be shown in the list. The id
    // doubles as the display name, and the remaining defaults mean down and without address.
    NetworkAdapterInfo placeholder;
    placeholder.id = chosen;
    placeholder.displayName = chosen;
    out << placeholder;
    return out;
}

std::optional<QString> selectedMissing(const QList<NetworkAdapterInfo>& adapters, const QString& chosen)
{
    if (chosen.isEmpty())
        return std::nullopt;
    for (const NetworkAdapterInfo& a : adapters) {
        // Being listed is not enough: an adapter that is down or has no address still counts as
        // missing, although rows() adds no placeholder for it.
        if (a.id == chosen && a.isUsable())
            return std::nullopt;
    }
    return chosen;
}

QString rowText(const NetworkAdapterInfo& info)
{
    // The placeholder from rows() for "enp5s0" reads "enp5s0 (enp5s0) – –  (down)", the second
    // dash being addressText() for no address.
    QString text =
        info.displayName + QStringLiteral(" (") + info.id + QStringLiteral(") – ") + info.addressText();
    if (!info.isUp)
        text += L("  (maas)", "  (down)");
    return text;
}

QString inUseText(const std::optional<NetworkAdapterInfo>& adapter)
{
    if (!adapter)
        return L("ühtki liidest pole", "no adapter");
    return adapter->displayName + QStringLiteral(" (") + adapter->id + QStringLiteral(") – ") +
           adapter->addressText();
}

QString pickerTip(const QString& chosen)
{
    if (chosen.isEmpty())
        return L("Automaatne: liides, mille alamvõrgus baasjaam on; muidu esimene juhtmega (Ethernet) "
                 "liides, siis Wi-Fi",
                 "Automatic: the adapter in the base station's subnet; otherwise the first wired (Ethernet) "
                 "adapter, "
                 "then Wi-Fi");
    return L(
        "Valitud: " + chosen +
            ". Otsing ja statistika kasutavad ainult seda liidest; kui see kaob, kasutatakse automaatset "
            "valikut",
        "Selected: " + chosen +
            ". Search and statistics use only this adapter; if it disappears, automatic selection is used");
}

QString missingText(const QString& chosen)
{
    // Both translations begin with the id, so it is put in front once and each suffix starts with
    // a space.
    return chosen + L(" pole praegu saadaval – kasutatakse automaatset valikut",
                      " is not available right now – automatic selection is used");
}

QString sectionTitle()
{
    return L("Võrguliides", "Network adapter");
}

QString pickerLabel()
{
    return L("Arvuti võrguliides", "Computer network adapter");
}

QString automaticLabel()
{
    return L("Automaatne", "Automatic");
}

QString inUseLabel()
{
    return L("Praegu kasutusel", "In use now");
}

QString inUseTip()
{
    return L(
        "Liides, mille kaudu otsitakse baasjaamu ja teisi süsteeme (kui baasjaama alamvõrgus on mõni liides, "
        "kasutatakse ühendusel seda)",
        "The adapter used to search for base stations and other systems (if an adapter is in the base "
        "station's "
        "subnet, connections use that one)");
}

} // namespace NetworkAdapterChoice
