/*
 * Shows the base station's name as a label and swaps it in place for an editor row, both pages of
 * one stacked layout whose current page is the only record of the editing state. Store changes and
 * language changes lead to refresh(), which redraws the label, tips and button text but leaves the
 * typed text alone. A double click, caught by the event filter, fills the editor from the store.
 * Saving returns to the label at once and starts the rename in the background, so the label keeps
 * the old name until the store reports a new one.
 */
#include "ui/zadezavu/overview/BaseStationNameField.h"

#include "ui/kit/chrome/ElidedLabel.h"

#include "ui/kit/chrome/PeerName.h"

#include "foundation/params/DeviceName.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationFacts.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationWrites.h"

#include <QCoroTask>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <algorithm>

namespace {

// Both arguments are taken by value because the coroutine can outlive the call that started it.
// The QPointer turns null if the writer is destroyed before the check, and then nothing is sent.
QCoro::Task<> renameStationInBackground(QPointer<StationWrites> writes, QString name)
{
    // The outcome is the store's to report (lastError); the field shows the mirror.
    if (writes)
        co_await writes->renameBaseStation(std::move(name));
}

} // namespace

BaseStationNameField::BaseStationNameField(StationWrites* writes, QWidget* parent)
    : QWidget(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
{
    setObjectName(QStringLiteral("stationNameField"));
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);

    // The station chose it: one line, cut as every peer's name; the
    // editor a double-click opens shows it whole.
    m_name = PeerName::label(this);
    m_name->setTipWhileShortened(false);
    QFont medium = m_name->font();
    medium.setWeight(QFont::Medium);
    m_name->setFont(medium);
    m_name->installEventFilter(this);
    m_stack->addWidget(m_name);

    m_editorRow = new QWidget(this);
    auto* row = new QHBoxLayout(m_editorRow);
    row->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(this, row, 6);
    m_edit = new QLineEdit(m_editorRow);
    UIScale::track(m_edit, [this] { m_edit->setFixedWidth(UIScale::px(m_edit, 200)); });
    m_edit->installEventFilter(this);
    // textChanged, unlike textEdited, also fires for setText(), so the name startEditing() loads
    // is filtered in the same way as typed or pasted text.
    connect(m_edit, &QLineEdit::textChanged, this, &BaseStationNameField::clean);
    connect(m_edit, &QLineEdit::returnPressed, this, &BaseStationNameField::save);
    row->addWidget(m_edit);
    m_save = new QPushButton(m_editorRow);
    m_save->setDefault(true);
    connect(m_save, &QPushButton::clicked, this, &BaseStationNameField::save);
    row->addWidget(m_save);
    row->addStretch(1);
    m_stack->addWidget(m_editorRow);

    // Without a store there is nothing to listen to, and the refresh() below still fills in the
    // placeholder, tips and button text.
    if (m_store) {
        StationChanges::hear(*m_store, {ResourcePaths::kSite}, this, [this] { refresh(); });
        StationChanges::hear(*m_store, StationFact::ReadOnlyReason, this, [this] { refresh(); });
    }
    refresh();
}

bool BaseStationNameField::isEditing() const
{
    return m_stack->currentWidget() == m_editorRow;
}

void BaseStationNameField::refresh()
{
    const QString name = m_store ? StationFacts::baseStationName(*m_store) : QString();
    m_name->setFullText(name.isEmpty() ? QString(QChar(0x2013)) : name);
    const std::optional<QString> reason = m_store ? StationNotices::readOnlyReason(*m_store) : std::nullopt;
    KitLook::setTip(m_name,
                    reason ? L("Nime ei saa praegu muuta: ", "The name cannot be changed now: ") + *reason
                           : L("Topeltklõps muudab baasjaama nime (salvestub baasjaama, näha ka WebUI-s)",
                               "Double-click to rename the base station (saved on the base station, "
                               "also shown in the WebUI)"));
    KitLook::setTip(m_edit, L("Baasjaama uus nimi (kuni 32 märki). Enter salvestab, Esc tühistab",
                              "New base station name (up to 32 characters). Return saves, Esc cancels"));
    m_save->setText(L("Salvesta", "Save"));
    KitLook::setTip(m_save, L("Kirjutab uue nime baasjaama, see on näha ka WebUI-s (Enter)",
                              "Writes the new name to the base station, also shown in the WebUI (Return)"));
}

// Replaces the text only when sanitising altered it. The setText() here fires textChanged again,
// and that nested call ends at the equality test once the text needs no more cleaning.
void BaseStationNameField::clean(const QString& text)
{
    const QString cleaned = DeviceName::sanitize(text, DeviceName::kStationMaxLength);
    if (cleaned == text)
        return;
    // Dropping characters before the caret moves it back by as many.
    const int caret = m_edit->cursorPosition();
    // With 35 allowed characters, a limit of 32 and the caret at 35, dropped is 3 and the caret
    // lands at 32. The clamp covers a caret smaller than the loss: caret 2 with 5 dropped gives 0,
    // not -3.
    const int dropped = int(text.size() - cleaned.size());
    m_edit->setText(cleaned);
    m_edit->setCursorPosition(std::clamp(caret - dropped, 0, int(cleaned.size())));
}

// Loading the store's name overwrites text left by a cancelled edit. The row becomes the current
// page before setFocus(), as a hidden editor cannot hold the focus, and selecting all lets the
// first key replace the old name.
void BaseStationNameField::startEditing()
{
    m_edit->setText(m_store ? StationFacts::baseStationName(*m_store) : QString());
    m_stack->setCurrentWidget(m_editorRow);
    m_edit->setFocus(Qt::OtherFocusReason);
    m_edit->selectAll();
}

void BaseStationNameField::cancelEditing()
{
    m_stack->setCurrentWidget(m_name);
}

void BaseStationNameField::save()
{
    // The editor keeps its text after closing, so a call while the label is shown would otherwise
    // send that leftover as a new name.
    if (!isEditing())
        return;
    const QString name = m_edit->text();
    m_stack->setCurrentWidget(m_name);
    renameStationInBackground(m_writes, name);
}

bool BaseStationNameField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_name && event->type() == QEvent::MouseButtonDblClick) {
        startEditing();
        return true;
    }
    // Esc is consumed here. Passed on, it could reach an enclosing dialog and close that as well.
    if (watched == m_edit && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        cancelEditing();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void BaseStationNameField::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        refresh();
    QWidget::changeEvent(event);
}
