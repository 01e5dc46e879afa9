/*
 * Keeps a grid of port rows in step with the store and marks a row busy while one of its
 * operations runs. A routing change reaches PortGrid::refresh(), which gives the existing rows
 * their new records if the port ids are unchanged and otherwise calls rebuild(). A row's operation
 * goes through run() into the track() coroutine, which sets and clears the busy mark around it.
 * Rows put their widgets straight into the shared grid layout, so a row has to take them out again
 * when it is destroyed.
 */
#include "ui/zadezavu/audioio/matrix/PortGrid.h"
#include "zadezavu/store/StationWrites.h"

#include "ui/kit/chrome/ActivitySpinner.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/audioio/AudioIOLook.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationRouting.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr double kGridSidePad = 20;

void secondaryText(QLabel* label)
{
    KitLook::followSecondary(label);
}

} // namespace

// ---- PortRow -----------------------------------------------------------------------------------

PortRow::PortRow(StationWrites* writes, const AudioPort& port, QWidget* parent)
    : QObject(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
    , m_port(port)
{
}

PortRow::~PortRow()
{
    // The cells belong to the grid's holder, so deleting the row alone would leave them behind.
    // They leave the layout and are hidden at once because deleteLater() waits for the event loop,
    // and until then they would lie under the new row's widgets. The delay also keeps a widget
    // alive whose own signal is still being handled. The layout may be null when the holder itself
    // is being destroyed.
    for (QWidget* w : std::as_const(m_cells)) {
        if (QLayout* layout = w->parentWidget() ? w->parentWidget()->layout() : nullptr)
            layout->removeWidget(w);
        w->hide();
        w->deleteLater();
    }
}

void PortRow::setPort(const AudioPort& port)
{
    // Must be stored first, as refresh() reads m_port.
    m_port = port;
    refresh();
}

void PortRow::run(QCoro::Task<> operation)
{
    // The returned task is dropped on purpose: a QCoro task starts at once and runs to its end
    // without an owner.
    track(this, std::move(operation));
}

void PortRow::run(QCoro::Task<StationWrites::Outcome> operation)
{
    // settle() awaits the write and drops its outcome, so both overloads can share track().
    track(this, settle(std::move(operation)));
}

QCoro::Task<> PortRow::settle(QCoro::Task<StationWrites::Outcome> operation)
{
    co_await std::move(operation);
}

QCoro::Task<> PortRow::track(QPointer<PortRow> row, QCoro::Task<> operation)
{
    // The row is held by a QPointer because a rebuild may delete it while the operation is
    // pending. It is tested again after the await, and the operation finishes either way.
    if (row)
        row->setBusy(true);
    co_await std::move(operation);
    if (row)
        row->setBusy(false);
}

void PortRow::setBusy(bool on)
{
    // Of two operations at once, the first to end clears the mark.
    m_busy = on;
    if (m_spinner)
        m_spinner->setVisible(on);
}

// ---- PortGrid ----------------------------------------------------------------------------------

PortGrid::PortGrid(StationWrites* writes, Texts texts,
                   const std::function<Qt::Alignment(int)>& headerAlignment, QWidget* parent)
    : QWidget(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
    , m_texts(std::move(texts))
{
    auto* column = new QVBoxLayout(this);
    AudioIOLook::fixLayout(this, column, 0, 0, 0, 0, 8);
    // Reads m_texts, since the texts parameter has been moved from. The callbacks are kept, not
    // their strings, so that changeEvent() can ask for them in a new language.
    m_explanation = new QLabel(m_texts.explanation(), this);
    m_explanation->setTextFormat(Qt::PlainText);
    m_explanation->setWordWrap(true);
    AudioIOLook::fixFont(m_explanation, AudioIOLook::kCallout);
    secondaryText(m_explanation);
    UIScale::track(m_explanation, [this] {
        m_explanation->setContentsMargins(UIScale::px(this, kGridSidePad), 0, UIScale::px(this, kGridSidePad),
                                          0);
    });
    column->addWidget(m_explanation);

    m_gridHolder = new QWidget(this);
    m_grid = new QGridLayout(m_gridHolder);
    UIScale::track(m_gridHolder, [this] {
        m_grid->setContentsMargins(UIScale::px(this, kGridSidePad), 0, UIScale::px(this, kGridSidePad),
                                   UIScale::px(this, kGridSidePad));
        m_grid->setHorizontalSpacing(UIScale::px(this, 12));
        m_grid->setVerticalSpacing(UIScale::px(this, 6));
    });
    const QStringList titles = m_texts.headers();
    for (int i = 0; i < titles.size(); ++i) {
        auto* title = new QLabel(titles[i], m_gridHolder);
        title->setTextFormat(Qt::PlainText);
        AudioIOLook::fixFont(title, UIScale::kCaption, QFont::Bold);
        secondaryText(title);
        m_headers << title;
        m_grid->addWidget(title, 0, i, headerAlignment(i));
    }
    auto* divider = new QFrame(m_gridHolder);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    // Ignored keeps the line's own width hint from widening the columns it spans.
    divider->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_grid->addWidget(divider, 1, 0, 1, int(titles.size()));
    column->addWidget(m_gridHolder, 0, Qt::AlignLeft);
    column->addStretch(1);
}

PortGrid::~PortGrid() = default;

void PortGrid::populate()
{
    rebuild();
    if (m_store)
        StationChanges::hear(*m_store, StationRouting::routingKinds(), this, [this] { refresh(); });
}

void PortGrid::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && m_explanation) {
        m_explanation->setText(m_texts.explanation());
        const QStringList titles = m_texts.headers();
        for (qsizetype i = 0; i < m_headers.size() && i < titles.size(); ++i)
            m_headers[i]->setText(titles[i]);
        // Handing a row its own record changes no data but runs its refresh(), which fetches the
        // texts again.
        for (PortRow* r : std::as_const(m_rows))
            r->setPort(r->port());
    }
    QWidget::changeEvent(event);
}

PortRow* PortGrid::portRow(qint64 id) const
{
    for (PortRow* r : m_rows)
        if (r->port().id == id)
            return r;
    return nullptr;
}

void PortGrid::refresh()
{
    if (!m_store)
        return;
    const QList<AudioPort> now = ports();
    QList<qint64> ids;
    for (const AudioPort& port : now)
        ids << port.id;
    // The comparison includes the order: going from 1, 2 to 2, 1 rebuilds just as a new or missing
    // port does.
    if (ids != m_ids) {
        rebuild();
        return;
    }
    // Equal id lists mean m_rows[i] shows port now[i], because rebuild() fills m_ids and m_rows
    // together.
    for (qsizetype i = 0; i < now.size(); ++i)
        m_rows[i]->setPort(now[i]);
}

void PortGrid::rebuild()
{
    // The list is emptied before the rows are deleted, so portRow() cannot return a row that is
    // being destroyed.
    qDeleteAll(std::exchange(m_rows, {}));
    m_ids.clear();
    if (!m_store)
        return;
    // Grid row 0 holds the titles and row 1 the divider.
    int gridRow = 2;
    for (const AudioPort& port : ports()) {
        m_ids << port.id;
        m_rows << makeRow(port, m_grid, gridRow++, m_gridHolder);
    }
}
