#pragma once

#include <QLayout>
#include <QPointer>
#include <QWidget>

/// Page header of the device-family pages: title and controls on one row
/// (title leading, controls trailing, at least 12 pt apart) when both fit
/// at their ideal widths, otherwise the controls on a second row at the
/// trailing edge, 8 pt below; a title that flows (height for width) then
/// takes the lines it needs at the width left. Spacings follow the
/// interface scale.
class AdaptiveHeader : public QWidget
{
    Q_OBJECT
public:
    /// Takes ownership of both widgets (they become children).
    AdaptiveHeader(QWidget* title, QWidget* controls, QWidget* parent = nullptr);

    /// True while title and controls share one row.
    [[nodiscard]] bool isOneRow() const;
    [[nodiscard]] QWidget* title() const { return m_title; }
    [[nodiscard]] QWidget* controls() const { return m_controls; }

private:
    QPointer<QWidget> m_title;
    QPointer<QWidget> m_controls;
};

/// The layout behind AdaptiveHeader.
class AdaptiveHeaderLayout : public QLayout
{
    Q_OBJECT
public:
    explicit AdaptiveHeaderLayout(QWidget* parent);
    ~AdaptiveHeaderLayout() override;

    void setItems(QWidget* title, QWidget* controls);
    [[nodiscard]] bool fitsOneRow(int width) const;
    [[nodiscard]] bool isOneRow() const { return m_oneRow; }

    void addItem(QLayoutItem* item) override;
    [[nodiscard]] int count() const override;
    [[nodiscard]] QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSize() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;
    [[nodiscard]] Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }

private:
    [[nodiscard]] int gap() const;
    [[nodiscard]] int rowGap() const;
    /// The title's height at this width on a row of its own.
    [[nodiscard]] int titleHeight(int width) const;
    /// The height the second row adds below the title: its gap and the controls.
    [[nodiscard]] int controlsRow(QSize controls) const;
    QLayoutItem* m_title = nullptr;
    QLayoutItem* m_controls = nullptr;
    bool m_oneRow = true;
};
