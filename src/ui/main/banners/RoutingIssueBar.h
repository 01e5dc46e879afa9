#pragma once

#include "ui/main/banners/ShellBanner.h"
#include "zadezavu/shell/status/RoutingIssueText.h"

#include <QPointer>
#include <memory>

class AppModel;
class QLabel;
class QPushButton;
class StationRead;

/// The red bar naming the devices whose audio link lies on another RF
/// channel than the device, with a jump to Audio I/O (hidden there). Takes
/// no space while no device is affected.
class RoutingIssueBar : public ShellBanner
{
    Q_OBJECT
public:
    /// app: where the jump to Audio I/O goes; not owned, may be null.
    RoutingIssueBar(std::shared_ptr<StationRead> station, AppModel* app, QWidget* parent = nullptr);
    void refresh();
    /// Replaces where this bar takes the affected devices from; an empty
    /// source restores the store's own link checks.
    void setSource(RoutingIssueText::Source source);
    [[nodiscard]] QString text() const;
    [[nodiscard]] QPushButton* openButton() const { return m_open; }

private:
    std::shared_ptr<StationRead> m_station;
    QPointer<AppModel> m_app;
    RoutingIssueText::Source m_source;
    QLabel* m_text = nullptr;
    QPushButton* m_open = nullptr;
};
