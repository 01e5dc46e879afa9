#pragma once

#include "coordination/hub/HubSpectrumModel.h"

#include <QAbstractButton>
#include <QHash>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

/// One switch chip of the systems bar: a swatch in the chip's colour
/// (filled while on) and the title on a faint capsule; off draws it faded.
class HubSystemChip : public QAbstractButton
{
    Q_OBJECT
public:
    HubSystemChip(const QColor& color, QWidget* parent = nullptr);
    void setColor(const QColor& color);
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};

/// The spectrum page's systems bar: "Show:", the Zadezavu chip with the
/// count of connected live base stations, one chip per enabled family, the
/// External chip with the count of the active project's enabled groups,
/// and "External devices…". A chip flips its "hub.show…" setting; family
/// chips come and go with the families' switches. GUI thread.
class HubSystemsBar : public QWidget
{
    Q_OBJECT
public:
    HubSystemsBar(HubSpectrumModel& model, std::function<void()> openExternal, QWidget* parent = nullptr);

    /// The chip of a switch.
    [[nodiscard]] HubSystemChip* chip(HubSpectrumModel::Switch which) const;
    /// The chip of a family's switch; nothing for a family that is not enabled.
    [[nodiscard]] HubSystemChip* familyChip(OtherSystemKind kind) const;
    [[nodiscard]] QPushButton* externalButton() const { return m_external; }

    /// Counts, titles, tips, which chips show and their states.
    void sync();

private:
    HubSpectrumModel& m_model;
    QLabel* m_show = nullptr;
    QHash<int, HubSystemChip*> m_chips;
    QHash<OtherSystemKind, HubSystemChip*> m_familyChips;
    QPushButton* m_external = nullptr;
};
