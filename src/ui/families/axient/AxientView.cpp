#include "ui/families/axient/AxientView.h"

#include "foundation/settings/AppLanguage.h"
#include "links/shure/axient/AxientManager.h"
#include "ui/families/axient/AXStrip.h"
#include "ui/families/axient/AxientInspector.h"
#include "ui/families/axient/AxientSheets.h"
#include "ui/kit/chrome/SoftBackground.h"

#include <QVBoxLayout>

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
    : ShureReceiverView(axientSpec(), parent)
    , m_ax(manager)
{
    setObjectName(QStringLiteral("axientView"));
    build();
    connect(&m_ax, &AxientManager::changed, this, &AxientView::refresh);
}

AxientView::~AxientView() = default;

AXStrip* AxientView::strip(const QString& id) const
{
    return static_cast<AXStrip*>(stripFrame(id));
}

AxientAddSheet* AxientView::addSheet() const
{
    return static_cast<AxientAddSheet*>(addSheetDialog());
}

AxientLogSheet* AxientView::logSheet() const
{
    return static_cast<AxientLogSheet*>(logSheetDialog());
}

QList<ShureReceiverView::Channel> AxientView::channels() const
{
    QList<Channel> out;
    for (const AXChannel& c : m_ax.orderedChannels())
        out.append({c.id, c.deviceId, c.index, c.mute});
    return out;
}

QStringList AxientView::receiverIds() const
{
    QStringList out;
    for (const AXDevice& d : m_ax.devices())
        out.append(d.id);
    return out;
}

bool AxientView::send(PSMCommandKind kind, const QString& host, const QString& line)
{
    return m_ax.send(kind, host, line);
}

void AxientView::move(const QString& id, const QString& onto)
{
    m_ax.move(id, onto);
}

void AxientView::refreshAll()
{
    m_ax.refresh();
}

void AxientView::addSimulator()
{
    m_ax.addSimulator();
}

ChannelStripFrame* AxientView::makeStrip(StripSize size, QWidget* parent)
{
    return new AXStrip(size, parent);
}

void AxientView::showStrips(StripSize size)
{
    for (const AXChannel& c : m_ax.orderedChannels()) {
        AXStrip* strip = this->strip(c.id);
        strip->setStripSize(size);
        strip->setChannel(c, m_ax.device(c.deviceId));
    }
}

QWidget* AxientView::makeInspector()
{
    m_inspector = new AxientInspector(m_ax);
    return m_inspector;
}

void AxientView::showInspector(const QSet<QString>& ids)
{
    m_inspector->setChannelIds(ids);
}

QDialog* AxientView::makeAddSheet()
{
    return new AxientAddSheet(m_ax);
}

QDialog* AxientView::makeLogSheet()
{
    return new AxientLogSheet(m_ax);
}

// ---- the screen ----------------------------------------------------------------------------------

AxientScreen::AxientScreen(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("axientScreen"));
    SoftBackground::apply(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new AxientView(AxientManager::shared());
    layout->addWidget(m_view);
}
