#pragma once

#include "ui/main/banners/ShellBanner.h"

#include <QPointer>

class QLabel;
class QScrollArea;
class QToolButton;
class StationWrites;

/// The store's last error, secrets masked, scrolling beyond 90 pt, until the
/// user closes it (which clears the store's error through the write face it
/// is handed).
class ErrorBanner : public ShellBanner
{
    Q_OBJECT
public:
    static constexpr double kMaxTextHeightPt = 90;
    ErrorBanner(StationWrites* writes, const QString& message, QWidget* parent = nullptr);
    void setMessage(const QString& message);
    /// The text as shown.
    [[nodiscard]] QString shownText() const;
    [[nodiscard]] QToolButton* closeButton() const { return m_close; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitHeight();

    QPointer<StationWrites> m_writes;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_text = nullptr;
    QToolButton* m_close = nullptr;
};
