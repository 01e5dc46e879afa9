#include "ui/hub/NetworkSearchSheet.h"

#include "foundation/families/FamilyLabels.h"
#include "foundation/settings/AppLanguage.h"
#include "session/NetworkSearch.h"
#include "ui/hub/HubStyle.h"
#include "ui/kit/chrome/ActivitySpinner.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellSlots.h"
#include "ui/shell/ShellSymbol.h"
#include "ui/shell/ShellTip.h"
#include "zadezavu/stations/StationDiscovery.h"
#include "zadezavu/stations/StationTabs.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QString groupKey(std::optional<OtherSystemKind> kind)
{
    return kind ? kind->rawValue() : QStringLiteral("zadezavu");
}

/// The indented one-line texts of a group (waiting, offline).
QLabel* groupNote(const QString& text, QWidget* parent)
{
    QLabel* label = HubStyle::label(text, HubStyle::kCallout, QFont::Normal, true, parent);
    label->setWordWrap(true);
    UIScale::track(label, [label] { label->setContentsMargins(UIScale::px(label, 28), 0, 0, 0); });
    return label;
}

QWidget* header(const QString& symbol, const QString& title, const QString& note, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(parent, layout, 8);
    auto* icon = new ShellSymbol(symbol, HubStyle::accent, 16, row);
    UIScale::track(icon, [icon] { icon->setFixedWidth(UIScale::px(icon, 20)); });
    layout->addWidget(icon);
    layout->addWidget(HubStyle::label(title, HubStyle::kHeadline, QFont::DemiBold, false, row));
    layout->addStretch(1);
    QLabel* noteLabel = HubStyle::label(note, HubStyle::kCaption, QFont::Normal, true, row);
    noteLabel->setObjectName(QStringLiteral("groupNote"));
    // An empty note takes no room: as an empty label it kept the width it was first given.
    noteLabel->setVisible(!note.isEmpty());
    layout->addWidget(noteLabel);
    return row;
}

/// A found row: title and subtitle on one line each, the trailing controls at the end.
QWidget* foundRow(const QString& title, const QString& subtitle, QWidget* parent, QHBoxLayout*& trailing)
{
    auto* row = new HubPanel(8, false, parent);
    row->setObjectName(QStringLiteral("foundRow"));
    auto* layout = new QHBoxLayout(row);
    UIScale::trackLayout(parent, layout, 10, QMarginsF(10, 4, 10, 4));
    auto* texts = new QVBoxLayout;
    UIScale::trackLayout(parent, texts, 1);
    QLabel* titleLabel = HubStyle::label(title, HubStyle::kBody, QFont::Normal, false, row);
    titleLabel->setObjectName(QStringLiteral("rowTitle"));
    QLabel* subtitleLabel = HubStyle::label(subtitle, HubStyle::kCaption, QFont::Normal, true, row);
    subtitleLabel->setObjectName(QStringLiteral("rowSubtitle"));
    for (QLabel* label : {titleLabel, subtitleLabel}) {
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        texts->addWidget(label);
    }
    layout->addLayout(texts, 1);
    trailing = new QHBoxLayout;
    UIScale::trackLayout(parent, trailing, 8);
    layout->addLayout(trailing);
    return row;
}

QWidget* mark(const QString& symbol, const QString& text, QColor color, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("mark"));
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(parent, layout, 4);
    layout->addWidget(new ShellSymbol(symbol, color, 12, box));
    QLabel* label = HubStyle::label(text, HubStyle::kBody, QFont::Normal, false, box);
    KitLook::setSignalColor(label, color);
    label->setObjectName(QStringLiteral("markText"));
    layout->addWidget(label);
    return box;
}

} // namespace

NetworkSearchSheet::NetworkSearchSheet(const ShellContext& context, StationDiscovery& stations,
                                       QWidget* parent)
    : QDialog(parent)
    , m_tabs(context.tabs())
    , m_search(new NetworkSearch(stations, this))
{
    setObjectName(QStringLiteral("networkSearchSheet"));
    // 640 × 620 where there is room; a window too short for it takes the height from the list, never
    // the Done button below it.
    UIScale::track(this, [this] {
        setFixedWidth(UIScale::px(this, 640));
        setMaximumHeight(UIScale::px(this, 620));
        updateGeometry();
    });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* head = new QWidget(this);
    auto* headRow = new QHBoxLayout(head);
    UIScale::trackLayout(this, headRow, -1, QMarginsF(20, 20, 20, 20));
    auto* titles = new QVBoxLayout;
    UIScale::trackLayout(this, titles, 2);
    QLabel* title = HubStyle::label(QString(), HubStyle::kTitle2, QFont::Bold, false, head);
    titles->addWidget(title);
    QLabel* about = HubStyle::label(QString(), HubStyle::kCallout, QFont::Normal, true, head);
    about->setWordWrap(true);
    titles->addWidget(about);
    headRow->addLayout(titles, 1);
    headRow->addWidget(new ActivitySpinner(14, head), 0, Qt::AlignTop);
    column->addWidget(head);
    auto divider = [this] {
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Plain);
        return line;
    };
    column->addWidget(divider());

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_content = new QWidget;
    m_groups = new QVBoxLayout(m_content);
    UIScale::trackLayout(this, m_groups, 18, QMarginsF(20, 20, 20, 20));
    m_groups->addStretch(1);
    scroll->setWidget(m_content);
    column->addWidget(scroll, 1);
    column->addWidget(divider());

    auto* foot = new QHBoxLayout;
    UIScale::trackLayout(this, foot, -1, QMarginsF(14, 14, 14, 14));
    foot->addStretch(1);
    auto* doneButton = new QPushButton(this);
    doneButton->setObjectName(QStringLiteral("done"));
    doneButton->setDefault(true);
    connect(doneButton, &QPushButton::clicked, this, &QDialog::accept);
    foot->addWidget(doneButton);
    column->addLayout(foot);

    connect(m_search, &NetworkSearch::changed, this, &NetworkSearchSheet::rebuild);
    // The sheet stays open while the page beneath is made anew in another language: its words follow.
    KitText::followLanguage(this, [this, title, about, doneButton] {
        setWindowTitle(L("Otsi võrgust seadmeid", "Find devices on the network"));
        title->setText(L("Otsi võrgust seadmeid", "Find devices on the network"));
        about->setText(L("Arvuti peab olema seadmetega samas võrgus (kaabel või Wi-Fi). Otsing jätkub, kuni "
                         "aken on lahti.",
                         "The computer must be on the same network as the devices (cable or Wi-Fi). "
                         "Searching continues while this window is open."));
        doneButton->setText(L("Valmis", "Done"));
        rebuild();
    });
}

QSize NetworkSearchSheet::sizeHint() const
{
    return {UIScale::px(this, 640), UIScale::px(this, 620)};
}

NetworkSearchSheet::~NetworkSearchSheet()
{
    m_search->stopAll();
    // The typed passwords go with the sheet.
    m_passwords.clear();
}

void NetworkSearchSheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_search->startAll();
}

void NetworkSearchSheet::done(int result)
{
    m_search->stopAll();
    m_passwords.clear();
    QDialog::done(result);
}

QWidget* NetworkSearchSheet::group(std::optional<OtherSystemKind> kind) const
{
    return m_groupWidgets.value(groupKey(kind));
}

QLineEdit* NetworkSearchSheet::passwordField(OtherSystemKind kind, const QString& rowId) const
{
    return m_passwordFields.value(kind.rawValue() + QLatin1Char('|') + rowId).data();
}

void NetworkSearchSheet::rebuild()
{
    // A password being typed keeps its focus across the rebuild.
    QString typing;
    int cursor = 0;
    for (auto it = m_passwordFields.cbegin(); it != m_passwordFields.cend(); ++it) {
        if (it.value() && it.value()->hasFocus()) {
            typing = it.key();
            cursor = it.value()->cursorPosition();
        }
    }
    for (QWidget* widget : std::as_const(m_groupWidgets))
        delete widget;
    m_groupWidgets.clear();
    m_passwordFields.clear();
    QWidget* stations = stationsGroup(m_content);
    m_groupWidgets.insert(groupKey(std::nullopt), stations);
    m_groups->insertWidget(m_groups->count() - 1, stations);
    for (const OtherSystemKind kind : NetworkSearch::kinds()) {
        QWidget* family = familyGroup(kind, m_content);
        m_groupWidgets.insert(groupKey(kind), family);
        m_groups->insertWidget(m_groups->count() - 1, family);
    }
    if (QLineEdit* field = m_passwordFields.value(typing).data()) {
        field->setFocus();
        field->setCursorPosition(cursor);
    }
}

QWidget* NetworkSearchSheet::stationsGroup(QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("group_zadezavu"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(this, column, 6);
    const QList<DiscoveredStation>& found = m_search->stations();
    column->addWidget(header(QStringLiteral("antenna.radiowaves.left.and.right"), QStringLiteral("Zadezavu"),
                             QString::number(found.size()), box));
    if (found.isEmpty())
        column->addWidget(
            groupNote(L("Otsin… (seni pole midagi leitud)", "Searching… (nothing found yet)"), box));
    StationTabs* tabs = &m_tabs;
    for (const DiscoveredStation& station : found) {
        QHBoxLayout* trailing = nullptr;
        column->addWidget(foundRow(NetworkSearch::stationTitle(station),
                                   NetworkSearch::stationSubtitle(station), box, trailing));
        const std::optional<QString> serial =
            station.serial.isEmpty() ? std::nullopt : std::optional<QString>(station.serial);
        const ReadTab existing = tabs->existingTab(station.ip, serial, nullptr);
        if (existing) {
            auto* open = new QPushButton(L("Ava", "Open"), box);
            open->setObjectName(QStringLiteral("open"));
            connect(open, &QPushButton::clicked, this, [this, tabs, existing] {
                tabs->activate(*existing.read);
                accept();
            });
            trailing->addWidget(open);
        } else {
            auto* connectButton = new QPushButton(L("Ühenda…", "Connect…"), box);
            connectButton->setObjectName(QStringLiteral("connect"));
            ShellTip::set(connectButton,
                          L("Avab ühendamise vaate selle aadressiga – sisesta baasjaama parool",
                            "Opens the connect view with this address – enter the base station password"));
            const QString ip = station.ip;
            connect(connectButton, &QPushButton::clicked, this, [this, tabs, ip] {
                tabs->openConnect(ip);
                accept();
            });
            trailing->addWidget(connectButton);
        }
    }
    return box;
}

QWidget* NetworkSearchSheet::familyGroup(OtherSystemKind kind, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("group_") + kind.rawValue());
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(this, column, 6);
    column->addWidget(header(FamilyLabels::icon(kind), kind.title(), NetworkSearch::note(kind), box));
    switch (NetworkSearch::state(kind)) {
    case NetworkSearch::GroupState::off: {
        auto* row = new QWidget(box);
        auto* layout = new QHBoxLayout(row);
        UIScale::trackLayout(this, layout, -1, QMarginsF(28, 0, 0, 0));
        layout->addWidget(
            HubStyle::label(L("Otsimiseks lülita süsteem sisse.", "Turn the system on to search for it."),
                            HubStyle::kCallout, QFont::Normal, true, row));
        auto* turnOn = new QPushButton(L("Lülita sisse", "Turn on"), row);
        turnOn->setObjectName(QStringLiteral("turnOn"));
        connect(turnOn, &QPushButton::clicked, this, [this, kind] { m_search->turnOn(kind); });
        layout->addWidget(turnOn);
        layout->addStretch(1);
        column->addWidget(row);
        return box;
    }
    case NetworkSearch::GroupState::offline:
        column->addWidget(
            groupNote(L("Süsteem on ühenduseta režiimis – vali selle vaates „Ainult vaatamine“ või "
                        "„Muutmine“.",
                        "The system is in offline mode – choose “View only” or “Online” in its view."),
                      box));
        return box;
    case NetworkSearch::GroupState::searching: break;
    }
    const QList<NetworkSearch::Row> rows = NetworkSearch::rows(kind);
    if (rows.isEmpty())
        column->addWidget(
            groupNote(L("Otsin… (seni pole midagi leitud)", "Searching… (nothing found yet)"), box));
    const QColor green = KitColors::green();
    const QColor secondary = KitColors::secondary(palette());
    for (const NetworkSearch::Row& row : rows) {
        QHBoxLayout* trailing = nullptr;
        column->addWidget(foundRow(row.title, row.subtitle, box, trailing));
        switch (row.trailing) {
        case FamilySearchRow::Trailing::added:
            trailing->addWidget(mark(QStringLiteral("checkmark"), L("Lisatud", "Added"), green, box));
            break;
        case FamilySearchRow::Trailing::automatic:
            trailing->addWidget(
                mark(QStringLiteral("checkmark"), L("Lisatakse ise", "Added automatically"), green, box));
            break;
        case FamilySearchRow::Trailing::visible:
            trailing->addWidget(mark(QStringLiteral("eye"), L("Nähtav", "Visible"), secondary, box));
            break;
        case FamilySearchRow::Trailing::add: {
            const QString key = kind.rawValue() + QLatin1Char('|') + row.id;
            if (row.asksPassword) {
                auto* field = new QLineEdit(box);
                field->setObjectName(QStringLiteral("password"));
                field->setEchoMode(QLineEdit::Password);
                field->setPlaceholderText(L("parool", "password"));
                UIScale::track(field, [field] { field->setFixedWidth(UIScale::px(field, 130)); });
                ShellTip::set(field, L("Seadme parool (Sennheiser Control Cockpit / WebUI)",
                                       "Device password (Sennheiser Control Cockpit / WebUI)"));
                field->setText(m_passwords.value(key));
                connect(field, &QLineEdit::textEdited, this,
                        [this, key](const QString& text) { m_passwords.insert(key, text); });
                m_passwordFields.insert(key, field);
                trailing->addWidget(field);
            }
            auto* add = new QPushButton(L("Lisa", "Add"), box);
            add->setObjectName(QStringLiteral("add"));
            const QString id = row.id;
            connect(add, &QPushButton::clicked, this,
                    [this, kind, id, key] { NetworkSearch::add(kind, id, m_passwords.value(key)); });
            trailing->addWidget(add);
            break;
        }
        }
    }
    return box;
}
