#pragma once

#include <QLabel>
#include <QStringList>

/// A plain-text label that shows the whole of its text on as many lines as
/// its width needs, breaking at a blank where a line holds the words before
/// it and inside a word that no line holds (a name of 10 000 letters, say):
/// nothing is cut and nothing runs past its edge. It asks for the height of
/// those lines at its width; text() is the text as given. For a message
/// that grows in height rather than being shortened. GUI thread.
///
///     auto* message = new WrappedLabel(text, popover);
///     message->setFixedWidth(UIScale::px(popover, 260));
class WrappedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit WrappedLabel(const QString& text, QWidget* parent = nullptr);

    /// The lines `text` takes at `width` in `font`, broken as above, and at
    /// each "\n"; a blank a line ends at is left off.
    [[nodiscard]] static QStringList linesOf(const QFont& font, const QString& text, qreal width);
    /// The lines of the label's text at its width now.
    [[nodiscard]] QStringList lines() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] int heightOf(int lines) const;
    /// The width the label lays its text out in: the most it may take.
    [[nodiscard]] int layoutWidth() const;
};
