#include "ui/families/ulxd/ULXDView.h"

#include "foundation/settings/AppLanguage.h"

namespace {

ShureReceiverView::Spec ulxdSpec()
{
    return {
        .kind = OtherSystemKind::ulxd,
        .title = QStringLiteral("ULX-D"),
        .stripSizeKey = ULXDView::kStripSizeKey,
        .inspectorKey = ULXDView::kInspectorKey,
        .gridName = QStringLiteral("ulxGrid"),
        .receiversTip = L("Otsi võrgust ULXD4 / 4D / 4Q vastuvõtjaid, lisa IP järgi või lisa simulaator",
                          "Find ULXD4 / 4D / 4Q receivers, add by IP or add a simulator"),
        .offlineText = L("Offline: ULX-D vastuvõtjatega ei suhelda. Vali üleval View only või Online.",
                         "Offline: no communication with ULX-D receivers. Choose View only or Online above."),
        .emptySymbol = QStringLiteral("mic.circle"),
        .emptyTitle = L("ULX-D vastuvõtjaid pole lisatud", "No ULX-D receivers added"),
        .emptyHint =
            L("Otsi võrgust, lisa IP-aadressi järgi või proovi simulaatoriga (vastab nagu päris ULXD4Q).",
              "Find them on the network, add by IP address or try the simulator (it answers like a "
              "real ULXD4Q)."),
        .simulatorButton = L("Lisa simulaator (ULXD4Q)", "Add simulator (ULXD4Q)"),
    };
}

} // namespace

ULXDView::ULXDView(ULXDManager& manager, QWidget* parent)
    : ShureFamilyView(ulxdSpec(), manager, parent)
{
    setObjectName(QStringLiteral("ulxdView"));
    start();
}

ULXDScreen::ULXDScreen(QWidget* parent)
    : ShureFamilyScreen(QStringLiteral("ulxdScreen"), parent)
{
}
