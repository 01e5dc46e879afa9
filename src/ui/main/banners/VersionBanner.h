#pragma once

#include "ui/main/banners/ShellBanner.h"

#include <memory>

class QLabel;
class StationRead;
class ZadezavuStore;

/// The station speaks another API major version than this application targets.
class VersionBanner : public ShellBanner
{
    Q_OBJECT
public:
    explicit VersionBanner(std::shared_ptr<ZadezavuStore> store, QWidget* parent = nullptr);
    void refresh();
    [[nodiscard]] QString text() const;

private:
    std::shared_ptr<ZadezavuStore> m_store;
    QLabel* m_text = nullptr;
};
