/*
 * A two-way scroll area keeps its offsets in AudioIOScrollMemory under the store's id, while
 * sticky headers shift inside their sections as the page scrolls. Both sides meet in the shared
 * HorizontalPin: the scroll area gives it the visible width, and the header boxes read the
 * vertical position from it. The first show leads through a zero timer to the stored offsets being
 * applied; a hide or the destructor writes them back. A header's shift also depends on where its
 * section lies and how tall it is, so a move or resize of the section recalculates it.
 */
#include "ui/zadezavu/audioio/AudioIOScroll.h"

#include "ui/kit/scale/UIScale.h"
#include "zadezavu/shell/audioio/AudioIOScrollModel.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

AudioIOScroll::AudioIOScroll(const QUuid& storeId, HorizontalPin* pin, QWidget* parent)
    : QScrollArea(parent)
    , m_storeId(storeId)
    , m_pin(pin)
{
    setObjectName(QStringLiteral("audioIOScroll"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("audioIOContent"));
    m_column = new QVBoxLayout(m_content);
    m_column->setSpacing(0);
    UIScale::track(m_content, [this] {
        const int pad = UIScale::px(m_content, AudioIOScrollModel::kPadding);
        m_column->setContentsMargins(pad, pad, pad, pad);
    });
    setWidget(m_content);
    if (pin)
        new HorizontalPinReader(this, pin, UIScale::pt(this, AudioIOScrollModel::kPadding));
}

AudioIOScroll::~AudioIOScroll()
{
    // A frame that was never shown still has its scroll bars at their starting values, and storing
    // those would overwrite the position kept for this store.
    if (m_shown)
        remember();
}

void AudioIOScroll::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    updateViewport();
    // Later shows keep the position the scroll bars already have; only the first one reads the
    // memory.
    if (m_shown)
        return;
    m_shown = true;
    // Once the content is laid out, so the range is the real one.
    QTimer::singleShot(0, this, &AudioIOScroll::restore);
}

void AudioIOScroll::hideEvent(QHideEvent* event)
{
    if (m_shown)
        remember();
    QScrollArea::hideEvent(event);
}

void AudioIOScroll::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    updateViewport();
}

void AudioIOScroll::updateViewport()
{
    // Takes off the left and right margins together: at one pixel per point, a 1000 px viewport
    // with 20 pt margins gives 960.
    if (m_pin)
        m_pin->setViewport(viewport()->width() - UIScale::pt(this, 2 * AudioIOScrollModel::kPadding));
}

void AudioIOScroll::restore()
{
    // Set before the target is known, so it also becomes true when there is nothing to apply.
    m_restored = true;
    // Delivers the pending layout requests of all widgets now, so that the content size read next
    // is not from before the last layout pass.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const std::optional<QPointF> target = AudioIOScrollModel::restoreTarget(
        AudioIOScrollMemory::offset(m_storeId), QSizeF(m_content->size()), QSizeF(viewport()->size()));
    if (!target)
        return;
    horizontalScrollBar()->setValue(int(std::lround(target->x())));
    verticalScrollBar()->setValue(int(std::lround(target->y())));
}

void AudioIOScroll::remember()
{
    AudioIOScrollMemory::remember(m_storeId,
                                  QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value()));
}

// ---- sticky sections -------------------------------------------------------------------

StickyHeaderOffset::StickyHeaderOffset(QWidget* header, HorizontalPin* pin, QWidget* section)
    : PinnedBox(header, pin, section)
    , m_section(section)
{
}

void StickyHeaderOffset::apply()
{
    if (!m_pin || !m_section)
        return;
    const double pad = UIScale::pt(this, AudioIOScrollModel::kPadding);
    // The section's y includes the content's top margin. Less the pad, the first item at y 20
    // counts as 0.
    const double offset = AudioIOScrollModel::stickyOffset(m_pin->y(), m_section->y() - pad,
                                                           m_section->height(), content()->height(), pad);
    m_offset = int(std::lround(offset));
    raise(); // the rows pass under the header
    place(QPoint(0, m_offset), std::nullopt);
}

StickySection::StickySection(HorizontalPin* pin, QWidget* header, QWidget* rows, QWidget* parent)
    : QWidget(parent)
    , m_rows(rows)
{
    setObjectName(QStringLiteral("stickySection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_headerBox = new StickyHeaderOffset(header, pin, this);
    column->addWidget(m_headerBox, 0, Qt::AlignLeft);
    rows->setParent(this);
    column->addWidget(rows, 0, Qt::AlignLeft);
    column->addStretch(1);
    // The rows became a child after the header box and would be painted over it until the first
    // apply() raises it.
    m_headerBox->raise();
}

void StickySection::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // The section also moves when something above it changes height, without any scrolling.
    m_headerBox->refresh();
}

void StickySection::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_headerBox->refresh();
}
