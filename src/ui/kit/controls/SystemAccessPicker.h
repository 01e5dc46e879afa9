#pragma once

#include "foundation/families/OtherSystemKind.h"
#include "foundation/families/SystemAccess.h"

#include <QList>
#include <QWidget>

class OtherSystems;
class QAbstractButton;
class QHBoxLayout;

/// The segmented Offline / View only / Online switch in the header of every
/// device-family page. It keeps no mode of its own: the selected segment
/// always shows OtherSystems::access for the family, and a click writes
/// through OtherSystems::setAccess. Going online asks first ("Switch EW-DX
/// online?") through ConfirmPrompt. While the family is switched off the
/// row is half transparent, does not react and says where to switch it on.
///
///     header->addWidget(new SystemAccessPicker(kind, OtherSystems::shared()));
class SystemAccessPicker final : public QWidget
{
    Q_OBJECT
public:
    /// systems: not owned; must outlive the picker.
    SystemAccessPicker(OtherSystemKind kind, OtherSystems& systems, QWidget* parent = nullptr);

    [[nodiscard]] OtherSystemKind kind() const { return m_kind; }
    /// The segment buttons in the order shown.
    [[nodiscard]] QList<QAbstractButton*> segments() const { return m_segments; }
    /// The mode of a segment.
    [[nodiscard]] SystemAccess modeOf(const QAbstractButton* segment) const;
    /// The row's opacity: 1 while the family is on, 0.5 while off.
    [[nodiscard]] double rowOpacity() const;

    /// What a click on a segment does: nothing for the current mode, a
    /// question before online, else an immediate write.
    void choose(SystemAccess mode);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    OtherSystemKind m_kind;
    OtherSystems& m_systems;
    QHBoxLayout* m_row = nullptr;
    QList<QAbstractButton*> m_segments;
};
