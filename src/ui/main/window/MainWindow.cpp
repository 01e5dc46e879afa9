#include "ui/main/window/MainWindow.h"

#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/LayoutCheck.h"
#include "foundation/settings/SettingsResets.h"
#include "platform/Clock.h"
#include "platform/Environment.h"
#include "platform/Teardown.h"
#include "platform/UserDefaults.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/input/WindowUndo.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/main/window/AppMenus.h"
#include "ui/main/window/RootView.h"
#include "ui/shell/PagePlaceholder.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"

#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {

/// The Settings window: its content (or a placeholder) at the size it had last.
class SettingsWindow : public QWidget
{
public:
    SettingsWindow(StationManager& manager, QWidget* parent)
        : QWidget(parent, Qt::Window)
    {
        setObjectName(QStringLiteral("settingsWindow"));
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(L("Seaded", "Settings"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        QWidget* content = nullptr;
        const ShellContext context{manager, StationFaces::shared(manager.active())};
        if (const ShellSlots::Factory& factory = ShellSlots::shared().settingsView)
            content = factory(context, this);
        else if (!ShellSlots::shared().settingsTabs.isEmpty())
            content = makeTabs(context);
        if (!content)
            content = new PagePlaceholder(L("Seaded", "Settings"), this);
        layout->addWidget(content);
        setMinimumSize(SettingsWindowSize::kMinimum.toSize());
        const QSizeF stored = SettingsWindowSize::stored(UserDefaults::standard());
        resize(int(std::max(SettingsWindowSize::kMinimum.width(), stored.width())),
               int(std::max(SettingsWindowSize::kMinimum.height(), stored.height())));
        UIScaleController::shared().addRoot(this, true);
        // Never narrower than its content (all tabs side by side), at any interface scale.
        UIScale::track(this, [this] {
            QMetaObject::invokeMethod(this, &SettingsWindow::fitContent, Qt::QueuedConnection);
        });
        // Ctrl+W closes it from any control; Esc only when no control used it (keyPressEvent).
        auto* close = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
        close->setObjectName(QStringLiteral("closeSettings"));
        connect(close, &QShortcut::activated, this, &QWidget::close);
    }

private:
    QWidget* makeTabs(const ShellContext& context)
    {
        QList<ShellSlots::SettingsTab> tabs = ShellSlots::shared().settingsTabs;
        std::stable_sort(tabs.begin(), tabs.end(),
                         [](const auto& a, const auto& b) { return a.order < b.order; });
        auto* widget = new QTabWidget(this);
        widget->setObjectName(QStringLiteral("settingsTabs"));
        widget->setDocumentMode(true);
        for (const ShellSlots::SettingsTab& tab : tabs)
            if (QWidget* page = tab.factory ? tab.factory(context, widget) : nullptr)
                widget->addTab(page, tab.title ? tab.title() : QString());
        return widget;
    }

    void fitContent()
    {
        const QSize least = SettingsWindowSize::kMinimum.toSize().expandedTo(layout()->minimumSize());
        setMinimumSize(least);
        if (width() < least.width() || height() < least.height())
            resize(size().expandedTo(least));
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Cancel)) {
            // An open sheet goes first, as a dialog of its own would.
            for (SheetOverlay* sheet : findChildren<SheetOverlay*>()) {
                if (sheet->isVisible() && sheet->dialog()) {
                    sheet->dialog()->reject();
                    return;
                }
            }
            close();
            return;
        }
        QWidget::keyPressEvent(event);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // The size the window opens at is the stored one (or smaller when
        // the stored one is below the minimum): not a choice of the user.
        if (!std::exchange(m_sized, true))
            return;
        SettingsWindowSize::update(UserDefaults::standard(), QSizeF(size()));
    }

private:
    bool m_sized = false;
};

} // namespace

MainWindow::MainWindow(StationManager& manager, QWidget* parent)
    : QMainWindow(parent)
    , m_manager(manager)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Corvaneth Air"));
    // What is left of the window once its destructor's body is done goes quietly too.
    Teardown::watch(this);
    m_root = new RootView(m_manager, this);
    setCentralWidget(m_root);
    UIScaleController::shared().addRoot(m_root);
    UIScaleController::shared().addMinWindow(this);
    WindowUndo::install(this); // before the menus, whose Edit entries use it
    m_menus = new AppMenus(*menuBar(), m_manager, *this);
    connect(m_menus, &AppMenus::settingsRequested, this, &MainWindow::showSettings);
    connect(m_menus, &AppMenus::feedbackRequested, m_root, &RootView::openFeedback);
    connect(m_menus, &AppMenus::myFeedbackRequested, m_root, &RootView::openMyFeedback);
    m_memory = windowMemoryEnabled();
    resize(1200, 800);
}

MainWindow::~MainWindow()
{
    // The window's end stops the searches, scans and waits its pages and
    // sheets hold, and tells none of them: they are being taken apart. Its
    // sheets and its page go here, while the window is whole; what is left
    // goes quietly after the watched end below.
    const Teardown::Quiet quiet;
    // Held weakly: one may take another along (a sheet over a sheet).
    QList<QPointer<QWidget>> sheets;
    for (QDialog* dialog : findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
        sheets.append(dialog);
    for (SheetOverlay* overlay : findChildren<SheetOverlay*>())
        sheets.append(overlay);
    for (const QPointer<QWidget>& sheet : std::as_const(sheets))
        delete sheet.data();
    delete m_settings.data();
    delete std::exchange(m_root, nullptr);
}

bool MainWindow::windowMemoryEnabled()
{
    if (LayoutCheck::outputDir())
        return false;
    static const char* const kSwitches[] = {"TELLARION_RUBBER_TEST",   "TELLARION_STRIP_SNAPSHOT",
                                            "TELLARION_SETTINGS_TEST", "TELLARION_EWDX_DISCOVERY_TEST",
                                            "TELLARION_EWDX_TEST",     "TELLARION_ZOOM_TEST",
                                            "TELLARION_COORD_TEST",    "TELLARION_TINYSA_TEST"};
    for (const char* name : kSwitches) {
        if (Environment::value(QString::fromLatin1(name)))
            return false;
    }
    return true;
}

void MainWindow::restoreWindowState()
{
    if (!m_memory)
        return;
    const UserDefaults& defaults = UserDefaults::standard();
    if (const std::optional<QByteArray> frame = defaults.data(kFrameKey)) {
        restoreGeometry(*frame);
        // Restoring moves a frame that lies off every screen, but keeps its size: one kept from a larger
        // screen would run past this one's edges, its bottom and right controls out of reach.
        if (const QScreen* screen = this->screen(); screen && !isMaximized()) {
            const QRect outer = frameGeometry();
            const QMargins decoration(geometry().left() - outer.left(), geometry().top() - outer.top(),
                                      outer.right() - geometry().right(),
                                      outer.bottom() - geometry().bottom());
            const QSize least = minimumSize().grownBy(decoration);
            const QRect fitted = fittedFrame(outer, screen->availableGeometry(), least);
            if (fitted != outer)
                setGeometry(fitted.marginsRemoved(decoration));
        }
    }
    if (defaults.boolValue(kFullScreenKey) && !isFullScreen()) {
        QPointer<MainWindow> self(this);
        Clock::shared().singleShot(300, this, [self] {
            if (self)
                self->showFullScreen();
        });
    }
}

QRect MainWindow::fittedFrame(QRect frame, const QRect& available, const QSize& least)
{
    frame.setSize(frame.size().boundedTo(available.size()).expandedTo(least));
    frame.moveRight(std::min(frame.right(), available.right()));
    frame.moveBottom(std::min(frame.bottom(), available.bottom()));
    frame.moveLeft(std::max(frame.left(), available.left()));
    frame.moveTop(std::max(frame.top(), available.top()));
    return frame;
}

void MainWindow::showSettings()
{
    if (!m_settings)
        m_settings = new SettingsWindow(m_manager, this);
    m_settings->show();
    m_settings->raise();
    m_settings->activateWindow();
}

void MainWindow::saveFrame()
{
    if (m_memory && m_started && !isFullScreen())
        UserDefaults::standard().set(kFrameKey, saveGeometry());
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && m_memory && m_started) {
        const bool full = isFullScreen();
        if (UserDefaults::standard().boolValue(kFullScreenKey) != full ||
            !UserDefaults::standard().contains(kFullScreenKey))
            UserDefaults::standard().set(kFullScreenKey, full);
    }
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    saveFrame();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    saveFrame();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    saveFrame();
    QMainWindow::closeEvent(event);
}

void MainWindow::setVisible(bool visible)
{
    // Built while the window is still hidden, the station page is laid out
    // once with the window and shown with it, instead of each of its
    // widgets being shown and the window laid out again a turn later. The
    // native window is made first: the window system sets it up while the
    // page is built.
    if (visible && !isVisible()) {
        create();
        m_root->start();
    }
    QMainWindow::setVisible(visible);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    m_started = true;
}
