/*
 * Runs the sending of an offline setup as one dialog with two pages in a stack: first the choice
 * of a real target station, then a LoadSetupSheet embedded in the same window. The choice itself,
 * its list of stations and its error live in m_chooser; refresh only mirrors them into the widgets
 * and must follow each change made to it. accept moves from the first page to the second instead
 * of closing, and m_load being set marks that the move has happened. From then on the load page
 * decides the size, the handling of cancel and the result.
 */
#include "ui/zadezavu/offline/OfflineSyncSheet.h"

#include "foundation/settings/AppLanguage.h"
#include "ui/kit/chrome/NameComboBox.h"
#include "ui/kit/controls/SheetButtons.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellSymbol.h"
#include "ui/zadezavu/setup/LoadSetupSheet.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWrites.h"

#include <QColor>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

/// A line of a symbol and a wrapping text in one signal colour.
QWidget* syncSignalLine(const QString& symbol, const QColor& color, QLabel*& text, QWidget* parent)
{
    // Creates the label itself and hands it back through the reference, so that the caller can set
    // its words later. The ink is worked out once, from the parent's palette, and shared by symbol
    // and text.
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    const QColor ink = KitColors::ink(color, parent->palette());
    line->addWidget(new ShellSymbol(symbol, ink, 13, row), 0, Qt::AlignTop);
    text = new QLabel(row);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    QPalette palette = text->palette();
    palette.setColor(QPalette::WindowText, ink);
    text->setPalette(palette);
    line->addWidget(text, 1);
    return row;
}

} // namespace

// The chooser takes over the shared source, which may be null: the page then shows a fixed tint
// and no name after "Offline: ".
OfflineSyncSheet::OfflineSyncSheet(StationManager& manager, std::shared_ptr<StationRead> source,
                                   QWidget* parent)
    : QDialog(parent)
    , m_chooser(manager, std::move(source))
{
    setObjectName(QStringLiteral("offlineSyncSheet"));
    // Scaled before its sizes are taken, which read the interface scale.
    UIScaleController::shared().addRoot(this, true);
    setWindowModality(Qt::WindowModal);
    auto* outer = new QVBoxLayout(this);
    // The pages bring their own margins. With none here, the load page fills the sheet exactly
    // when accept gives the sheet that page's size.
    outer->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    outer->addWidget(m_stack);

    auto* page = new QWidget(m_stack);
    page->setObjectName(QStringLiteral("chooserPage"));
    auto* column = new QVBoxLayout(page);

    auto* header = new QHBoxLayout;
    const QColor tint =
        m_chooser.source() ? StationIdentity::offlineColor(*m_chooser.source()) : QColor(175, 82, 222);
    header->addWidget(new ShellSymbol(QStringLiteral("arrow.triangle.2.circlepath.icloud"), tint, 28, page),
                      0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    UIScale::trackLayout(page, titles, 2);
    auto* title = new QLabel(page);
    title->setObjectName(QStringLiteral("title"));
    UIScale::followText(title, UIScale::kTitle2, QFont::Bold);
    auto* from =
        new QLabel(QStringLiteral("Offline: ") +
                       (m_chooser.source() ? StationIdentity::displayName(*m_chooser.source()) : QString()),
                   page);
    from->setObjectName(QStringLiteral("source"));
    // Station names are shown literally, not read as rich text.
    from->setTextFormat(Qt::PlainText);
    KitLook::followInk(from, KitColors::secondary);
    titles->addWidget(title);
    titles->addWidget(from);
    header->addLayout(titles, 1);
    column->addLayout(header);

    m_pickerRow = new QWidget(page);
    auto* pickerLine = new QHBoxLayout(m_pickerRow);
    pickerLine->setContentsMargins(0, 0, 0, 0);
    auto* pickerLabel = new QLabel(m_pickerRow);
    m_picker = new NameComboBox(m_pickerRow);
    m_picker->setObjectName(QStringLiteral("target"));
    pickerLabel->setBuddy(m_picker);
    pickerLine->addWidget(pickerLabel);
    pickerLine->addWidget(m_picker, 1);
    column->addWidget(m_pickerRow);
    m_note = new QLabel(page);
    m_note->setWordWrap(true);
    KitLook::followInk(m_note, KitColors::secondary);
    UIScale::followText(m_note, UIScale::kCaption);
    column->addWidget(m_note);

    // This text changes with the language alone, so a local captured by the language handler is
    // enough. The error text changes with the chooser's state and therefore needs a member.
    QLabel* noneText = nullptr;
    m_none = syncSignalLine(QStringLiteral("bolt.horizontal.circle"), KitColors::orange(), noneText, page);
    m_none->setObjectName(QStringLiteral("noStation"));
    column->addWidget(m_none);
    m_errorRow =
        syncSignalLine(QStringLiteral("exclamationmark.triangle.fill"), KitColors::red(), m_error, page);
    m_error->setObjectName(QStringLiteral("error"));
    column->addWidget(m_errorRow);
    column->addStretch(1);

    const SheetButtons foot =
        SheetButtons::make(page, {QString(), QString(), QString(), QString(), QStringLiteral("cancel"),
                                  QStringLiteral("continue")});
    m_continue = foot.action;
    column->addLayout(foot.row);
    m_stack->addWidget(page);

    // Done before the first refresh, which then shows the preselected station in the picker and
    // enables Continue for it.
    m_chooser.preselect();
    // activated fires only for a choice by the user, not when refresh sets the row in code. The
    // first row carries no id, so choosing it gives an invalid QVariant and clears the target.
    connect(m_picker, &QComboBox::activated, this, [this] {
        const QVariant id = m_picker->currentData();
        m_chooser.setTargetId(id.isValid() ? std::optional<QUuid>(id.toUuid()) : std::nullopt);
        refresh();
    });
    connect(m_continue, &QPushButton::clicked, this, &OfflineSyncSheet::accept);

    UIScale::track(page, [this, column, header] {
        const int margin = UIScale::px(this, 20);
        column->setContentsMargins(margin, margin, margin, margin);
        column->setSpacing(UIScale::px(this, 14));
        header->setSpacing(UIScale::px(this, 12));
        // The chooser's size, 520 by 300 before scaling, applies only while no load page exists.
        // Afterwards a change of scale must not force the sheet back to it.
        if (!m_load)
            setFixedSize(UIScale::px(this, 520), UIScale::px(this, 300));
    });
    // The sheet stays open while the page beneath is made anew in another language: its words follow.
    KitText::followLanguage(page, [this, title, pickerLabel, noneText, cancel = foot.cancel] {
        setWindowTitle(L("Saada online-baasjaama", "Send to online base station"));
        title->setText(L("Saada online-baasjaama", "Send to online base station"));
        pickerLabel->setText(L("Siht-baasjaam", "Target base station"));
        KitLook::setTip(m_picker,
                        L("Päris baasjaam, kuhu offline seadistus kantakse – klõps avab valikud",
                          "The real base station the offline setup is applied to – click to choose"));
        m_note->setText(L("Järgmises aknas saad valida, mida üle kanda (seadmed, audio, RF), ja seada "
                          "seadmed vastavusse seerianumbri või nime järgi. Kaasa tulevad ka seadmegrupid.",
                          "In the next window you choose what to transfer (devices, audio, RF) and match "
                          "devices by serial number or name. Device groups are included too."));
        noneText->setText(
            L("Ühtegi päris baasjaama pole ühendatud. Ühenda baasjaam „+“ nupuga ja proovi uuesti.",
              "No real base station is connected. Connect one with the “+” button and try again."));
        cancel->setText(L("Loobu", "Cancel"));
        KitLook::setTip(cancel,
                        L("Sulgeb akna ilma sünkroniseerimata (Esc)", "Closes without syncing (Esc)"));
        m_continue->setText(L("Jätka…", "Continue…"));
        // The picker's first row and the tip of Continue are also words, but they depend on state,
        // so refresh writes them again in the new language.
        refresh();
    });
}

OfflineSyncSheet::~OfflineSyncSheet() = default;

// Null while the chooser page is showing; set from the moment accept succeeds.
LoadSetupSheet* OfflineSyncSheet::loadPage() const
{
    return m_load;
}

// Rebuilds the picker from the chooser's present entries and derives all visibility and enabling
// from it, so no widget keeps a state of its own.
void OfflineSyncSheet::refresh()
{
    const QList<OfflineSendChooser::Entry> entries = m_chooser.entries();
    {
        // Clearing and refilling changes the current index several times; blocked, the picker
        // reports none of these steps as a change.
        const QSignalBlocker quiet(m_picker);
        m_picker->clear();
        m_picker->addItem(L("— vali —", "— choose —"));
        for (const OfflineSendChooser::Entry& entry : entries)
            m_picker->addItem(entry.label, entry.id);
        // Row 0 is the "choose" line, so with two entries and the second as target the row is 2.
        // findData returns -1 for an id no longer in the list, and max turns that into row 0.
        const int row = m_chooser.targetId() ? m_picker->findData(*m_chooser.targetId()) : 0;
        m_picker->setCurrentIndex(std::max(row, 0));
    }
    // Picker and note give way to the "no station" line when there is nothing to choose. The error
    // row is independent of both.
    m_pickerRow->setVisible(!entries.isEmpty());
    m_note->setVisible(!entries.isEmpty());
    m_none->setVisible(entries.isEmpty());
    m_errorRow->setVisible(m_chooser.error().has_value());
    m_error->setText(m_chooser.error().value_or(QString()));
    const bool chosen = m_chooser.targetId().has_value();
    m_continue->setEnabled(chosen);
    KitLook::setTip(m_continue,
                    chosen ? L("Avab laadimise akna, kus valid, mida valitud baasjaamale üle kanda (Enter)",
                               "Opens the load window to choose what to transfer to the chosen base station "
                               "(Return)")
                           : L("Pole saadaval – vali enne siht-baasjaam",
                               "Unavailable – choose a target base station first"));
}

// Replaces QDialog's accept without calling it, so confirming does not close the sheet. The guard
// makes a second trigger harmless: with a load page present or no target chosen, nothing is done.
void OfflineSyncSheet::accept()
{
    if (m_load || !m_chooser.targetId())
        return;
    std::optional<OfflineSendChooser::Ready> ready = m_chooser.proceed();
    // No result means the sheet stays on the chooser page, and the refresh brings up whatever
    // error the chooser now holds.
    if (!ready) {
        refresh();
        return;
    }
    m_load = new LoadSetupSheet(ready->file, ready->title, ready->target.writes, ready->target.connection,
                                m_stack);
    // The load page is a QDialog and would otherwise be a window of its own. As a plain widget it
    // can sit in the stack, which also owns it as its parent.
    m_load->setWindowFlags(Qt::Widget);
    m_stack->addWidget(m_load);
    m_stack->setCurrentWidget(m_load);
    // The fixed size set for the chooser page would still hold, so it is replaced by the size of
    // the load page.
    setFixedSize(m_load->size());
    // The load page's end is the sheet's.
    connect(m_load, &QDialog::finished, this, [this](int result) { done(result); });
}

// With the load page open, Esc or closing the window goes to that page first. When it finishes,
// its finished signal ends the sheet with the same result, so the sheet must not also reject
// itself here.
void OfflineSyncSheet::reject()
{
    if (m_load)
        m_load->reject();
    else
        QDialog::reject();
}
