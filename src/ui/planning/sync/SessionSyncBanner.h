#pragma once

#include "session/planning/SyncReview.h"

#include <QWidget>

class AppModel;
class QLabel;
class QPushButton;
class QToolButton;

/// The bar at the top of the main window while the session's planned names
/// or frequencies differ from what the bound devices report: how many
/// differences there are, "Review and sync…" (the sync sheet) and a button
/// that hides it until the count changes. Takes no space otherwise. Follows
/// the session's plan, the planning families' publications (every family
/// of SessionSync::systems(), through the registry) and their switches and
/// modes, once per event-loop turn. GUI thread.
class SessionSyncBanner : public QWidget
{
    Q_OBJECT
public:
    /// app: not owned; it outlives the banner.
    explicit SessionSyncBanner(AppModel& app, QWidget* parent = nullptr);
    ~SessionSyncBanner() override;

    /// The differences counted at the last refresh.
    [[nodiscard]] int count() const { return m_count; }
    /// The whole message (the bar may shorten it to two lines).
    [[nodiscard]] QString message() const;
    [[nodiscard]] QPushButton* reviewButton() const { return m_review; }
    [[nodiscard]] QToolButton* hideButton() const { return m_hide; }
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitMessage();

    SyncBannerRule m_rule;
    int m_count = 0;
    QString m_message;
    QLabel* m_text = nullptr;
    QPushButton* m_review = nullptr;
    QToolButton* m_hide = nullptr;
};
