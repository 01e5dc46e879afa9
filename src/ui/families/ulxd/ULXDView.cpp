#include "ui/families/ulxd/ULXDView.h"

#include "foundation/settings/AppLanguage.h"
#include "links/shure/ulxd/ULXDManager.h"
#include "ui/families/ulxd/ULXDInspector.h"
#include "ui/families/ulxd/ULXDSheets.h"
#include "ui/families/ulxd/ULXStrip.h"
#include "ui/kit/chrome/SoftBackground.h"

#include <QVBoxLayout>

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
    : ShureReceiverView(ulxdSpec(), parent)
    , m_ulxd(manager)
{
    setObjectName(QStringLiteral("ulxdView"));
    build();
    connect(&m_ulxd, &ULXDManager::changed, this, &ULXDView::refresh);
}

ULXDView::~ULXDView() = default;

ULXStrip* ULXDView::strip(const QString& id) const
{
    return static_cast<ULXStrip*>(stripFrame(id));
}

ULXDAddSheet* ULXDView::addSheet() const
{
    return static_cast<ULXDAddSheet*>(addSheetDialog());
}

ULXDLogSheet* ULXDView::logSheet() const
{
    return static_cast<ULXDLogSheet*>(logSheetDialog());
}

QList<ShureReceiverView::Channel> ULXDView::channels() const
{
    QList<Channel> out;
    for (const ULXChannel& c : m_ulxd.orderedChannels())
        out.append({c.id, c.deviceId, c.index, c.mute});
    return out;
}

QStringList ULXDView::receiverIds() const
{
    QStringList out;
    for (const ULXDevice& d : m_ulxd.devices())
        out.append(d.id);
    return out;
}

bool ULXDView::send(PSMCommandKind kind, const QString& host, const QString& line)
{
    return m_ulxd.send(kind, host, line);
}

void ULXDView::move(const QString& id, const QString& onto)
{
    m_ulxd.move(id, onto);
}

void ULXDView::refreshAll()
{
    m_ulxd.refresh();
}

void ULXDView::addSimulator()
{
    m_ulxd.addSimulator();
}

ChannelStripFrame* ULXDView::makeStrip(StripSize size, QWidget* parent)
{
    return new ULXStrip(size, parent);
}

void ULXDView::showStrips(StripSize size)
{
    for (const ULXChannel& c : m_ulxd.orderedChannels()) {
        ULXStrip* strip = this->strip(c.id);
        strip->setStripSize(size);
        strip->setChannel(c, m_ulxd.device(c.deviceId));
    }
}

QWidget* ULXDView::makeInspector()
{
    m_inspector = new ULXDInspector(m_ulxd);
    return m_inspector;
}

void ULXDView::showInspector(const QSet<QString>& ids)
{
    m_inspector->setChannelIds(ids);
}

QDialog* ULXDView::makeAddSheet()
{
    return new ULXDAddSheet(m_ulxd);
}

QDialog* ULXDView::makeLogSheet()
{
    return new ULXDLogSheet(m_ulxd);
}

// ---- the screen ----------------------------------------------------------------------------------

ULXDScreen::ULXDScreen(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ulxdScreen"));
    SoftBackground::apply(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new ULXDView(ULXDManager::shared());
    layout->addWidget(m_view);
}
