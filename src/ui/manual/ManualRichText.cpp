#include "ui/manual/ManualRichText.h"

#include "platform/UrlOpener.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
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
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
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
    const QString fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    for (const QTextLayout::FormatRange& range : m_text.formats) {
        QTextCharFormat format = range.format;
        if (format.fontFixedPitch())
            format.setFontFamilies(QStringList{fixed});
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
    fitHeight();
    m_building = false;
}

void ManualRichText::fitHeight()
{
    QTextDocument* doc = document();
    doc->setTextWidth(viewport()->width() > 0 ? viewport()->width() : 400);
    double height = doc->size().height();
    if (m_look.maxLines > 0) {
        const double line = QFontMetricsF(font()).lineSpacing();
        height = std::min(height, line * m_look.maxLines);
    }
    const int h = int(std::ceil(height)) + 2 * frameWidth();
    if (h != maximumHeight() || h != minimumHeight())
        setFixedHeight(h);
    verticalScrollBar()->setValue(0);
}

QSize ManualRichText::sizeHint() const
{
    // Shaping the whole text for it cost as much as laying it out: once per font.
    if (m_hintWidth < 0)
        m_hintWidth = std::min(QFontMetrics(font()).horizontalAdvance(m_text.text) + 4, 600);
    return {m_hintWidth, height()};
}

QSize ManualRichText::minimumSizeHint() const
{
    return {QFontMetrics(font()).averageCharWidth() * 4, height()};
}

void ManualRichText::resizeEvent(QResizeEvent* event)
{
    QTextBrowser::resizeEvent(event);
    fitHeight();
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
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        build();
}
