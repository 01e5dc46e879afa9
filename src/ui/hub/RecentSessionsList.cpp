#include "ui/hub/RecentSessionsList.h"

#include "ui/kit/chrome/TextFit.h"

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
        UIScale::trackLayout(this, row, 8, QMarginsF(0, 3, 0, 3));
        auto* icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("recentSessionIcon"));
        const bool session = info.suffix() == SessionDocument::kExtension;
        const QString symbol = session ? QStringLiteral("doc.text") : QStringLiteral("shippingbox");
        icon->setProperty("symbol", symbol);
        UIScale::track(icon, [icon, symbol] {
            const int side = UIScale::px(icon, 18);
            icon->setFixedWidth(side);
            SymbolGlyph::show(icon, symbol, QPalette::Highlight, side);
        });
        row->addWidget(icon);

        auto* name = new QLabel(info.completeBaseName(), this);
        name->setTextFormat(Qt::PlainText);
        name->setObjectName(QStringLiteral("recentSessionName"));
        UIScale::followText(name, 1.0);
        row->addWidget(name);

        auto* folder = new QLabel(this);
        folder->setObjectName(QStringLiteral("recentSessionFolder"));
        const QString folderText = RecentSessionsList::folderText(path);
        folder->setProperty("fullText", folderText);
        // Shortened again at a new scale: the room and the font both change.
        UIScale::track(folder, [folder, folderText] {
            const QFont caption = UIScale::textFont(folder, UIScale::kCaption);
            folder->setFont(caption);
            folder->setText(TextFit::elided(folder, 0, QFontMetrics(caption), folderText,
                                            UIScale::px(folder, 260), TextFit::Shortening::allowed,
                                            Qt::ElideMiddle));
        });
        KitLook::followSecondary(folder);
        row->addWidget(folder, 1);

        if (current) {
            auto* open = new QLabel(L("avatud", "open"), this);
            open->setObjectName(QStringLiteral("recentSessionOpen"));
            UIScale::followText(open, UIScale::kCaption);
            KitLook::followSecondary(open);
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

RecentSessionsList::RecentSessionsList(std::function<void(const QString& path)> open, QWidget* parent)
    : QWidget(parent)
    , m_open(std::move(open))
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(this, m_layout, 4);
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
    auto* heading = new QLabel(L("Viimati avatud", "Recently opened"), this);
    heading->setObjectName(QStringLiteral("recentSessionsHeading"));
    UIScale::followText(heading, 1.0, QFont::DemiBold);
    // 2 pt more above the heading than the list's spacing, inside the heading so it follows a new scale.
    UIScale::track(heading, [heading] {
        heading->setContentsMargins(0, UIScale::px(heading, 6) - UIScale::px(heading, 4), 0, 0);
    });
    m_layout->addWidget(heading);
    const std::optional<QString> current = sessions.currentPath();
    for (const QString& path : recent.mid(0, kShown)) {
        auto* row = new RecentSessionRow(path, current && *current == path, this);
        connect(row, &QPushButton::clicked, this, [this, path] { m_open(path); });
        m_layout->addWidget(row);
    }
}
