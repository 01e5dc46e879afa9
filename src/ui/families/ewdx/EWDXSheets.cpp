/*
 * Two window-modal dialogs in front of an EW-DX manager: one hands it an address with a password,
 * or a new password for a known host, and the other mirrors its connection log. Both build their
 * widgets in the constructor and are opened through a static present() that parents them to the
 * host's window. In the first, each edit of the address re-evaluates the confirm button, and
 * accept() passes the typed text on and closes. In the second, logChanged drives follow(), which
 * compares the log with what it wrote last and appends where it can. Both keep a reference to the
 * manager, so it must outlive them.
 */
#include "ui/families/ewdx/EWDXSheets.h"

#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "links/sennheiser/ewdx/screen/EWDXViewRules.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/controls/SheetButtons.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The text is forced to plain, so markup inside a found receiver's text shows literally instead of
// being rendered. The font is set inside a tracker under the key "font", which lets a later
// tracker with the same key take its place, as the host label does.
QLabel* ewdxSheetLabel(const QString& text, QWidget* parent, double points,
                       QFont::Weight weight = QFont::Normal, bool secondary = false)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    UIScale::track(label, "font",
                   [label, points, weight] { label->setFont(UIScale::font(label, points, weight)); });
    if (secondary) {
        KitLook::followInk(label, KitColors::secondary);
    }
    return label;
}

} // namespace

// ---- add and password --------------------------------------------------------------------------

EWDXAddSheet::EWDXAddSheet(EWDXManager& ew, const std::optional<QString>& host,
                           const std::optional<EWDXFound>& found, QWidget* parent)
    : QDialog(parent)
    , m_ew(ew)
    , m_host(host)
{
    setObjectName(QStringLiteral("ewdxAddSheet"));
    UIScaleController::shared().addRoot(this, true);
    setWindowModality(Qt::WindowModal);
    auto* column = new QVBoxLayout(this);

    m_title = ewdxSheetLabel(host ? L("EW-DX parool", "EW-DX password")
                                  : L("Lisa EW-DX vastuvõtja", "Add EW-DX receiver"),
                             this, 17, QFont::Bold);
    column->addWidget(m_title);
    if (found) {
        m_found = ewdxSheetLabel(EWDXBarRules::foundModel(*found) + QStringLiteral(" · ") +
                                     EWDXBarRules::foundIdentity(*found),
                                 this, 12, QFont::Bold);
        column->addWidget(m_found);
    }
    // The mode is fixed for the sheet's life. With a host the address is a plain label and
    // m_address stays nullptr, so other methods must test m_host before they touch the field.
    if (host) {
        QLabel* shown = ewdxSheetLabel(*host, this, 12);
        // Replaces the label's own font tracker, which would give back the sheet's face.
        UIScale::track(shown, "font",
                       [shown] { shown->setFont(KitText::steadyDigits(UIScale::font(shown, 12))); });
        column->addWidget(shown);
    } else {
        m_address = new QLineEdit(this);
        m_address->setObjectName(QStringLiteral("ewdxAddress"));
        m_address->setPlaceholderText(L("IP-aadress, nt 192.168.1.50", "IP address, e.g. 192.168.1.50"));
        if (found)
            m_address->setText(found->address());
        // Connected after the preset text is set: updateEnabled() uses m_confirm, which is still
        // nullptr here, so a textChanged from the preset would crash.
        connect(m_address, &QLineEdit::textChanged, this, &EWDXAddSheet::updateEnabled);
        column->addWidget(m_address);
    }
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("ewdxPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setPlaceholderText(L("3rd Party Access parool", "3rd Party Access password"));
    column->addWidget(m_password);
    QLabel* help = ewdxSheetLabel(
        L("Püsivara 4.x: luba Control Cockpitis seade → Access → 3rd Party Access → Edit → Secure ja määra "
          "parool "
          "(10–64 märki: suur- ja väiketäht, number, erimärk). Kasutajanimi on alati „api“. Parool "
          "salvestatakse "
          "võtmehoidjasse.\nPüsivara 3.x kasutab vana SSCv1 protokolli – soovitatav on uuendada.",
          "Firmware 4.x: in Control Cockpit enable device → Access → 3rd Party Access → Edit → Secure and "
          "set a "
          "password (10–64 chars: upper and lower case, digit, special). The user name is always “api”. The "
          "password is stored in the Keychain.\nFirmware 3.x uses the old SSCv1 protocol – updating is "
          "recommended."),
        this, 10, QFont::Normal, true);
    help->setWordWrap(true);
    column->addWidget(help);
    // After the help's own tracker: its height is measured in its scaled font.
    UIScale::track(this, [this, column, help] {
        // At a scale of 1 the sheet is 460 wide and two margins of 20 leave 420 for the help text.
        // The 460 here and in the height formula must stay equal, or the text is measured for
        // other line breaks than it gets.
        setFixedWidth(UIScale::px(this, 460));
        const int pad = UIScale::px(this, 20);
        column->setContentsMargins(pad, pad, pad, pad);
        column->setSpacing(UIScale::px(this, 12));
        // The sheet takes its height from its rows: the wrapped text asks for its own at the sheet's width.
        help->setMinimumHeight(help->heightForWidth(UIScale::px(this, 460) - 2 * pad));
    });

    const SheetButtons foot =
        SheetButtons::make(this, {L("Tühista", "Cancel"), host ? L("Salvesta", "Save") : L("Lisa", "Add")});
    m_confirm = foot.action;
    connect(m_confirm, &QPushButton::clicked, this, &EWDXAddSheet::accept);
    column->addLayout(foot.row);
    // Sets the starting state, since no signal has done so yet: off for an empty address, on for a
    // preset one and in password mode.
    updateEnabled();
}

EWDXAddSheet* EWDXAddSheet::present(EWDXManager& ew, const std::optional<QString>& host,
                                    const std::optional<EWDXFound>& found, QWidget* host_)
{
    if (!host_)
        return nullptr;
    QWidget* window = host_->window();
    // The window owns the sheet as its parent; the returned pointer does not pass ownership to the
    // caller.
    auto* sheet = new EWDXAddSheet(ew, host, found, window);
    SheetOverlay::present(sheet, window);
    return sheet;
}

// In password mode the || stops at m_host and never reaches the null m_address. Otherwise three
// blanks keep the button off, while "a b" turns it on, since only emptiness is tested. The
// password plays no part, so an empty one does not block confirming.
void EWDXAddSheet::updateEnabled()
{
    // Only blanks count as empty here; the manager trims line breaks too.
    m_confirm->setEnabled(m_host || !QString(m_address->text()).remove(u' ').isEmpty());
}

void EWDXAddSheet::accept()
{
    // accept() is a public slot and can be called without the button, so the button's state is
    // tested again; a blank address then leaves the sheet open.
    if (!m_confirm->isEnabled())
        return;
    // Copied before the field is cleared, or the manager would receive nothing. The field is
    // already empty when the manager is called.
    const QString password = m_password->text();
    m_password->clear();
    if (m_host)
        m_ew.setPassword(password, *m_host);
    else
        m_ew.addDevice(m_address->text(), password);
    // This override replaces QDialog's own slot, so without the base call the sheet would stay
    // open.
    QDialog::accept();
}

// ---- log ---------------------------------------------------------------------------------------

EWDXLogSheet::EWDXLogSheet(EWDXManager& ew, QWidget* parent)
    : QDialog(parent)
    , m_ew(ew)
{
    setObjectName(QStringLiteral("ewdxLogSheet"));
    UIScaleController::shared().addRoot(this, true);
    setWindowModality(Qt::WindowModal);
    // Set once and outside the tracker below, so a size the user has dragged is not reset when the
    // scale changes.
    resize(UIScale::px(this, 760), UIScale::px(this, 520));
    auto* column = new QVBoxLayout(this);
    UIScale::track(this, [this, column] {
        const int pad = UIScale::px(this, 20);
        column->setContentsMargins(pad, pad, pad, pad);
        column->setSpacing(UIScale::px(this, 10));
    });
    column->addWidget(
        ewdxSheetLabel(L("EW-DX ühenduse logi", "EW-DX connection log"), this, 17, QFont::Bold));
    QLabel* caption = ewdxSheetLabel(
        L("Ühendamise sammud, tellimused, tagasilükkamised ja iga tee esimene vastus. Paroole logisse ei "
          "kirjutata.",
          "Connection steps, subscriptions, rejections and the first reply of each path. Passwords are never "
          "logged."),
        this, 10, QFont::Normal, true);
    caption->setWordWrap(true);
    column->addWidget(caption);

    m_list = new QPlainTextEdit(this);
    m_list->setObjectName(QStringLiteral("ewdxLog"));
    m_list->setReadOnly(true);
    m_list->setLineWrapMode(QPlainTextEdit::NoWrap);
    UIScale::track(m_list, [this] { m_list->setFont(KitText::steadyDigits(UIScale::font(m_list, 10))); });
    column->addWidget(m_list, 1);

    auto* buttons = new QHBoxLayout;
    m_clear = new QPushButton(L("Tühjenda", "Clear"), this);
    // Buttons in a QDialog are auto-default, so a focused Clear or Copy would take Return for
    // itself. With this off on both, Return goes to the default button, Close.
    m_clear->setAutoDefault(false);
    // The list is not touched here; follow() is the one place that writes it.
    connect(m_clear, &QPushButton::clicked, this, [this] { m_ew.clearLog(); });
    buttons->addWidget(m_clear);
    m_copy = new QPushButton(L("Kopeeri", "Copy"), this);
    m_copy->setAutoDefault(false);
    // Copies from the manager's log at the moment of the click, not from the text of the list.
    connect(m_copy, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(EWDXLogText::text(m_ew.log())); });
    buttons->addWidget(m_copy);
    buttons->addStretch(1);
    m_close = new QPushButton(L("Sulge", "Close"), this);
    m_close->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(m_close);
    column->addLayout(buttons);

    connect(&m_ew, &EWDXManager::logChanged, this, &EWDXLogSheet::follow);
    // First fill: m_shown is still 0, so this takes the full rewrite.
    follow();
}

EWDXLogSheet* EWDXLogSheet::present(EWDXManager& ew, QWidget* host)
{
    if (!host)
        return nullptr;
    QWidget* window = host->window();
    auto* sheet = new EWDXLogSheet(ew, window);
    SheetOverlay::present(sheet, window);
    return sheet;
}

QStringList EWDXLogSheet::rows() const
{
    const QString text = m_list->toPlainText();
    // Splitting an empty text would give one empty row, so an empty log is answered with an empty
    // list instead.
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

// Brings the list in line with the log. It depends on entries being added at the end and on ids
// telling entries apart; an entry changed in place under the same first id would not be redrawn.
void EWDXLogSheet::follow()
{
    const QList<EWDXLogEntry>& log = m_ew.log();
    QScrollBar* bar = m_list->verticalScrollBar();
    // Read before the text changes, because both setPlainText() and appendPlainText() can move the
    // bar.
    const int at = bar->value();
    // The log counts as continued when it still starts with the same entry and has not shrunk.
    // With 3 rows shown and 5 entries now, indexes 3 and 4 are appended. If the oldest entry was
    // dropped the first id differs, and after clearing the log is empty; both rewrite the whole
    // text.
    const bool continues =
        !log.isEmpty() && m_shown > 0 && log.first().id == m_first && log.size() >= m_shown;
    if (!continues) {
        QStringList lines;
        lines.reserve(log.size());
        for (const EWDXLogEntry& entry : log)
            lines.append(EWDXLogText::line(entry));
        m_list->setPlainText(lines.join(u'\n'));
    } else {
        for (qsizetype i = m_shown; i < log.size(); ++i)
            m_list->appendPlainText(EWDXLogText::line(log.at(i)));
    }
    // Recorded after either path, as the next call judges continuation by this pair. An empty log
    // leaves 0 and a null id, which forces a rewrite next time.
    m_shown = log.size();
    m_first = log.isEmpty() ? QUuid() : log.first().id;
    // New lines arrive at the end without moving what the user reads.
    bar->setValue(at);
}

void EWDXLogSheet::showEvent(QShowEvent* event)
{
    // The bar's maximum depends on the height of the list, which is not settled in the
    // constructor, so the jump to the newest line waits until the sheet is shown.
    QDialog::showEvent(event);
    QScrollBar* bar = m_list->verticalScrollBar();
    bar->setValue(bar->maximum());
}
