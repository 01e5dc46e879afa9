#pragma once

#include "zadezavu/store/WriteTab.h"

#include <QAbstractButton>
#include <QPointer>
#include <memory>

class QFrame;
class QPainter;
class StationManager;
class StationRead;

/// The toolbar mark of an offline base station: a capsule in the tab colour
/// saying "OFFLINE · preparation", with a white dot while the station holds
/// changes that are in no file. A click opens the info panel below it (what
/// the station holds, whether it is in a file, and Send, Save and Duplicate);
/// a second click, or one outside, closes it. GUI thread.
class OfflineBadge : public QAbstractButton
{
    Q_OBJECT
public:
    /// manager: not owned, outlives the badge.
    OfflineBadge(StationManager& manager, WriteTab tab, QWidget* parent = nullptr);
    ~OfflineBadge() override;

    /// The open info panel, or nullptr.
    [[nodiscard]] QFrame* panel() const { return m_panel; }
    [[nodiscard]] bool showsDot() const { return m_dot; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void togglePanel();
    void paintBadge(QPainter& p) const;
    [[nodiscard]] QString label() const;

    QPointer<StationManager> m_manager;
    WriteTab m_tab;
    QPointer<QFrame> m_panel;
    bool m_dot = false;
};
