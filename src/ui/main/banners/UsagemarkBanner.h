#pragma once

#include "foundation/kit/MarkedText.h"
#include "ui/main/banners/ShellBanner.h"
#include "zadezavu/store/WriteTab.h"

#include <memory>

class ClockTimer;
class QLabel;
class TakeControlButton;
class StationRead;

/// Another user's running usage mark blocks writing: who and since when
/// (the age redrawn every 15 s while shown), with "Take control".
class UsagemarkBanner : public ShellBanner
{
    Q_OBJECT
public:
    static constexpr qint64 kRedrawMs = 15'000;
    UsagemarkBanner(WriteTab tab, const QString& other, QWidget* parent = nullptr);
    void setOther(const QString& other);
    [[nodiscard]] MarkedText message() const;
    [[nodiscard]] TakeControlButton* takeControlButton() const { return m_button; }
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    WriteTab m_tab;
    QString m_other;
    QLabel* m_text = nullptr;
    TakeControlButton* m_button = nullptr;
    ClockTimer* m_timer = nullptr;
};
