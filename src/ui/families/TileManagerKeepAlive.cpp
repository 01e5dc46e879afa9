#include "ui/families/TileManagerKeepAlive.h"

#include "session/FamilyViewers.h"

#include <QCoreApplication>
#include <QTimer>

TileManagerKeepAlive::TileManagerKeepAlive(OtherSystemKind kind, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
{
    setObjectName(QStringLiteral("keepAlive"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(0, 0);
}

TileManagerKeepAlive::~TileManagerKeepAlive()
{
    count(false);
}

void TileManagerKeepAlive::start(OtherSystemKind kind)
{
    FamilyViewers::start(kind);
}

void TileManagerKeepAlive::stop(OtherSystemKind kind)
{
    FamilyViewers::stop(kind);
}

void TileManagerKeepAlive::count(bool on)
{
    if (on == m_counted)
        return;
    m_counted = on;
    // Deferred: a family's first or last action may show or hide views itself.
    const OtherSystemKind kind = m_kind;
    QTimer::singleShot(0, QCoreApplication::instance(), [kind, on] { on ? start(kind) : stop(kind); });
}

void TileManagerKeepAlive::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    count(true);
}

void TileManagerKeepAlive::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    count(false);
}
