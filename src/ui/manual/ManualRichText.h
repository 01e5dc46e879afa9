#pragma once

#include "manual/ManualBlock.h"

#include <QColor>
#include <QFont>
#include <QTextBrowser>

#include <memory>
#include <optional>

/// Styled manual text in a widget as tall as its text at the width it gets,
/// which its layout asks before it places it (height for width): the format
/// ranges are laid over the plain text (code in a fixed-pitch face, links in
/// the link colour), never parsed as markup. Selectable text can be copied;
/// a link opens in the browser, and only a web address. The widget never
/// scrolls, so the page around it does. GUI thread.
class ManualRichText : public QTextBrowser
{
    Q_OBJECT
public:
    struct Look
    {
        double relativeSize = 1.0; ///< against the body text (UIScale)
        QFont::Weight weight = QFont::Normal;
        bool secondary = false; ///< the secondary text colour
        bool selectable = true; ///< false: text only, clicks go to the parent
        int maxLines = 0;       ///< 0: as many as it needs
    };

    ManualRichText(const ManualStyledText& text, const Look& look, QWidget* parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void build();

    /// What the document was last built from.
    struct Built
    {
        QFont font;
        QColor ink;
        QColor link;
        friend bool operator==(const Built&, const Built&) = default;
    };

    ManualStyledText m_text;
    Look m_look;
    bool m_building = false;
    std::optional<Built> m_built;
    /// The size hint's width in the current font; -1 until asked.
    mutable int m_hintWidth = -1;
    mutable int m_hintLines = 1;
    /// The heights last measured, by width; emptied when the text or font changes.
    mutable QList<QPair<int, int>> m_heights;
    /// A copy of the text that measures widths other than the shown one.
    mutable std::unique_ptr<QTextDocument> m_measure;
};
