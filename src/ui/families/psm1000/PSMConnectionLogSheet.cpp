#include "ui/families/psm1000/PSMConnectionLogSheet.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "links/shure/psm1000/screen/PSMLogSheetTexts.h"
#include "platform/Clock.h"
#include "ui/families/psm1000/PSMViewKit.h"
#include "ui/kit/chrome/WarningTip.h"
#include "ui/kit/controls/SymbolButton.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr OtherSystemKind::Value kLogKind = OtherSystemKind::psm1000;

QLabel* logSheetBold(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    UIScale::followText(label, 12.0 / 13.0, QFont::Bold);
    return label;
}

} // namespace

PSMConnectionLogSheet::PSMConnectionLogSheet(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("psmConnectionLogSheet"));
    setWindowTitle(L("Ühenduse test ja logi", "Connection test and log"));
    auto* column = new QVBoxLayout(this);
    UIScale::track(this, [this, column] {
        const int pad = UIScale::px(this, 20);
        column->setContentsMargins(pad, pad, pad, pad);
        column->setSpacing(UIScale::px(this, 12));
        setFixedSize(UIScale::px(this, 720), UIScale::px(this, 600));
    });

    auto* title = new QLabel(L("Ühenduse test ja logi", "Connection test and log"), this);
    UIScale::followText(title, 15.0 / 13.0, QFont::Bold);
    column->addWidget(title);

    auto* tests = new QVBoxLayout;
    UIScale::trackLayout(this, tests, 6);
    auto* testHeader = new QHBoxLayout;
    testHeader->addWidget(logSheetBold(L("TCP 2202 ühenduse test", "TCP 2202 connection test"), this));
    testHeader->addStretch(1);
    m_test = new QPushButton(L("Testi uuesti", "Test again"), this);
    m_test->setObjectName(QStringLiteral("psmLogTestAgain"));
    m_test->setAutoDefault(false); // Return starts no network test
    SymbolButton::set(m_test, QStringLiteral("arrow.clockwise"));
    ShellTip::set(m_test,
                  L("Avab iga saatjaga eraldi TCP ühenduse ja mõõdab aja (põhiühendust ei segata)",
                    "Opens a separate TCP connection to each transmitter and measures the time (the main "
                    "connection is not disturbed)"));
    connect(m_test, &QPushButton::clicked, this, [] { PSM1000Manager::shared().diagnostics().runTests(); });
    testHeader->addWidget(m_test);
    tests->addLayout(testHeader);
    m_rowsColumn = new QVBoxLayout;
    UIScale::trackLayout(this, m_rowsColumn, 6);
    tests->addLayout(m_rowsColumn);
    column->addLayout(tests);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    column->addWidget(divider);

    auto* logHeader = new QHBoxLayout;
    m_logHeader = logSheetBold(QString(), this);
    m_logHeader->setObjectName(QStringLiteral("psmLogHeader"));
    logHeader->addWidget(m_logHeader);
    logHeader->addStretch(1);
    m_clear = new QPushButton(L("Tühjenda", "Clear"), this);
    m_clear->setObjectName(QStringLiteral("psmLogClear"));
    m_clear->setAutoDefault(false);
    ShellTip::set(m_clear, L("Tühjendab logi", "Clears the log"));
    connect(m_clear, &QPushButton::clicked, this, [] { PSM1000Manager::shared().diagnostics().clearLog(); });
    logHeader->addWidget(m_clear);
    column->addLayout(logHeader);

    auto* note =
        new QLabel(L("Mõõdikuraportid (AUDIO_IN_LVL_L/_R) logisse ei lähe – need saab kopeerida "
                     "kanaliriba menüüst „Kopeeri mõõtmised“.",
                     "Meter reports (AUDIO_IN_LVL_L/_R) are not logged – copy them from the channel strip "
                     "menu “Copy measurements”."),
                   this);
    note->setWordWrap(true);
    UIScale::followText(note, UIScale::kCaption);
    PSMViewKit::setSecondary(note);
    column->addWidget(note);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("psmLogList"));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setUniformItemSizes(true);
    m_list->setTextElideMode(Qt::ElideRight);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setFrameShape(QFrame::NoFrame);
    UIScale::track(m_list, "style", [this] {
        m_list->setStyleSheet(
            QStringLiteral("QListWidget{background:%1; border-radius:%2px; padding:%3px;}")
                .arg(KitColors::withAlpha(KitColors::secondary(palette()), 0.06).name(QColor::HexArgb))
                .arg(UIScale::px(this, 6))
                .arg(UIScale::px(this, 6)));
    });
    UIScale::track(
        m_list, [this] { m_list->setFont(KitText::steadyDigits(UIScale::textFont(m_list, 11.0 / 13.0))); });
    column->addWidget(m_list, 1);

    auto* buttons = new QHBoxLayout;
    m_copy = new QPushButton(L("Kopeeri logi", "Copy log"), this);
    m_copy->setObjectName(QStringLiteral("psmLogCopy"));
    m_copy->setAutoDefault(false);
    SymbolButton::set(m_copy, QStringLiteral("doc.on.doc"));
    ShellTip::set(m_copy, L("Kopeerib logi ja testi tulemused lõikelauale",
                            "Copies the log and test results to the clipboard"));
    connect(m_copy, &QPushButton::clicked, this, &PSMConnectionLogSheet::copyLog);
    buttons->addWidget(m_copy);
    buttons->addStretch(1);
    auto* close = new QPushButton(L("Sulge", "Close"), this);
    close->setObjectName(QStringLiteral("psmLogClose"));
    close->setAutoDefault(false);
    ShellTip::set(close, L("Sulgeb akna (Esc)", "Closes the window (Esc)"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(close);
    column->addLayout(buttons);

    connect(&PSM1000Manager::shared(), &PSM1000Manager::changed, this, &PSMConnectionLogSheet::refresh);
    connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this, &PSMConnectionLogSheet::refresh);
    refresh();
}

void PSMConnectionLogSheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_tested)
        return;
    m_tested = true;
    QTimer::singleShot(0, &PSM1000Manager::shared(),
                       [] { PSM1000Manager::shared().diagnostics().runTests(); });
}

void PSMConnectionLogSheet::rebuildRows()
{
    for (QWidget* row : std::as_const(m_rows))
        row->deleteLater();
    m_rows.clear();
    PSM1000Manager& psm = PSM1000Manager::shared();
    const QDateTime now = Clock::shared().now();
    for (const PSMDevice& device : psm.devices()) {
        auto* row = new QWidget(this);
        row->setObjectName(QStringLiteral("psmLogTestRow"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        UIScale::trackLayout(row, line, 8);
        const auto found = psm.diagnostics().tests().constFind(device.id);
        const std::optional<PSMConnResult> result =
            found == psm.diagnostics().tests().cend() ? std::nullopt : std::optional<PSMConnResult>(*found);

        auto* dot = new QLabel(QStringLiteral("●"), row);
        dot->setObjectName(QStringLiteral("psmLogDot"));
        const PSMLogSheetTexts::Dot kind = PSMLogSheetTexts::resultDot(result);
        PSMViewKit::setTextColor(dot, kind == PSMLogSheetTexts::Dot::ok ? KitColors::green()
                                      : kind == PSMLogSheetTexts::Dot::failed
                                          ? KitColors::orange()
                                          : KitColors::secondary(palette()));
        UIScale::followText(dot, UIScale::kCaption2);
        line->addWidget(dot);

        QLabel* host = PSMViewKit::plainLabel(device.id, row);
        UIScale::track(host, "width", [host] { host->setFixedWidth(UIScale::px(host, 130)); });
        line->addWidget(host);
        QLabel* name = PSMViewKit::plainLabel(device.deviceName, row);
        PSMViewKit::setSecondary(name);
        UIScale::track(name, "width", [name] { name->setFixedWidth(UIScale::px(name, 120)); });
        line->addWidget(name);
        QLabel* text = PSMViewKit::plainLabel(PSMLogSheetTexts::resultText(result), row);
        text->setObjectName(QStringLiteral("psmLogResult"));
        line->addWidget(text);
        if (const std::optional<QString> warning = psm.adapters().subnetWarning(device.id)) {
            auto* mark = new QToolButton(row);
            mark->setAutoRaise(true);
            mark->setStyleSheet(QStringLiteral("border:none; color:%1;").arg(KitColors::orange().name()));
            SymbolButton::set(mark, QStringLiteral("exclamationmark.triangle.fill"), 11);
            WarningTip::attach(mark, *warning);
            line->addWidget(mark);
        }
        line->addStretch(1);
        QLabel* link = PSMViewKit::plainLabel(PSMLogSheetTexts::mainLinkText(device, now), row);
        link->setObjectName(QStringLiteral("psmLogMainLink"));
        UIScale::followText(link, UIScale::kCaption);
        PSMViewKit::setSecondary(link);
        line->addWidget(link);
        m_rowsColumn->addWidget(row);
        m_rows.insert(device.id, row);
    }
}

void PSMConnectionLogSheet::refresh()
{
    PSM1000Manager& psm = PSM1000Manager::shared();
    const OtherSystems& systems = OtherSystems::shared();
    m_test->setEnabled(PSMLogSheetTexts::canTest(systems.isEnabled(kLogKind),
                                                 systems.access(kLogKind) == SystemAccess::offline,
                                                 !psm.hosts().isEmpty()));
    // The rows are few and carry results that change with every test step.
    rebuildRows();

    const QList<PSMLogLine>& log = psm.diagnostics().log();
    m_logHeader->setText(PSMLogSheetTexts::logHeader(log.size()));
    m_copy->setEnabled(!log.isEmpty());
    const QColor secondary = KitColors::secondary(palette());
    const QColor primary = palette().color(QPalette::Text);
    m_list->setUpdatesEnabled(false);
    m_list->clear();
    for (const PSMLogLine& line : log) {
        auto* item = new QListWidgetItem(PSMDiagnostics::lineText(line), m_list);
        item->setForeground(line.dir == u"•" ? secondary : primary);
    }
    m_list->setUpdatesEnabled(true);
    const std::optional<qint64> last = log.isEmpty() ? std::nullopt : std::optional<qint64>(log.last().id);
    // Follow a new newest line; the sheet opens at the oldest and an emptied log stays put.
    if (last && last != m_lastLineId && m_primed)
        m_list->scrollToBottom();
    m_lastLineId = last;
    m_primed = true;
}

void PSMConnectionLogSheet::copyLog()
{
    PSM1000Manager& psm = PSM1000Manager::shared();
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(
        PSMLogSheetTexts::copyText(psm.devices(), psm.diagnostics().tests(), psm.diagnostics().logText()));
    ToastCenter::shared().show(L("Logi kopeeritud", "Log copied"));
}
