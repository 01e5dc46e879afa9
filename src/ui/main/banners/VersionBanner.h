#pragma once

#include "ui/main/banners/ShellBanner.h"

#include <memory>

class QLabel;
class StationRead;

/// The station speaks another API major version than this application targets.
class VersionBanner : public ShellBanner
{
    Q_OBJECT
public:
    explicit VersionBanner(std::shared_ptr<StationRead> station, QWidget* parent = nullptr);
    void refresh();
    [[nodiscard]] QString text() const;

private:
    std::shared_ptr<StationRead> m_station;
    QLabel* m_text = nullptr;
};
