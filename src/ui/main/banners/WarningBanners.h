#pragma once

#include "zadezavu/store/WriteTab.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class AppModel;
class ControlTakenBanner;
class ErrorBanner;
class QVBoxLayout;
class RoutingIssueBar;
class UsagemarkBanner;
class VersionBanner;
class StationRead;

/// The banners of a live station's page, following the store: above the
/// page at most one control banner (another user's mark, or control taken
/// away), the API version warning and the routing issue bar; below it the
/// last error. Each part takes no space while it has nothing to say.
class WarningBanners : public QWidget
{
    Q_OBJECT
public:
    enum class Position : quint8 { abovePage, belowPage };
    /// One kind of banner, for a place that shows only that one.
    enum class Part : quint8 { control, version, routing, error };
    /// app: where the routing bar's jump goes; not owned, may be null.
    /// abovePage: control, version and routing; belowPage: the error.
    WarningBanners(WriteTab tab, AppModel* app, Position position, QWidget* parent = nullptr);
    WarningBanners(WriteTab tab, AppModel* app, QList<Part> parts, QWidget* parent = nullptr);
    void refresh();
    /// Whether any banner is shown now.
    [[nodiscard]] bool hasContent() const;

    [[nodiscard]] UsagemarkBanner* usagemarkBanner() const { return m_usagemark; }
    [[nodiscard]] ControlTakenBanner* controlTakenBanner() const { return m_taken; }
    [[nodiscard]] VersionBanner* versionBanner() const { return m_version; }
    [[nodiscard]] RoutingIssueBar* routingBar() const { return m_routing; }
    [[nodiscard]] ErrorBanner* errorBanner() const { return m_error; }

private:
    WriteTab m_tab;
    QList<Part> m_parts;
    QVBoxLayout* m_layout = nullptr;
    UsagemarkBanner* m_usagemark = nullptr;
    ControlTakenBanner* m_taken = nullptr;
    VersionBanner* m_version = nullptr;
    RoutingIssueBar* m_routing = nullptr;
    ErrorBanner* m_error = nullptr;
};
