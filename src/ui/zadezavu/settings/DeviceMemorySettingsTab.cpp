/*
 * Shows what the shared DeviceMemory remembers and lets the user change or clear it. The controls
 * only call the memory; its restoreModeChanged and entriesChanged signals then lead to
 * refreshMode() and rebuild(), which read it afresh. A change made elsewhere in the program thus
 * shows up in the same way as one made here. The tab keeps no copy of the entries, just the row
 * widgets of the last rebuild.
 */
#include "ui/zadezavu/settings/DeviceMemorySettingsTab.h"

#include "devices/DeviceMemory.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "zadezavu/shell/pairing/DeviceMemoryTexts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

DeviceMemorySettingsTab::DeviceMemorySettingsTab(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("deviceMemorySettings"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Without this the body would keep its own size instead of filling the width of the tab.
    scroll->setWidgetResizable(true);
    auto* body = new QWidget(scroll);
    auto* form = new QVBoxLayout(body);
    UIScale::trackLayout(body, form, 12, QMarginsF(16, 16, 16, 16));
    auto* modeRow = new QFormLayout;
    m_mode = new QComboBox(body);
    m_mode->setObjectName(QStringLiteral("restoreMode"));
    // Items are added in the order of allCases(), so an item's index is also the mode's index. The
    // activated handler and refreshMode() both rely on that.
    for (const DeviceRestoreMode mode : DeviceRestoreMode::allCases())
        m_mode->addItem(mode.label());
    modeRow->addRow(L("Taasta automaatselt", "Restore automatically"), m_mode);
    form->addLayout(modeRow);
    m_entries = new QGroupBox(body);
    m_rows = new QVBoxLayout(m_entries);
    UIScale::trackLayout(m_entries, m_rows, 8);
    form->addWidget(m_entries);
    form->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    // The bar lies outside the scroll area, so Forget all stays in view however long the list is.
    auto* bar = new QHBoxLayout;
    UIScale::trackLayout(this, bar, -1, QMarginsF(16, 0, 16, 16));
    bar->addStretch(1);
    m_forgetAll = new QPushButton(L("Unusta kõik…", "Forget all…"), this);
    m_forgetAll->setObjectName(QStringLiteral("forgetAll"));
    // Keeps Return in a dialog from pressing this button.
    m_forgetAll->setAutoDefault(false);
    connect(m_forgetAll, &QPushButton::clicked, this, &DeviceMemorySettingsTab::askForgetAll);
    bar->addWidget(m_forgetAll);
    column->addLayout(bar);

    DeviceMemory& memory = DeviceMemory::shared();
    // activated comes from a user's choice, not from setCurrentIndex(), so refreshMode() does not
    // write the mode back.
    connect(m_mode, &QComboBox::activated, this, [](int index) {
        const QList<DeviceRestoreMode> modes = DeviceRestoreMode::allCases();
        if (index >= 0 && index < modes.size())
            DeviceMemory::shared().setRestoreMode(modes.at(index));
    });
    connect(&memory, &DeviceMemory::restoreModeChanged, this, &DeviceMemorySettingsTab::refreshMode);
    connect(&memory, &DeviceMemory::entriesChanged, this, &DeviceMemorySettingsTab::rebuild);
    // The signals tell of later changes only, so both parts are filled once by hand, after the
    // widgets they use exist.
    refreshMode();
    rebuild();
}

void DeviceMemorySettingsTab::refreshMode()
{
    const DeviceRestoreMode mode = DeviceMemory::shared().restoreMode();
    m_mode->setCurrentIndex(int(DeviceRestoreMode::allCases().indexOf(mode)));
    // The tip contains the label of the mode, so it has to be set again with each change.
    KitLook::setTip(m_mode,
                    L("Kui juba tuttav seade (sama seerianumber) uuesti seotakse, taastatakse: ",
                      "When a known device (same serial number) is paired again, this is restored: ") +
                        mode.label() +
                        L(". Ühendusi (Audio Linke) ei looda kunagi automaatselt.",
                          ". Connections (Audio Links) are never created automatically."));
}

// Replaces all rows instead of comparing old and new. Afterwards m_rowWidgets holds one widget per
// entry, in the order of sortedEntries(), or the single placeholder label.
void DeviceMemorySettingsTab::rebuild()
{
    // Later: a Forget button of a row may be what asked for this.
    for (QWidget* row : std::as_const(m_rowWidgets)) {
        m_rows->removeWidget(row);
        // Until the deferred deletion runs, the row is still a child of the box; hiding it keeps
        // it from being painted among the new rows.
        row->hide();
        row->deleteLater();
    }
    // Cleared at once, so that rowTitles() and forgetButton() do not reach rows that are about to
    // be deleted.
    m_rowWidgets.clear();
    const QList<RememberedDevice> entries = DeviceMemory::shared().sortedEntries();
    m_entries->setTitle(L("Meelde jäetud seadmed (", "Remembered devices (") +
                        QString::number(entries.size()) + u')');
    if (entries.isEmpty()) {
        auto* none =
            new QLabel(L("Veel pole ühtegi seadet meelde jäetud.", "No devices remembered yet."), m_entries);
        KitLook::followSecondary(none);
        m_rows->addWidget(none);
        // The placeholder is kept with the rows so the next rebuild removes it too. It has no
        // child named "title", so rowTitles() skips it.
        m_rowWidgets.append(none);
    }
    for (const RememberedDevice& entry : entries) {
        auto* row = new QWidget(m_entries);
        // forgetButton() finds the row by this property.
        row->setProperty("serial", entry.serial);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* texts = new QVBoxLayout;
        UIScale::trackLayout(row, texts, 1);
        auto* title = new QLabel(DeviceMemoryTexts::entryTitle(entry), row);
        title->setObjectName(QStringLiteral("title"));
        // Plain text, so that a name containing markup such as <b> is shown letter by letter.
        title->setTextFormat(Qt::PlainText);
        texts->addWidget(title);
        auto* detail = new QLabel(DeviceMemoryTexts::entryDetail(entry), row);
        detail->setTextFormat(Qt::PlainText);
        UIScale::track(detail, "font",
                       [detail] { detail->setFont(UIScale::font(detail, 10, QFont::Normal)); });
        KitLook::followSecondary(detail);
        texts->addWidget(detail);
        line->addLayout(texts);
        line->addStretch(1);
        auto* forget = new QPushButton(L("Unusta", "Forget"), row);
        forget->setObjectName(QStringLiteral("forget"));
        forget->setAutoDefault(false);
        // The name is set between two halves of the sentence because the word order differs:
        // Estonian has just the verb before it, English nearly the whole sentence.
        KitLook::setTip(forget,
                        L("Kustutab „", "Deletes the remembered name, settings and connections of “") +
                            entry.name +
                            L("“ meelde jäetud nime, seaded ja ühendused; seadet ennast ei muudeta",
                              "”; the device itself is not changed"));
        // A copy of the serial, since the entry belongs to a list that is gone by the time of the
        // click.
        const QString serial = entry.serial;
        connect(forget, &QPushButton::clicked, this, [serial] { DeviceMemory::shared().forget(serial); });
        line->addWidget(forget);
        m_rows->addWidget(row);
        m_rowWidgets.append(row);
    }
    m_forgetAll->setEnabled(!entries.isEmpty());
    KitLook::setTip(m_forgetAll, entries.isEmpty() ? L("Pole saadaval – midagi pole meeles",
                                                       "Unavailable – nothing is remembered")
                                                   : L("Kustutab kõigi seadmete mälu (küsib enne kinnitust)",
                                                       "Deletes the memory of all devices (asks first)"));
}

QStringList DeviceMemorySettingsTab::rowTitles() const
{
    QStringList titles;
    for (QWidget* row : m_rowWidgets) {
        // Looks the label up by the object name given in rebuild(); the two must stay the same.
        if (auto* title = row->findChild<QLabel*>(QStringLiteral("title")))
            titles.append(title->text());
    }
    return titles;
}

QPushButton* DeviceMemorySettingsTab::forgetButton(const QString& serial) const
{
    for (QWidget* row : m_rowWidgets) {
        if (row->property("serial").toString() == serial)
            return row->findChild<QPushButton*>(QStringLiteral("forget"));
    }
    return nullptr;
}

// Does nothing when the memory is empty, although the button is disabled then, because the method
// is public. The memory is cleared only after a yes in the prompt.
void DeviceMemorySettingsTab::askForgetAll()
{
    const qsizetype count = DeviceMemory::shared().entries().size();
    if (count == 0)
        return;
    // The count is taken before the prompt opens and captured by value: with 3 entries it asks
    // "Forget all 3 devices?". A yes clears whatever is remembered at that later moment, and the
    // rows follow through entriesChanged.
    ConfirmPrompt::open(
        this,
        [count](const DeviceMemorySettingsTab&) {
            ConfirmPrompt prompt{
                L("Unustada kõik ", "Forget all ") + QString::number(count) + L(" seadet?", " devices?"),
                L("Seadmeid ennast ei muudeta – ainult programmi mälu kustub.",
                  "The devices themselves are not changed – only the app's memory is cleared."),
                L("Tühista", "Cancel"), L("Unusta kõik", "Forget all")};
            prompt.destructive = true;
            return prompt;
        },
        [](DeviceMemorySettingsTab&, bool yes) {
            if (yes)
                DeviceMemory::shared().forgetAll();
        });
}
