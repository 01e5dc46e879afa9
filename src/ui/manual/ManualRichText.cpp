#include "ui/manual/ManualRichText.h"
#include "ui/kit/scale/KitLook.h"

#include "platform/UrlOpener.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QWheelEvent>

#include <cmath>

ManualRichText::ManualRichText(const ManualStyledText& text, const Look& look, QWidget* parent)
    : QTextBrowser(parent)
    , m_text(text)
    , m_look(look)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setContextMenuPolicy(m_look.selectable ? Qt::DefaultContextMenu : Qt::NoContextMenu);
    if (m_look.selectable) {
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard |
                                Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    } else {
        setTextInteractionFlags(Qt::NoTextInteraction);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
    document()->setDocumentMargin(0);
    connect(this, &QTextBrowser::anchorClicked, this, [](const QUrl& url) {
        if (url.scheme() == u"https" || url.scheme() == u"http")
            UrlOpener::shared().open(url);
    });
    UIScale::followText(this, m_look.relativeSize, m_look.weight);
    build();
}

void ManualRichText::build()
{
    // Setting the palette below tells changeEvent again.
    if (m_building)
        return;
    QPalette p = palette();
    const QColor ink = m_look.secondary ? KitColors::secondary(p) : p.color(QPalette::WindowText);
    // The text depends on its font and colours alone. A page's new background
    // or a font set again at the same size reaches every paragraph of a
    // chapter: laying them all out again for it held the window.
    const Built built{font(), ink, p.color(QPalette::Link)};
    if (m_built && *m_built == built && p.color(QPalette::Base) == QColor(Qt::transparent) &&
        p.color(QPalette::Text) == ink)
        return;
    m_building = true;
    m_built = built;
    p.setColor(QPalette::Base, Qt::transparent);
    p.setColor(QPalette::Text, ink);
    setPalette(p);

    QTextDocument* doc = document();
    doc->clear();
    doc->setDefaultFont(font());
    QTextCursor cursor(doc);
    QTextCharFormat plain;
    plain.setForeground(ink);
    cursor.insertText(m_text.text, plain);
    const QStringList fixed = KitText::steadyDigits(font()).families();
    for (const QTextLayout::FormatRange& range : m_text.formats) {
        QTextCharFormat format = range.format;
        if (format.fontFixedPitch())
            format.setFontFamilies(fixed);
        if (format.isAnchor()) {
            format.setForeground(p.color(QPalette::Link));
            format.setFontUnderline(true);
        }
        cursor.setPosition(range.start);
        cursor.setPosition(range.start + range.length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(format);
    }
    // From the start: a text cut at its last line shows its beginning, never its end.
    cursor.setPosition(0);
    setTextCursor(cursor);
    m_heights.clear();
    m_measure.reset();
    updateGeometry();
    m_building = false;
}

int ManualRichText::heightForWidth(int width) const
{
    // A height set only once the width had come grew the text past the row
    // below it, in every frame until each layout above had run again.
    const int inner = std::max(1, width - 2 * frameWidth());
    for (const auto& [measured, height] : m_heights) {
        if (measured == inner)
            return height;
    }
    // The shown text keeps the width it is shown at (the widget lays it out
    // again at that width at once): other widths are measured on a copy.
    QTextDocument* doc = document();
    if (inner != viewport()->width()) {
        if (!m_measure)
            m_measure.reset(document()->clone());
        doc = m_measure.get();
    }
    doc->setTextWidth(inner);
    double height = doc->size().height();
    if (m_look.maxLines > 0)
        height = std::min(height, QFontMetricsF(font()).lineSpacing() * m_look.maxLines);
    const int h = int(std::ceil(height)) + 2 * frameWidth();
    // A layout asks at a few widths (a column's, the one it then gives).
    if (m_heights.size() >= 4)
        m_heights.removeFirst();
    m_heights.append({inner, h});
    return h;
}

QSize ManualRichText::sizeHint() const
{
    // Shaping the whole text for it cost as much as laying it out: once per
    // font. The height is a guess from the same shaping (the layout asks the
    // height at the width it gives).
    const QFontMetrics metrics(font());
    if (m_hintWidth < 0) {
        const int advance = metrics.horizontalAdvance(m_text.text);
        m_hintWidth = std::min(advance + 4, 600);
        m_hintLines = std::max(1, int(std::ceil(double(advance) / m_hintWidth)));
        if (m_look.maxLines > 0)
            m_hintLines = std::min(m_hintLines, m_look.maxLines);
    }
    return {m_hintWidth, m_hintLines * metrics.lineSpacing() + 2 * frameWidth()};
}

QSize ManualRichText::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.averageCharWidth() * 4, metrics.lineSpacing() + 2 * frameWidth()};
}

void ManualRichText::resizeEvent(QResizeEvent* event)
{
    QTextBrowser::resizeEvent(event);
    verticalScrollBar()->setValue(0);
}

void ManualRichText::wheelEvent(QWheelEvent* event)
{
    // Nothing to scroll here: the page around it scrolls.
    event->ignore();
}

void ManualRichText::changeEvent(QEvent* event)
{
    QTextBrowser::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        m_hintWidth = -1;
    if (event->type() == QEvent::FontChange || KitLook::takesColoursAnew(this, event))
        build();
}
