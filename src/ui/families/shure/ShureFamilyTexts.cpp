/*
 * Fills one family's set of page texts from its kind and a few words the caller supplies. Each
 * sentence is written in Estonian and English with a single %1, and L() is given both. Estonian
 * sentences mostly take the genitive the caller passes, because the name is inflected there, while
 * the English ones take the plain title.
 */
#include "ui/families/shure/ShureFamilyTexts.h"

#include "foundation/families/FamilyLabels.h"
#include "foundation/settings/AppLanguage.h"

ShureFamilyTexts ShureFamilyTexts::of(OtherSystemKind kind, const ShureFamilyWords& words)
{
    const QString name = kind.title();
    // References into words, read only during this call; the texts themselves are built by arg().
    const QString& genitive = words.genitiveEt;
    const QString& simulator = words.simulatorModel;
    ShureFamilyTexts out;
    out.kind = kind;
    out.title = name;
    out.gridName = words.gridName;
    // The search tip names the models, not the family, so both languages take the same word.
    out.receiversTip =
        L(QStringLiteral("Otsi võrgust %1 vastuvõtjaid, lisa IP järgi või lisa simulaator").arg(words.models),
          QStringLiteral("Find %1 receivers, add by IP or add a simulator").arg(words.models));
    // The two languages differ in the word filled in, genitive against title; swapping them still
    // compiles but breaks the Estonian grammar.
    out.offlineText =
        L(QStringLiteral("Offline: %1 vastuvõtjatega ei suhelda. Vali üleval View only või Online.")
              .arg(genitive),
          QStringLiteral("Offline: no communication with %1 receivers. Choose View only or Online above.")
              .arg(name));
    out.emptySymbol = FamilyLabels::icon(kind);
    out.emptyTitle = L(QStringLiteral("%1 vastuvõtjaid pole lisatud").arg(genitive),
                       QStringLiteral("No %1 receivers added").arg(name));
    // Here %1 is the simulator's model, as in the button and the add sheet's text below.
    out.emptyHint = L(
        QStringLiteral(
            "Otsi võrgust, lisa IP-aadressi järgi või proovi simulaatoriga (vastab nagu päris %1).")
            .arg(simulator),
        QStringLiteral("Find them on the network, add by IP address or try the simulator (it answers like a "
                       "real %1).")
            .arg(simulator));
    out.simulatorButton = L(QStringLiteral("Lisa simulaator (%1)").arg(simulator),
                            QStringLiteral("Add simulator (%1)").arg(simulator));
    out.addTitle =
        L(QStringLiteral("%1 vastuvõtjad").arg(genitive), QStringLiteral("%1 receivers").arg(name));
    out.addSimulator = L(QStringLiteral("%1 simulaator selles arvutis: vastab samade käskudega nagu päris "
                                        "vastuvõtja (proovimiseks ilma seadmeta).")
                             .arg(simulator),
                         QStringLiteral("%1 simulator on this computer: answers the same commands as a real "
                                        "receiver (for trying without a device).")
                             .arg(simulator));
    // The name stands alone before the dash, so Estonian uses the uninflected title here as well.
    out.logTitle =
        L(QStringLiteral("%1 – käskude logi").arg(name), QStringLiteral("%1 – command log").arg(name));
    out.tilesTip = L(QStringLiteral("Topeltklõps avab %1 vaate").arg(genitive),
                     QStringLiteral("Double-click opens the %1 view").arg(name));
    return out;
}
