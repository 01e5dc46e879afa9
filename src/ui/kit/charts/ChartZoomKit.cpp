#include "ui/kit/charts/ChartZoomKit.h"

#include "foundation/kit/KitSettings.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/input/TextFocus.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolButton>

ChartKeyZoomMonitor::ChartKeyZoomMonitor(QWidget* chart)
    : QObject(chart)
    , m_chart(chart)
{
    m_zoomer.viewIsInActiveWindow = [this] {
        return m_chart && m_chart->window() && QApplication::activeWindow() == m_chart->window();
    };
}

ChartKeyZoomMonitor::~ChartKeyZoomMonitor()
{
    uninstall();
}

void ChartKeyZoomMonitor::install()
{
    if (m_installed)
        return;
    m_installed = true;
    qApp->installEventFilter(this);
}

void ChartKeyZoomMonitor::uninstall()
{
    if (m_installed && qApp)
        qApp->removeEventFilter(this);
    m_installed = false;
    m_zoomer.stop();
}

bool ChartKeyZoomMonitor::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    auto* ke = static_cast<QKeyEvent*>(event);
    // A key the focus widget ignores travels up to its parents: decide once.
    const Seen seen{int(type), ke->timestamp(), ke->key(), event};
    if (seen.type == m_last.type && seen.timestamp == m_last.timestamp && seen.key == m_last.key &&
        seen.event == m_last.event)
        return false;
    m_last = seen;
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target)
        return false;

    ChartKeyEvent e;
    e.type = type == QEvent::KeyPress ? ChartKeyEvent::down : ChartKeyEvent::up;
    e.text = ke->key() == Qt::Key_Space                           ? QStringLiteral(" ")
             : (ke->key() >= Qt::Key_A && ke->key() <= Qt::Key_Z) ? QString(QChar(ke->key())).toLower()
             : (ke->key() >= Qt::Key_0 && ke->key() <= Qt::Key_9) ? QString(QChar(ke->key()))
                                                                  : ke->text();
    e.isSpace = ke->key() == Qt::Key_Space;
    const auto mods = ke->modifiers();
    e.command = mods.testFlag(Qt::ControlModifier);
    e.controlOrOption = mods.testFlag(Qt::MetaModifier) || mods.testFlag(Qt::AltModifier);
    e.autoRepeat = ke->isAutoRepeat();
    const QWidget* window = m_chart ? m_chart->window() : nullptr;
    e.ownedByChart = window && QApplication::activeWindow() == window && target->window() == window;
    // A typed "g" must type a g.
    e.editingText = TextFocus::isEditingText(QApplication::focusWidget());
    const bool consumed = m_zoomer.handle(e);
    if (consumed)
        event->accept();
    return consumed;
}

ChartZoomButtons::ChartZoomButtons(QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_out = new QToolButton(this);
    m_in = new QToolButton(this);
    m_out->setAccessibleName(QStringLiteral("minus.magnifyingglass"));
    m_in->setAccessibleName(QStringLiteral("plus.magnifyingglass"));
    row->addWidget(m_out);
    row->addWidget(m_in);
    connect(m_out, &QToolButton::clicked, this, &ChartZoomButtons::zoomOut);
    connect(m_in, &QToolButton::clicked, this, &ChartZoomButtons::zoomIn);
    // Also when placed in a scaled tree after being built: no font change
    // reaches the buttons then, and their icons would keep the first scale.
    UIScale::track(this, [this] { applyMetrics(); });
}

void ChartZoomButtons::setCanZoom(bool canOut, bool canIn)
{
    m_out->setEnabled(canOut);
    m_in->setEnabled(canIn);
}

void ChartZoomButtons::setTips(const QString& outTip, const QString& inTip)
{
    m_outTip = outTip;
    m_inTip = inTip;
    applyMetrics();
}

void ChartZoomButtons::applyMetrics()
{
    static_cast<QHBoxLayout*>(layout())->setSpacing(UIScale::px(this, 4));
    const int s = UIScale::px(this, 14);
    const QColor c = palette().color(QPalette::ButtonText);
    m_out->setIcon(SymbolGlyph::icon(QStringLiteral("minus.magnifyingglass"), c, s, devicePixelRatioF()));
    m_in->setIcon(SymbolGlyph::icon(QStringLiteral("plus.magnifyingglass"), c, s, devicePixelRatioF()));
    m_out->setIconSize(QSize(s, s));
    m_in->setIconSize(QSize(s, s));
    const bool tips = KitSettings::tooltipsOn();
    m_out->setToolTip(tips ? KitLook::plainTip(m_outTip) : QString());
    m_in->setToolTip(tips ? KitLook::plainTip(m_inTip) : QString());
}

bool ChartZoomButtons::event(QEvent* event)
{
    if (KitLook::takesColoursAnew(this, event))
        applyMetrics();
    return QWidget::event(event);
}
