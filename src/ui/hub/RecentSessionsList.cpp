#include "ui/hub/RecentSessionsList.h"

#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "session/SessionManager.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

/// A flat button whose whole area opens the file; the row's content lies on it.
class RecentSessionRow : public QPushButton
{
public:
    RecentSessionRow(const QString& path, bool current, QWidget* parent)
        : QPushButton(parent)
    {
        setObjectName(QStringLiteral("recentSessionRow"));
        setFlat(true);
        setCursor(Qt::PointingHandCursor);
        setProperty("path", path);
        KitLook::setTip(this, path);
        const QFileInfo info(path);

        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, UIScale::px(this, 3), 0, UIScale::px(this, 3));
        row->setSpacing(UIScale::px(this, 8));
        auto* icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("recentSessionIcon"));
        const bool session = info.suffix() == SessionDocument::kExtension;
        const QString symbol = session ? QStringLiteral("doc.text") : QStringLiteral("shippingbox");
        icon->setProperty("symbol", symbol);
        const int side = UIScale::px(this, 18);
        icon->setFixedWidth(side);
        SymbolGlyph::show(icon, symbol, QPalette::Highlight, side);
        row->addWidget(icon);

        auto* name = new QLabel(info.completeBaseName(), this);
        name->setObjectName(QStringLiteral("recentSessionName"));
        name->setFont(UIScale::textFont(this, 1.0));
        row->addWidget(name);

        const QFont caption = UIScale::textFont(this, 10.0 / 13.0);
        auto* folder = new QLabel(this);
        folder->setObjectName(QStringLiteral("recentSessionFolder"));
        folder->setFont(caption);
        const QString folderText = RecentSessionsList::folderText(path);
        folder->setProperty("fullText", folderText);
        folder->setText(
            QFontMetrics(caption).elidedText(folderText, Qt::ElideMiddle, UIScale::px(this, 260)));
        QPalette secondary = folder->palette();
        secondary.setColor(QPalette::WindowText, KitLook::secondary(this));
        folder->setPalette(secondary);
        row->addWidget(folder, 1);

        if (current) {
            auto* open = new QLabel(L("avatud", "open"), this);
            open->setObjectName(QStringLiteral("recentSessionOpen"));
            open->setFont(caption);
            open->setPalette(secondary);
            row->addWidget(open);
        }
        // Clicks belong to the button, not to the labels on it.
        for (QLabel* label : findChildren<QLabel*>())
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
        setMinimumHeight(row->sizeHint().height());
    }

    [[nodiscard]] QSize sizeHint() const override { return layout()->sizeHint(); }
};

} // namespace

RecentSessionsList::RecentSessionsList(StationManager& manager, QWidget* parent)
    : QWidget(parent)
    , m_manager(manager)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SessionManager& sessions = SessionManager::shared();
    connect(&sessions, &SessionManager::recentChanged, this, &RecentSessionsList::rebuild);
    connect(&sessions, &SessionManager::currentChanged, this, &RecentSessionsList::rebuild);
    connect(&AppSettings::shared(), &AppSettings::changed, this, &RecentSessionsList::rebuild);
    rebuild();
}

QString RecentSessionsList::folderText(const QString& filePath)
{
    const QString folder = QFileInfo(filePath).absolutePath();
    const QString home = QDir::homePath();
    if (folder == home)
        return QStringLiteral("~");
    if (folder.startsWith(home + QLatin1Char('/')))
        return QLatin1Char('~') + folder.mid(home.size());
    return folder;
}

void RecentSessionsList::rebuild()
{
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    const SessionManager& sessions = SessionManager::shared();
    const QStringList& recent = sessions.recent();
    // Nothing at all, not even the layout's spacing, while there are no files.
    if (recent.isEmpty()) {
        setHidden(true);
        return;
    }
    if (parentWidget())
        setHidden(false);
    m_layout->setSpacing(UIScale::px(this, 4));
    m_layout->addSpacing(UIScale::px(this, 6) - m_layout->spacing());
    auto* heading = new QLabel(L("Viimati avatud", "Recently opened"), this);
    heading->setObjectName(QStringLiteral("recentSessionsHeading"));
    heading->setFont(UIScale::textFont(this, 1.0, QFont::DemiBold));
    m_layout->addWidget(heading);
    const std::optional<QString> current = sessions.currentPath();
    for (const QString& path : recent.mid(0, kShown)) {
        auto* row = new RecentSessionRow(path, current && *current == path, this);
        StationManager* manager = &m_manager;
        connect(row, &QPushButton::clicked, this,
                [manager, path] { SessionManager::shared().open(path, *manager); });
        m_layout->addWidget(row);
    }
}
