#include "ui/main/banners/WarningBanners.h"

#include "shell/AppModel.h"
#include "ui/main/banners/ControlTakenBanner.h"
#include "ui/main/banners/ErrorBanner.h"
#include "ui/main/banners/RoutingIssueBar.h"
#include "ui/main/banners/UsagemarkBanner.h"
#include "ui/main/banners/VersionBanner.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/shell/status/ControlBannerText.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRouting.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWrites.h"

#include <QVBoxLayout>

namespace {
QList<WarningBanners::Part> partsOf(WarningBanners::Position position)
{
    using Part = WarningBanners::Part;
    if (position == WarningBanners::Position::abovePage)
        return {Part::control, Part::version, Part::routing};
    return {Part::error};
}
} // namespace

WarningBanners::WarningBanners(WriteTab tab, AppModel* app, Position position, QWidget* parent)
    : WarningBanners(std::move(tab), app, partsOf(position), parent)
{
}

WarningBanners::WarningBanners(WriteTab tab, AppModel* app, QList<Part> parts, QWidget* parent)
    : QWidget(parent)
    , m_tab(std::move(tab))
    , m_parts(std::move(parts))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    for (const Part part : std::as_const(m_parts)) {
        switch (part) {
        case Part::control:
            m_usagemark = new UsagemarkBanner(m_tab, QString(), this);
            m_taken = new ControlTakenBanner(m_tab, QString(), this);
            m_layout->addWidget(m_usagemark);
            m_layout->addWidget(m_taken);
            break;
        case Part::version:
            m_version = new VersionBanner(m_tab.read, this);
            m_layout->addWidget(m_version);
            break;
        case Part::routing:
            m_routing = new RoutingIssueBar(m_tab.read, app, this);
            m_layout->addWidget(m_routing);
            break;
        case Part::error:
            m_error = new ErrorBanner(m_tab.writes, QString(), this);
            m_layout->addWidget(m_error);
            break;
        }
    }
    StationChanges::hear(
        *m_tab.read,
        StationRouting::routingKinds() + QStringList{ResourcePaths::kUsagemark, ResourcePaths::kSscVersion},
        {StationFact::LastError, StationFact::Control, StationFact::Offline}, this, [this] { refresh(); });
    refresh();
}

void WarningBanners::refresh()
{
    if (m_error) {
        const std::optional<QString> error = StationNotices::lastError(*m_tab.read);
        if (error)
            m_error->setMessage(*error);
        m_error->setVisible(error.has_value());
    }
    if (m_usagemark) {
        const ControlBannerText::ControlBanner which =
            ControlBannerText::controlBanner(*m_tab.read, *m_tab.usage);
        if (which == ControlBannerText::ControlBanner::usagemark)
            m_usagemark->setOther(m_tab.usage->otherUser().value_or(QString()));
        if (which == ControlBannerText::ControlBanner::controlTaken)
            m_taken->setBy(m_tab.usage->controlTakenBy().value_or(QString()));
        m_usagemark->setVisible(which == ControlBannerText::ControlBanner::usagemark);
        m_taken->setVisible(which == ControlBannerText::ControlBanner::controlTaken);
    }
    if (m_version) {
        const bool version = ControlBannerText::showsVersionBanner(*m_tab.read);
        if (version)
            m_version->refresh();
        m_version->setVisible(version);
    }
    if (m_routing)
        m_routing->refresh();
    setVisible(hasContent());
}

bool WarningBanners::hasContent() const
{
    for (const QWidget* w : {static_cast<const QWidget*>(m_usagemark), static_cast<const QWidget*>(m_taken),
                             static_cast<const QWidget*>(m_version), static_cast<const QWidget*>(m_routing),
                             static_cast<const QWidget*>(m_error)}) {
        if (w && !w->isHidden())
            return true;
    }
    return false;
}
