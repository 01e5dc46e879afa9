#include "ui/settings/SavedPasswordsSections.h"

#include "foundation/security/Keychain.h"
#include "foundation/settings/AppSettings.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellSymbol.h"
#include "ui/shell/ShellTip.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/stations/StationTabs.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationRead.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

QLabel* secondary(const QString& text, QWidget* parent, bool small)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setForegroundRole(QPalette::PlaceholderText);
    if (small) {
        UIScale::track(label, [label] {
            label->setFont(UIScale::font(label, UIScale::baseFont().pointSizeF() * 0.85));
        });
    }
    return label;
}

} // namespace

SavedPasswordsSections::SavedPasswordsSections(AppSettings& settings, StationTabs* tabs, QWidget* parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_tabs(tabs)
    , m_model(settings)
{
    setObjectName(QStringLiteral("savedPasswords"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(this, layout, 12);

    auto* passwords = new QGroupBox(L("Paroolid", "Passwords"), this);
    auto* passwordsLayout = new QVBoxLayout(passwords);
    m_shared = new QCheckBox(
        L("Kasuta sama parooli kõigil baasjaamadel", "Use the same password on all base stations"),
        passwords);
    m_shared->setObjectName(QStringLiteral("sharedPassword"));
    passwordsLayout->addWidget(m_shared);
    m_note = secondary(L("Ühine parool salvestatakse järgmisel ühendamisel.",
                         "The shared password is saved on the next connection."),
                       passwords, true);
    m_note->setObjectName(QStringLiteral("sharedNote"));
    passwordsLayout->addWidget(m_note);
    layout->addWidget(passwords);
    connect(m_shared, &QCheckBox::toggled, this, [this](bool on) {
        m_model.setShared(on, sourceOf(m_tabs ? m_tabs->activeTab().read.get() : nullptr));
        refreshSwitch();
    });

    auto* saved = new QGroupBox(L("Salvestatud paroolid", "Saved passwords"), this);
    m_rows = new QVBoxLayout(saved);
    layout->addWidget(saved);

    connect(&m_model, &SavedPasswords::entriesChanged, this, &SavedPasswordsSections::rebuildRows);
    refreshSwitch();
    rebuildRows();
}

std::optional<SharedPasswordSource> SavedPasswordsSections::sourceOf(const StationRead* store)
{
    if (!store)
        return std::nullopt;
    SharedPasswordSource source{StationIdentity::host(*store), std::nullopt,
                                StationIdentity::displayName(*store), StationIdentity::isOffline(*store)};
    if (const std::optional<JSONValue> identity = store->resource(ResourcePaths::kIdentity))
        if (const std::optional<JSONValue> serial = (*identity)[QStringLiteral("serial")])
            source.serial = serial->stringValue();
    return source;
}

void SavedPasswordsSections::askToForget(const SavedPasswordEntry& entry)
{
    ConfirmPrompt::open(
        this,
        [entry](const SavedPasswordsSections& sections) {
            ConfirmPrompt prompt{L("Unustada parool?", "Forget the password?"), sections.m_model.title(entry),
                                 L("Loobu", "Cancel"), L("Unusta", "Forget")};
            prompt.destructive = true;
            return prompt;
        },
        [entry](SavedPasswordsSections& sections, bool yes) {
            sections.m_model.forget(entry, [yes](const QString&) { return yes; });
            sections.refreshSwitch();
        });
}

void SavedPasswordsSections::refreshSwitch()
{
    const QSignalBlocker block(m_shared);
    const bool on = m_settings.sharedPassword();
    m_shared->setChecked(on);
    ShellTip::set(m_shared,
                  on ? L("Sees: üks ühine parool võtmehoidjas; seda proovitakse igal baasjaamal, millel oma "
                         "parooli pole. Uus parool salvestatakse ühisena.",
                         "On: one shared password in the Keychain; it is tried on every base station that "
                         "has no password of its own. A new password is saved as the shared one.")
                     : L("Väljas: iga baasjaama parool salvestatakse eraldi selle seerianumbri järgi "
                         "(töötab ka IP muutumisel).",
                         "Off: each base station's password is saved separately by its serial number "
                         "(works even if the IP changes)."));
    m_note->setVisible(m_model.sharedPending());
}

void SavedPasswordsSections::rebuildRows()
{
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    QWidget* box = m_rows->parentWidget();
    const QList<SavedPasswordEntry>& entries = m_model.entries();
    if (m_model.locked()) {
        QLabel* locked = secondary(L("Võtmehoidja on lukus: selle paroolid on näha, kui see on avatud.",
                                     "The Keychain is locked: its passwords show once it is unlocked."),
                                   box, false);
        locked->setObjectName(QStringLiteral("keychainLocked"));
        m_rows->addWidget(locked);
    } else if (entries.isEmpty()) {
        QLabel* empty = secondary(L("Võtmehoidjas pole ühtegi Corvaneth Airi parooli.",
                                    "No Corvaneth Air passwords in the Keychain."),
                                  box, false);
        empty->setObjectName(QStringLiteral("noPasswords"));
        m_rows->addWidget(empty);
    }
    for (const SavedPasswordEntry& entry : entries) {
        auto* row = new QWidget(box);
        row->setObjectName(QStringLiteral("passwordRow"));
        row->setProperty("account", entry.account);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        const bool shared = entry.account == QLatin1String(Keychain::kSharedAccount);
        line->addWidget(
            new ShellSymbol(shared ? QStringLiteral("key.horizontal.fill") : QStringLiteral("key.fill"),
                            row->palette().color(QPalette::PlaceholderText), 14, row));
        auto* texts = new QVBoxLayout;
        UIScale::trackLayout(row, texts, 1);
        auto* title = new QLabel(m_model.title(entry), row);
        title->setTextFormat(Qt::PlainText);
        title->setObjectName(QStringLiteral("title"));
        texts->addWidget(title);
        QLabel* detail = secondary(m_model.detail(entry), row, true);
        detail->setObjectName(QStringLiteral("detail"));
        texts->addWidget(detail);
        line->addLayout(texts, 1);
        QLabel* hidden = secondary(SavedPasswords::kHiddenPassword, row, false);
        ShellTip::set(hidden, L("Parooli ei näidata kunagi", "The password is never shown"));
        line->addWidget(hidden);
        auto* forget = new QPushButton(L("Unusta…", "Forget…"), row);
        forget->setObjectName(QStringLiteral("forget"));
        forget->setAutoDefault(false);
        ShellTip::set(
            forget,
            L("Kustutab selle parooli võtmehoidjast; järgmisel ühendamisel tuleb see uuesti sisestada",
              "Deletes this password from the Keychain; you will enter it again on the next "
              "connection"));
        connect(forget, &QPushButton::clicked, this, [this, entry] { askToForget(entry); });
        line->addWidget(forget);
        m_rows->addWidget(row);
    }
}
