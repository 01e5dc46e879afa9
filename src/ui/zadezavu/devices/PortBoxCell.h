#pragma once

#include "ui/kit/scale/UIScale.h"

#include <QLabel>
#include <QWidget>

/// A symbol above a short bold text: the row's output and input boxes.
class PortBoxCell : public QWidget
{
public:
    PortBoxCell(const QString& symbol, double widthPt, QWidget* parent)
        : QWidget(parent)
        , m_symbol(symbol)
        , m_widthPt(widthPt)
    {
        // The text fills the box under the symbol, placed by hand: a layout
        // for it would cost every row of a table one more layout.
        m_text = new QLabel(this);
        m_text->setTextFormat(Qt::PlainText);
        m_text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        followScale();
    }
    [[nodiscard]] QLabel* textLabel() const { return m_text; }
    /// Width and the text at the widget's scale.
    void followScale();
    QSize sizeHint() const override
    {
        return m_text->sizeHint().expandedTo(m_text->minimumSizeHint()) + QSize(0, symbolRoom());
    }
    QSize minimumSizeHint() const override { return m_text->minimumSizeHint() + QSize(0, symbolRoom()); }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent*) override;

private:
    /// The room above the text that the symbol takes.
    [[nodiscard]] int symbolRoom() const { return UIScale::px(this, 13); }
    void place() { m_text->setGeometry(0, symbolRoom(), width(), std::max(0, height() - symbolRoom())); }

    QString m_symbol;
    double m_widthPt;
    QLabel* m_text = nullptr;
};
