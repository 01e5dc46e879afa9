#pragma once

#include "foundation/kit/MarkedText.h"
#include "ui/main/banners/ShellBanner.h"
#include "zadezavu/store/WriteTab.h"

#include <memory>

class QLabel;
class QToolButton;
class StationRead;

/// Control was taken away from this application: the name stays until the
/// user closes the notice (which clears only the name).
class ControlTakenBanner : public ShellBanner
{
    Q_OBJECT
public:
    ControlTakenBanner(WriteTab tab, const QString& by, QWidget* parent = nullptr);
    void setBy(const QString& by);
    [[nodiscard]] MarkedText text() const;
    [[nodiscard]] QToolButton* closeButton() const { return m_close; }

private:
    WriteTab m_tab;
    QString m_by;
    QLabel* m_text = nullptr;
    QToolButton* m_close = nullptr;
};
