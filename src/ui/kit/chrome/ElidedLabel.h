#pragma once

#include <QLabel>
#include <optional>

/// A plain-text label that gives up width first and then shows its text
/// shortened with an ellipsis; text() keeps the full text. One line unless
/// more are allowed: then a text too wide for one line goes on at a space
/// and only its last line is shortened.
class ElidedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ElidedLabel(const QString& text, QWidget* parent = nullptr);
    void setFullText(const QString& text);
    [[nodiscard]] QString fullText() const { return m_full; }
    /// At most this many lines (1 unless set).
    void setMaxLines(int lines);
    /// Asks for the width of its whole text, up to `width`, and shortens it
    /// beyond: a title whose box grows with it (by default the label gives
    /// up width first).
    void setNaturalWidthUpTo(int width);
    /// Less than the whole text is shown.
    [[nodiscard]] bool isElided() const;
    /// While the text is shown shortened, its whole (as every tip cuts it)
    /// is the label's hover help; whole, the label has none of its own.
    void setTipWhileShortened(bool tips);
    /// The lines the text takes at this width.
    [[nodiscard]] QStringList linesFor(int width) const;
    /// The height of this many lines in the label's font.
    [[nodiscard]] int linesHeight(int lines) const;
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    [[nodiscard]] int fullAdvance() const;
    [[nodiscard]] QStringList layOutLines(int width) const;
    void elide();

    QString m_full;
    int m_maxLines = 1;
    bool m_tipWhileShortened = false;
    QString m_tip; ///< the tip last set while m_tipWhileShortened
    // The whole text's width in the font it was measured in, and the lines
    // last laid out for a width it does not fit.
    mutable QFont m_measuredFont;
    mutable std::optional<int> m_fullAdvance;
    mutable int m_linesWidth = -1;
    mutable QStringList m_lines;
};
