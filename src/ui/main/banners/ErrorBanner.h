#pragma once

#include "ui/main/banners/ShellBanner.h"

#include <memory>

class QLabel;
class QScrollArea;
class QToolButton;
class StationRead;
class ZadezavuStore;

/// The store's last error, secrets masked, scrolling beyond 90 pt, until the
/// user closes it (which clears the store's error).
class ErrorBanner : public ShellBanner
{
    Q_OBJECT
public:
    static constexpr double kMaxTextHeightPt = 90;
    ErrorBanner(std::shared_ptr<ZadezavuStore> store, const QString& message, QWidget* parent = nullptr);
    void setMessage(const QString& message);
    /// The text as shown.
    [[nodiscard]] QString shownText() const;
    [[nodiscard]] QToolButton* closeButton() const { return m_close; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitHeight();

    std::shared_ptr<ZadezavuStore> m_store;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_text = nullptr;
    QToolButton* m_close = nullptr;
};
