#include "ui/families/axient/AxientView.h"

#include "foundation/settings/AppLanguage.h"

namespace {

ShureReceiverView::Spec axientSpec()
{
    return {
        .kind = OtherSystemKind::axient,
        .title = QStringLiteral("Axient Digital"),
        .stripSizeKey = AxientView::kStripSizeKey,
        .inspectorKey = AxientView::kInspectorKey,
        .gridName = QStringLiteral("axGrid"),
        .receiversTip = L("Otsi võrgust AD4D / AD4Q vastuvõtjaid, lisa IP järgi või lisa simulaator",
                          "Find AD4D / AD4Q receivers, add by IP or add a simulator"),
        .offlineText =
            L("Offline: Axient Digitali vastuvõtjatega ei suhelda. Vali üleval View only või Online.",
              "Offline: no communication with Axient Digital receivers. Choose View only or Online "
              "above."),
        .emptySymbol = QStringLiteral("mic.badge.xmark"),
        .emptyTitle = L("Axient Digitali vastuvõtjaid pole lisatud", "No Axient Digital receivers added"),
        .emptyHint =
            L("Otsi võrgust, lisa IP-aadressi järgi või proovi simulaatoriga (vastab nagu päris AD4Q).",
              "Find them on the network, add by IP address or try the simulator (it answers like a "
              "real AD4Q)."),
        .simulatorButton = L("Lisa simulaator (AD4Q)", "Add simulator (AD4Q)"),
    };
}

} // namespace

AxientView::AxientView(AxientManager& manager, QWidget* parent)
    : ShureFamilyView(axientSpec(), manager, parent)
{
    setObjectName(QStringLiteral("axientView"));
    start();
}

AxientScreen::AxientScreen(QWidget* parent)
    : ShureFamilyScreen(QStringLiteral("axientScreen"), parent)
{
}
