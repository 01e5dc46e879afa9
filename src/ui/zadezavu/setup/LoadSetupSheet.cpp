#include "ui/zadezavu/setup/LoadSetupSheet.h"

#include "ui/kit/scale/KitText.h"

#include "foundation/settings/AppLanguage.h"
#include "ui/kit/chrome/Pill.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/chrome/StepLog.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/SheetRenewal.h"
#include "zadezavu/records/LogEntry.h"
#include "zadezavu/shell/setup/LoadSetupModel.h"
#include "zadezavu/store/StationWrites.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using Model = LoadSetupModel;

QLabel* lsPlain(const QString& text, QWidget* parent, double points = 13)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText); // file texts and device names are shown as written
    UIScale::track(label, "font", [label, points] { label->setFont(UIScale::font(label, points)); });
    return label;
}

QLabel* lsSecondary(const QString& text, QWidget* parent, double points = 11)
{
    QLabel* label = lsPlain(text, parent, points);
    KitLook::followSecondary(label);
    return label;
}

QFrame* lsDivider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QGroupBox* lsBox(const QString& title, QWidget* parent, QVBoxLayout*& column)
{
    auto* group = new QGroupBox(title, parent);
    column = new QVBoxLayout(group);
    UIScale::trackLayout(parent, column, 6, QMarginsF(4, 4, 4, 4));
    return group;
}

/// A row of a symbol and a wrapping text, both in the signal colour.
QWidget* lsNote(const QString& symbol, const QString& text, const std::optional<QColor>& color,
                const QString& tip, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(parent, layout, 4);
    if (!symbol.isEmpty()) {
        auto* icon = new QLabel(row);
        const int side = UIScale::px(parent, 12);
        icon->setPixmap(SymbolGlyph::icon(symbol, color.value_or(KitLook::secondary(parent)), side,
                                          parent->devicePixelRatioF())
                            .pixmap(side, side));
        layout->addWidget(icon, 0, Qt::AlignTop);
    }
    QLabel* label = lsPlain(text, row, 11);
    label->setWordWrap(true);
    if (color)
        KitLook::setSignalColor(label, color);
    else
        KitLook::followSecondary(label);
    layout->addWidget(label, 1);
    KitLook::setTip(row, tip);
    return row;
}

std::optional<QColor> lsStyleColor(Model::SummaryRow::Style style)
{
    switch (style) {
    case Model::SummaryRow::Style::orange: return KitColors::orange();
    case Model::SummaryRow::Style::red: return KitColors::red();
    case Model::SummaryRow::Style::plain:
    case Model::SummaryRow::Style::secondary: break;
    }
    return std::nullopt;
}

QColor lsBadgeColor(Model::Badge badge, const QWidget* widget)
{
    switch (badge) {
    case Model::Badge::type:
    case Model::Badge::manual: return KitColors::orange();
    case Model::Badge::serial: return KitColors::green();
    case Model::Badge::name: return KitColors::blue();
    case Model::Badge::skipped: break;
    }
    return KitLook::secondary(widget);
}

} // namespace

LoadSetupSheet::LoadSetupSheet(const SetupFile& file, const std::optional<QString>& title,
                               StationWrites* writes, StationState* connection, QWidget* parent)
    : QDialog(parent)
    , m_model(new LoadSetupModel(file, title, writes, connection, this))
{
    setObjectName(QStringLiteral("loadSetupSheet"));
    // Scaled before its sizes are taken, which read the interface scale.
    UIScaleController::shared().addRoot(this, true);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(m_model->title());
    // Its size where the screen has room; on a smaller one it gives way to
    // its scrolling middle, so the heading and the buttons stay in sight.
    resize(UIScale::px(this, 680), UIScale::px(this, 600));

    auto* column = new QVBoxLayout(this);
    UIScale::trackLayout(this, column, 14, QMarginsF(20, 20, 20, 20));
    buildHeader(column);
    column->addWidget(lsDivider(this));

    m_stack = new QStackedWidget(this);
    m_scroll = new QScrollArea(m_stack);
    m_scroll->setObjectName(QStringLiteral("content"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_stack->addWidget(m_scroll);

    auto* progressPage = new QWidget(m_stack);
    auto* progressColumn = new QVBoxLayout(progressPage);
    progressColumn->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(this, progressColumn, 10);
    m_progressLabel = lsPlain(QString(), progressPage);
    progressColumn->addWidget(m_progressLabel);
    m_progress = new QProgressBar(progressPage);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setRange(0, 1000);
    m_progress->setTextVisible(false);
    progressColumn->addWidget(m_progress);
    m_log = new QListWidget(progressPage);
    m_log->setObjectName(QStringLiteral("log"));
    m_log->setWordWrap(true);
    progressColumn->addWidget(m_log, 1);
    m_stack->addWidget(progressPage);
    column->addWidget(m_stack, 1);

    column->addWidget(lsDivider(this));
    auto* footer = new QHBoxLayout;
    m_status = lsPlain(QString(), this, 12);
    m_status->setObjectName(QStringLiteral("status"));
    footer->addWidget(m_status);
    footer->addStretch(1);
    m_cancel = new QPushButton(L("Tühista", "Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &LoadSetupSheet::reject);
    footer->addWidget(m_cancel);
    m_apply = new QPushButton(L("Rakenda…", "Apply…"), this);
    m_apply->setObjectName(QStringLiteral("apply"));
    m_apply->setAutoDefault(false);
    connect(m_apply, &QPushButton::clicked, this, &LoadSetupSheet::confirmAndApply);
    footer->addWidget(m_apply);
    m_close = new QPushButton(L("Sulge", "Close"), this);
    m_close->setObjectName(QStringLiteral("close"));
    m_close->setDefault(true);
    KitLook::setTip(m_close, L("Sulgeb akna (Return).", "Closes the window (Return)."));
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    footer->addWidget(m_close);
    column->addLayout(footer);

    connect(m_model, &LoadSetupModel::changed, this, &LoadSetupSheet::refresh);
    m_model->autoMap(); // when shown, from the station as it is now
    refresh();
    // It lies over the window and outlives the page a switch of the language
    // makes anew: it comes back in the new words with what was chosen in it,
    // unless it runs or shows how the run ended.
    SheetRenewal::follow(
        this,
        [this, file, title, writes = QPointer<StationWrites>(writes), connection]() -> QDialog* {
            const SetupApplier& applier = m_model->applier();
            QWidget* host = parentWidget() ? parentWidget()->window() : nullptr;
            if (!writes || !host || applier.running() || applier.finished())
                return nullptr;
            auto* next = new LoadSetupSheet(file, title, writes.data(), connection, host);
            next->m_model->takeChoices(*m_model);
            return next;
        },
        [over = bool(qobject_cast<SheetOverlay*>(parentWidget()))](QDialog* next) {
            // Where the old one lay: over the window's page, or as a window of its own.
            if (over)
                SheetOverlay::present(next, next->parentWidget());
            else
                next->open();
        });
}

LoadSetupSheet::~LoadSetupSheet() = default;

void LoadSetupSheet::buildHeader(QVBoxLayout* column)
{
    auto* row = new QHBoxLayout;
    UIScale::trackLayout(this, row, 10);
    auto* icon = new QLabel(this);
    const int side = UIScale::px(this, 30);
    icon->setPixmap(
        SymbolGlyph::icon(QStringLiteral("doc.text"), KitLook::accent(this), side, devicePixelRatioF())
            .pixmap(side, side));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    UIScale::trackLayout(this, lines, 2);
    QLabel* title = lsPlain(m_model->title(), this);
    title->setObjectName(QStringLiteral("title"));
    UIScale::track(title, "font", [title] { title->setFont(UIScale::font(title, 17, QFont::Bold)); });
    lines->addWidget(title);
    lines->addWidget(lsSecondary(m_model->file().name(), this, 13));
    QLabel* saved = lsSecondary(m_model->savedLine(), this);
    saved->setObjectName(QStringLiteral("saved"));
    lines->addWidget(saved);
    if (m_model->file().isFromOfflineSession()) {
        QLabel* offline = lsPlain(Model::offlineFileNote(), this, 11);
        offline->setObjectName(QStringLiteral("offlineFile"));
        KitLook::setSignalColor(offline, QColor(175, 82, 222));
        KitLook::setTip(offline, Model::offlineFileTip());
        lines->addWidget(offline);
    }
    row->addLayout(lines, 1);
    column->addLayout(row);
}

void LoadSetupSheet::refresh()
{
    if (m_menuOpen) {
        m_refreshWaiting = true; // after the open menu has closed
        return;
    }
    const SetupApplier& applier = m_model->applier();
    const bool showProgress = applier.running() || applier.finished();
    m_stack->setCurrentIndex(showProgress ? 1 : 0);
    if (showProgress) {
        refreshProgress();
    } else {
        const int scrolled = m_scroll->verticalScrollBar()->value();
        if (m_content)
            m_content->deleteLater();
        m_content = buildContent();
        m_scroll->setWidget(m_content);
        m_scroll->verticalScrollBar()->setValue(scrolled);
    }
    refreshFooter();
}

QWidget* LoadSetupSheet::buildContent()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    UIScale::trackLayout(this, column, 16, QMarginsF(0, 0, 6, 0));
    column->addWidget(partsBox(content));
    column->addWidget(matchingBox(content));
    if (QWidget* extra = extraBox(content))
        column->addWidget(extra);
    column->addWidget(summaryBox(content));
    column->addStretch(1);
    return content;
}

QWidget* LoadSetupSheet::partsBox(QWidget* parent)
{
    QVBoxLayout* column = nullptr;
    QGroupBox* group = lsBox(L("Mida laadida", "What to load"), parent, column);
    group->setObjectName(QStringLiteral("parts"));
    const auto addSwitch = [&](const char* name, const QString& label, bool on, const QString& tip,
                               auto set) {
        auto* check = new QCheckBox(label, group);
        check->setObjectName(QString::fromLatin1(name));
        check->setChecked(on);
        KitLook::setTip(check, tip);
        connect(check, &QCheckBox::toggled, m_model, set);
        column->addWidget(check);
    };
    addSwitch("doDevices", m_model->devicesLabel(), m_model->doDevices(), m_model->devicesTip(),
              &LoadSetupModel::setDoDevices);
    addSwitch("doAudio", m_model->audioLabel(), m_model->doAudio(), m_model->audioTip(),
              &LoadSetupModel::setDoAudio);
    addSwitch("doRF", Model::rfLabel(), m_model->doRF(), m_model->rfTip(), &LoadSetupModel::setDoRF);
    if (m_model->doRF()) {
        QWidget* warning = lsNote(QStringLiteral("exclamationmark.triangle.fill"), Model::rfWarning(),
                                  KitColors::orange(), Model::rfWarningTip(), group);
        warning->setObjectName(QStringLiteral("rfWarning"));
        column->addWidget(warning);
    }
    if (const auto madi = m_model->madiNote()) {
        QWidget* note = lsNote(QString(), madi->first, std::nullopt, madi->second, group);
        note->setObjectName(QStringLiteral("madiNote"));
        column->addWidget(note);
    }
    return group;
}

QWidget* LoadSetupSheet::matchingBox(QWidget* parent)
{
    QVBoxLayout* column = nullptr;
    QGroupBox* group = lsBox(L("Seadmete vastavus", "Device matching"), parent, column);
    group->setObjectName(QStringLiteral("matching"));
    QLabel* intro = lsSecondary(L("Seadmed seotakse seerianumbri, siis nime järgi (eelistatakse sama "
                                  "tüüpi). Üks baasjaama seade saab olla "
                                  "seotud ainult ühe failis oleva seadmega. Muuda vajadusel käsitsi.",
                                  "Devices are matched by serial number, then by name (same type "
                                  "preferred). A base station device can be "
                                  "matched to only one device in the file. Change manually if needed."),
                                group);
    intro->setWordWrap(true);
    column->addWidget(intro);

    auto* grid = new QGridLayout;
    UIScale::track(grid, this, [this, grid] {
        grid->setHorizontalSpacing(UIScale::px(this, 12));
        grid->setVerticalSpacing(UIScale::px(this, 6));
    });
    const auto heading = [&](const QString& text, int at) {
        QLabel* label = lsPlain(text, group, 11);
        UIScale::track(label, "font", [label] { label->setFont(UIScale::font(label, 11, QFont::Bold)); });
        grid->addWidget(label, 0, at);
    };
    heading(L("Failis", "In file"), 0);
    heading(L("Selles baasjaamas", "On this base station"), 1);
    const QList<Model::SavedDevice> saved = m_model->saved();
    int row = 1;
    for (const Model::SavedDevice& device : saved) {
        auto* names = new QVBoxLayout;
        names->setSpacing(0);
        names->addWidget(lsPlain(device.name, group));
        names->addWidget(lsSecondary(device.type + QStringLiteral(" · SN ") + device.serial, group, 10));
        grid->addLayout(names, row, 0);

        auto* menu = new QPushButton(KitText::buttonText(m_model->menuTitle(device)), group);
        menu->setObjectName(QStringLiteral("target_") + QString::number(device.id));
        UIScale::track(menu, [menu] { menu->setFixedWidth(UIScale::px(menu, 280)); });
        menu->setStyleSheet(QStringLiteral("text-align: left; padding-left: 6px;"));
        KitLook::setTip(menu, m_model->menuTip(device));
        connect(menu, &QPushButton::clicked, this, [this, id = device.id, menu] { openRowMenu(id, menu); });
        grid->addWidget(menu, row, 1, Qt::AlignLeft);

        const Model::BadgeText badge = m_model->matchBadge(device);
        auto* pill = new Pill(badge.word, lsBadgeColor(badge.badge, this), group);
        pill->setObjectName(QStringLiteral("badge_") + QString::number(device.id));
        KitLook::setTip(pill, badge.tip);
        grid->addWidget(pill, row, 2, Qt::AlignLeft);
        ++row;
    }
    grid->setColumnStretch(3, 1);
    column->addLayout(grid);

    if (saved.isEmpty()) {
        column->addWidget(lsSecondary(L("Failis pole seadmeid.", "No devices in the file."), group, 13));
        return group;
    }
    auto* counts = new QHBoxLayout;
    UIScale::trackLayout(this, counts, 10, QMarginsF(0, 4, 0, 0));
    QLabel* summary = lsPlain(m_model->matchingSummary(), group, 11);
    summary->setObjectName(QStringLiteral("matchingSummary"));
    if (m_model->matchingIncomplete())
        KitLook::setSignalColor(summary, KitColors::orange());
    else
        KitLook::followSecondary(summary);
    KitLook::setTip(summary, Model::matchingSummaryTip());
    counts->addWidget(summary);
    counts->addStretch(1);
    auto* fill = new QPushButton(L("Seo ülejäänud järjekorras", "Match the rest in order"), group);
    fill->setObjectName(QStringLiteral("fillInOrder"));
    fill->setAutoDefault(false);
    fill->setEnabled(!m_model->fillPlan().isEmpty());
    KitLook::setTip(fill, m_model->fillTip());
    connect(fill, &QPushButton::clicked, m_model, &LoadSetupModel::fillInOrder);
    counts->addWidget(fill);
    column->addLayout(counts);
    return group;
}

void LoadSetupSheet::openRowMenu(qint64 savedId, QPushButton* button)
{
    const QList<Model::SavedDevice> saved = m_model->saved();
    const auto device =
        std::ranges::find_if(saved, [&](const Model::SavedDevice& d) { return d.id == savedId; });
    if (device == saved.end())
        return;
    // Not exec(): the sheet may go while the menu is up, and the menu with it.
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("rowMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setToolTipsVisible(false);
    for (const Model::MenuEntry& entry : m_model->menu(*device)) {
        if (entry.kind == Model::MenuEntry::Kind::section) {
            menu->addSection(entry.text);
            continue;
        }
        QAction* action = menu->addAction(KitText::buttonText(entry.text));
        action->setEnabled(entry.enabled);
        if (entry.checked)
            action->setIcon(SymbolGlyph::icon(QStringLiteral("checkmark"), QPalette::WindowText));
        connect(action, &QAction::triggered, this, [this, entry, savedId] {
            if (entry.kind == Model::MenuEntry::Kind::move)
                m_model->moveTarget(entry.target, savedId);
            else
                m_model->choose(savedId, entry.target);
        });
    }
    m_menuOpen = true;
    connect(menu, &QMenu::aboutToHide, this, [this] {
        m_menuOpen = false;
        // The chosen entry runs once the menu is hidden; the waiting refresh comes after it.
        QTimer::singleShot(0, this, [this] {
            if (std::exchange(m_refreshWaiting, false))
                refresh();
        });
    });
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}

QWidget* LoadSetupSheet::extraBox(QWidget* parent)
{
    const QList<MobileDevice> free = m_model->freeTargets();
    if (free.isEmpty())
        return nullptr;
    QVBoxLayout* column = nullptr;
    QGroupBox* group = lsBox(m_model->extraTitle(), parent, column);
    group->setObjectName(QStringLiteral("extra"));
    QLabel* caption = lsSecondary(Model::extraCaption(), group);
    caption->setWordWrap(true);
    column->addWidget(caption);
    auto* grid = new QGridLayout;
    UIScale::track(grid, this, [this, grid] {
        grid->setHorizontalSpacing(UIScale::px(this, 12));
        grid->setVerticalSpacing(UIScale::px(this, 6));
    });
    int row = 0;
    for (const MobileDevice& device : free) {
        auto* names = new QVBoxLayout;
        names->setSpacing(0);
        names->addWidget(lsPlain(device.name(), group));
        names->addWidget(lsSecondary(m_model->extraLine(device), group, 10));
        grid->addLayout(names, row, 0);
        auto* picker = new QComboBox(group);
        picker->setObjectName(QStringLiteral("extra_") + QString::number(device.id));
        UIScale::track(picker, [picker] { picker->setFixedWidth(UIScale::px(picker, 200)); });
        for (const Model::ExtraAction action : Model::extraActions())
            picker->addItem(Model::label(action), int(action));
        picker->setCurrentIndex(int(Model::extraActions().indexOf(m_model->action(device.id))));
        KitLook::setTip(picker, Model::extraTip(device));
        connect(picker, &QComboBox::activated, m_model, [this, picker, id = device.id](int index) {
            m_model->setAction(id, Model::ExtraAction(picker->itemData(index).toInt()));
        });
        grid->addWidget(picker, row, 1, Qt::AlignRight);
        ++row;
    }
    grid->setColumnStretch(0, 1);
    column->addLayout(grid);
    return group;
}

QWidget* LoadSetupSheet::summaryBox(QWidget* parent)
{
    QVBoxLayout* column = nullptr;
    QGroupBox* group = lsBox(L("Kokkuvõte", "Summary"), parent, column);
    group->setObjectName(QStringLiteral("summary"));
    UIScale::trackLayout(this, column, 4);
    for (const Model::SummaryRow& row : m_model->summary()) {
        if (!row.lines.isEmpty()) {
            auto* block = new QWidget(group);
            auto* lines = new QVBoxLayout(block);
            lines->setContentsMargins(0, 0, 0, 0);
            UIScale::trackLayout(this, lines, 2);
            lines->addWidget(lsNote(QStringLiteral("exclamationmark.triangle.fill"), row.text,
                                    KitColors::orange(), QString(), block));
            for (const QString& line : row.lines) {
                QLabel* label = lsPlain(line, block, 12);
                label->setWordWrap(true);
                KitLook::setSignalColor(label, KitColors::orange());
                lines->addWidget(label);
            }
            block->setObjectName(QStringLiteral("conflicts"));
            KitLook::setTip(block, row.tip);
            column->addWidget(block);
            continue;
        }
        QLabel* label = lsPlain(row.text, group, 12);
        label->setWordWrap(true);
        if (row.style == Model::SummaryRow::Style::secondary)
            KitLook::followSecondary(label);
        else if (const std::optional<QColor> color = lsStyleColor(row.style))
            KitLook::setSignalColor(label, color);
        KitLook::setTip(label, row.tip);
        column->addWidget(label);
    }
    return group;
}

void LoadSetupSheet::refreshProgress()
{
    const SetupApplier& applier = m_model->applier();
    m_progressLabel->setText(m_model->progressLabel());
    m_progress->setValue(int(applier.progress() * 1000));
    KitLook::setTip(m_progress, m_model->progressTip());
    const QList<SetupApplier::LogLine>& log = applier.log();
    const bool grew = m_log->count() != log.size();
    m_log->clear();
    for (const SetupApplier::LogLine& line : log) {
        QListWidgetItem* item = StepLog::add(m_log, line.text, line.ok);
        item->setToolTip(KitLook::shownTip(Model::logTip(line.ok)));
    }
    if (grew && m_log->count() > 0)
        m_log->scrollToBottom();
}

void LoadSetupSheet::refreshFooter()
{
    const SetupApplier& applier = m_model->applier();
    const bool finished = applier.finished() && !applier.running();
    m_close->setVisible(finished);
    m_cancel->setVisible(!finished);
    m_apply->setVisible(!finished);
    m_cancel->setEnabled(!applier.running());
    KitLook::setTip(m_cancel, Model::cancelTip(applier.running()));
    m_apply->setEnabled(m_model->canApply());
    KitLook::setTip(m_apply, m_model->applyTip());
    if (finished)
        m_close->setFocus();
    const std::optional<Model::StatusNote> note = m_model->statusNote();
    m_status->setVisible(note.has_value());
    if (note) {
        m_status->setText(note->text);
        KitLook::setSignalColor(m_status, note->locked ? KitColors::orange() : KitColors::red());
        KitLook::setTip(m_status, note->tip);
    }
}

void LoadSetupSheet::confirmAndApply()
{
    if (!m_model->canApply())
        return;
    ConfirmPrompt::open(
        this,
        [](const LoadSetupSheet& sheet) {
            ConfirmPrompt prompt{sheet.m_model->confirmTitle(), sheet.m_model->confirmMessage(),
                                 L("Tühista", "Cancel"), L("Rakenda", "Apply")};
            prompt.destructive = true; // Return cancels: only the button applies
            return prompt;
        },
        [](LoadSetupSheet& sheet, bool yes) {
            if (yes)
                sheet.m_model->start();
        });
}

void LoadSetupSheet::reject()
{
    if (m_model->applier().running())
        return; // a run cannot be stopped half-way
    QDialog::reject();
}

void LoadSetupSheet::closeEvent(QCloseEvent* event)
{
    if (m_model->applier().running()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
