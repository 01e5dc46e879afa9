#pragma once

#include "foundation/families/OtherSystemKind.h"
#include "session/SystemCounts.h"

#include <QWidget>

class HubWatch;

/// A system's count in a small row: the status dot (left out when the
/// system has only planned devices), the online number, and the planned
/// number behind a purple diamond; the summary as hover help. GUI thread.
class CountDot : public QWidget
{
    Q_OBJECT
public:
    explicit CountDot(SystemCount count = {}, QWidget* parent = nullptr);

    void setCount(SystemCount count);
    [[nodiscard]] SystemCount count() const { return m_count; }
    /// The texts shown: the online and the planned number (empty when not shown).
    [[nodiscard]] QString onlineText() const;
    [[nodiscard]] QString plannedText() const;
    [[nodiscard]] bool showsDot() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] QFont numberFont() const;

    SystemCount m_count;
};

/// The CountDot of one family, following everything its manager publishes.
class SystemCountBadge : public CountDot
{
    Q_OBJECT
public:
    explicit SystemCountBadge(OtherSystemKind kind, QWidget* parent = nullptr);

    [[nodiscard]] OtherSystemKind kind() const { return m_kind; }
    void refresh();

private:
    OtherSystemKind m_kind;
};

/// The sidebar's count beside the Sennheiser group: the counts of its
/// families added up, each while switched on and not offline.
class SennheiserCountBadge : public CountDot
{
    Q_OBJECT
public:
    explicit SennheiserCountBadge(QWidget* parent = nullptr);
    /// The sum shown.
    [[nodiscard]] static SystemCount sum();
    void refresh();
};
