#pragma once

#include <QFont>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <optional>

class ToastCenter;
class QVariantAnimation;

/// Draws the ToastCenter's message as a dark capsule 24 pt above the bottom
/// centre of its parent, which it covers completely. Takes no input: clicks,
/// scrolls and hovers reach the content below. Follows the parent's size.
/// GUI thread.
class ToastOverlay : public QWidget
{
    Q_OBJECT
public:
    /// parent: the main window's content; center: normally ToastCenter::shared().
    explicit ToastOverlay(QWidget* parent, ToastCenter& center);

    /// The text drawn now (also while it fades out); nothing when idle.
    [[nodiscard]] std::optional<QString> shownText() const { return m_text; }
    /// The capsule's rectangle in the overlay, empty when nothing is drawn.
    [[nodiscard]] QRect capsuleRect() const;
    /// The lines a text is drawn in: all of it, broken at blanks and, where
    /// no line holds a word, inside it, none wider than four fifths of the overlay.
    [[nodiscard]] QStringList linesFor(const QString& text) const;
    /// The font the text is drawn in.
    [[nodiscard]] QFont toastFont() const;
    /// 0 … 1 while it enters or leaves; 1 once it is in place.
    [[nodiscard]] double presence() const { return m_presence; }
    /// How often a text was broken into lines: once per text, width and
    /// font, however often it is painted (a fade paints it frame by frame).
    [[nodiscard]] int layoutCount() const { return m_layouts; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    /// A text broken into lines for one width and font, and the capsule's size around them.
    struct Laid
    {
        QString text;
        int room = 0;
        QFont font;
        QStringList lines;
        QSize capsule;
    };

    void sync();
    void animateTo(double target, int durationMs);
    /// The text's lines at the overlay's width now, laid out again only when
    /// the text, the width or the font differs from the last.
    [[nodiscard]] const Laid& laidOut(const QString& text) const;
    [[nodiscard]] QRect capsuleRectFor(const QString& text) const;

    QPointer<ToastCenter> m_center;
    std::optional<QString> m_text;
    double m_presence = 0;
    QVariantAnimation* m_anim = nullptr;
    mutable std::optional<Laid> m_laid;
    mutable int m_layouts = 0;
};
