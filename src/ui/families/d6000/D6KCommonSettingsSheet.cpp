/*
 * Builds a dialog of four rows that show what several channels have in common and writes a change
 * back as soon as it is made. The constructor creates the widgets once; applyTexts then fills in
 * the language-dependent texts and ends in refresh, which reads the channels again and sets the
 * values. User input takes the other way: a picker or number entry hands the value to
 * D6KCommonSettings, then calls refresh so that the row shows what the manager now holds. The row
 * arrays are indexed by the numeric value of Setting, so that enum must stay within 0 to 3.
 */
#include "ui/families/d6000/D6KCommonSettingsSheet.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "links/sennheiser/d6000/screen/D6KInspectorDraft.h"
#include "ui/families/d6000/D6KSyncStatus.h"
#include "ui/kit/controls/NumberEntryText.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

using D6CSetting = D6KCommonSettings::Setting;

QLabel* d6cLabel(QWidget* parent, double points, QFont::Weight weight = QFont::Normal, bool secondary = false)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // The size goes in as a factor of 13 points: the 15-point title becomes about 1.15, the
    // 10-point notes about 0.77.
    UIScale::followText(label, points / 13.0, weight);
    if (secondary) {
        KitLook::followInk(label, KitColors::secondary);
    }
    return label;
}

/// The choices of a row: a blank one first (the channels differ), then each value.
QList<std::pair<qint64, QString>> d6cChoices(D6CSetting setting)
{
    // Only real values are returned; the caller puts the blank item in front. The order matters,
    // because applyTexts later replaces the item texts by position.
    QList<std::pair<qint64, QString>> choices;
    switch (setting) {
    case D6CSetting::mute:
        choices = {{1, L("Sees (vaigistatud)", "On (muted)")}, {0, L("Väljas", "Off")}};
        break;
    case D6CSetting::afOut:
        // Gives 29 entries, -10 to 18. The limits and step must agree with the number entry's
        // range set in the constructor.
        for (qint64 v = -10; v <= 18; ++v)
            choices.append({v, D6KCommonSettings::afText(v)});
        break;
    case D6CSetting::syncGain:
        // Steps of 3 from -6 give 23 entries, the last exactly 60.
        for (qint64 v = -6; v <= 60; v += 3)
            choices.append({v, D6KCommonSettings::gainText(v)});
        break;
    case D6CSetting::syncLowCut:
        // A low cut has no number of its own: the value is its position in lowCuts(), so
        // reordering that list changes what a choice means.
        for (qsizetype i = 0; i < D6KCommonSettings::lowCuts().size(); ++i)
            choices.append({qint64(i), D6KCommonSettings::lowCuts().at(i)});
        break;
    }
    return choices;
}

QString d6cRowTip(D6CSetting setting)
{
    // Appended only for AF out and gain, the two rows that have a number entry to double-click.
    const QString relativeHint =
        L("; topeltklõps numbril = sisesta (Alt + Enter või „Δ“ ees = suhteline muutus)",
          "; double-click the number to enter (Alt + Return or a leading “Δ” = relative "
          "change)");
    switch (setting) {
    case D6CSetting::mute:
        return L("Vaigista või ava kõik valitud kanalid", "Mute or unmute all selected channels");
    case D6CSetting::afOut:
        return L("Analoog AF out väljundtase kõigil valitud kanalitel",
                 "Analogue AF out level on all selected channels") +
               relativeHint;
    case D6CSetting::syncGain:
        return L("Saatja Gain, mis saadetakse järgmisel Sync-il", "Transmitter gain sent on the next sync") +
               relativeHint;
    case D6CSetting::syncLowCut:
        return L("Saatja Low Cut, mis saadetakse järgmisel Sync-il",
                 "Transmitter low cut sent on the next sync");
    }
    return {};
}

} // namespace

D6KCommonSettingsSheet::D6KCommonSettingsSheet(const QSet<QString>& channelIds, QWidget* parent)
    : QDialog(parent)
    , m_manager(D6000Manager::shared())
    , m_channelIds(channelIds)
{
    setObjectName(QStringLiteral("d6kCommonSettings"));
    auto* column = new QVBoxLayout(this);
    UIScale::trackLayout(this, column, 14);
    m_title = d6cLabel(this, 15, QFont::Bold);
    column->addWidget(m_title);
    m_channels = d6cLabel(this, 10, QFont::Normal, true);
    column->addWidget(m_channels);
    m_hint = d6cLabel(this, 10, QFont::Normal, true);
    column->addWidget(m_hint);
    // Lock and text share one parent widget, so that refresh can hide both through
    // m_block->parentWidget().
    auto* blockRow = new QWidget(this);
    auto* blockLine = new QHBoxLayout(blockRow);
    blockLine->setContentsMargins(0, 0, 0, 0);
    auto* lock = new QLabel(blockRow);
    UIScale::track(lock, [lock] { d6kSetSymbol(lock, QStringLiteral("lock"), KitColors::orange(), 12); });
    blockLine->addWidget(lock, 0, Qt::AlignTop);
    m_block = d6cLabel(blockRow, 12);
    QPalette orange = m_block->palette();
    orange.setColor(QPalette::WindowText, KitColors::ink(KitColors::orange(), orange));
    m_block->setPalette(orange);
    blockLine->addWidget(m_block, 1);
    column->addWidget(blockRow);

    m_form = new QWidget(this);
    auto* form = new QFormLayout(m_form);
    struct RowText
    {
        D6CSetting setting;
        const char* label;
    };
    // This order decides only the order on screen. The arrays are filled by the setting's own
    // number, so moving a row here is harmless to the lookups.
    const RowText rows[] = {
        {D6CSetting::mute, "Audio Mute"},
        {D6CSetting::afOut, "AF Out"},
        {D6CSetting::syncGain, "Gain (Sync)"},
        {D6CSetting::syncLowCut, "Low Cut (Sync)"},
    };
    for (const RowText& row : rows) {
        auto* box = new QComboBox(m_form);
        box->setObjectName(QStringLiteral("d6cPicker_") + QString::fromLatin1(row.label));
        // The blank item takes index 0 and carries no data, which puts choice c of d6cChoices at
        // index c + 1.
        box->addItem(QString());
        // Stored as qlonglong, the same type refresh passes to findData.
        for (const auto& [value, text] : d6cChoices(row.setting))
            box->addItem(text, QVariant::fromValue<qlonglong>(value));
        UIScale::track(box, [box] { box->setMinimumWidth(UIScale::px(box, 110)); });
        const D6CSetting setting = row.setting;
        // activated fires for a user's choice and not for setCurrentIndex, so a refresh cannot
        // write values back to the channels.
        connect(box, &QComboBox::activated, this, [this, box, setting](int index) {
            const QVariant value = box->itemData(index);
            // The blank choice stands for "differ": it changes nothing.
            if (value.isValid())
                D6KCommonSettings::choose(m_manager, m_channelIds, setting, value.toLongLong());
            // Also runs after the blank choice: if the channels share a value, the box jumps back
            // to it.
            refresh();
        });
        m_pickers.at(size_t(row.setting)) = box;
        QWidget* field = box;
        if (setting == D6CSetting::afOut || setting == D6CSetting::syncGain) {
            auto* entry = new NumberEntryText(m_form);
            const bool af = setting == D6CSetting::afOut;
            // Same limits and steps as the picker's list beside it: -10 to 18 by 1 for AF out, -6
            // to 60 by 3 for gain.
            entry->setRange(af ? -10 : -6, af ? 18 : 60);
            entry->setStep(af ? 1 : 3);
            entry->setAllowsRelative(true);
            UIScale::track(entry, [entry] {
                entry->setMinimumWidth(UIScale::px(entry, 56));
                entry->setTextFont(UIScale::textFont(entry, 1.0));
            });
            // value is a level or, when relative is true, a change. m_shown is passed as it stood
            // at the last refresh, and the refresh that follows reads it anew.
            connect(entry, &NumberEntryText::committed, this, [this, setting](double value, bool relative) {
                D6KCommonSettings::applyLevel(m_manager, m_channelIds, setting, value, relative, m_shown);
                refresh();
            });
            (af ? m_af : m_gain) = entry;
            field = new QWidget(m_form);
            auto* line = new QHBoxLayout(field);
            line->setContentsMargins(0, 0, 0, 0);
            UIScale::trackLayout(field, line, 8);
            line->addWidget(entry);
            line->addWidget(box);
            line->addStretch(1);
        }
        auto* label = new QLabel(QString::fromLatin1(row.label), m_form);
        // field is the picker itself or, for the two level rows, the widget holding entry and
        // picker, so a tip set on it covers the whole row.
        m_rowParts.at(size_t(row.setting)) = {label, field};
        form->addRow(label, field);
    }
    column->addWidget(m_form);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_close = new QPushButton(this);
    // Buttons in a QDialog are auto-default otherwise, and Return typed in a number entry could
    // then press Close.
    m_close->setAutoDefault(false);
    // Rejecting undoes nothing, since choices were written when they were made.
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_close);
    column->addLayout(buttons);
    UIScale::track(this, [this, column] {
        const int margin = UIScale::px(this, 18);
        column->setContentsMargins(margin, margin, margin, margin);
        setFixedWidth(UIScale::px(this, 480));
    });

    // The three signals can share one list because their pointers have the same type; a signal
    // with other parameters needs its own connect, as accessChanged below has.
    for (auto signal :
         {&D6000Manager::receiversChanged, &D6000Manager::lockedIdsChanged, &D6000Manager::limitsChanged})
        connect(&m_manager, signal, this, &D6KCommonSettingsSheet::refresh);
    connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this, &D6KCommonSettingsSheet::refresh);
    applyTexts();
}

void D6KCommonSettingsSheet::applyTexts()
{
    m_hint->setText(L("Tühi väli = väärtused erinevad. Valik rakendub kohe kõigile valitud kanalitele.",
                      "Blank = values differ. A choice is applied at once to all selected channels."));
    for (int i = 0; i < int(m_pickers.size()); ++i) {
        const auto setting = D6CSetting(i);
        const QString tip = d6cRowTip(setting);
        ShellTip::set(m_rowParts.at(size_t(i)).first, tip);
        ShellTip::set(m_rowParts.at(size_t(i)).second, tip);
        QComboBox* box = m_pickers.at(size_t(i));
        const auto choices = d6cChoices(setting);
        // Only the text changes; item data and selection stay. Index c + 1 skips the blank item,
        // so the first mute choice, value 1, is item 1.
        for (int c = 0; c < int(choices.size()) && c + 1 < box->count(); ++c)
            box->setItemText(c + 1, choices.at(size_t(c)).second);
    }
    m_close->setText(L("Sulge", "Close"));
    refresh();
}

void D6KCommonSettingsSheet::changeEvent(QEvent* event)
{
    // An event may arrive during construction. m_close is the last widget made, so once it is set,
    // everything applyTexts touches exists.
    if (event->type() == QEvent::LanguageChange && m_close)
        applyTexts();
    QDialog::changeEvent(event);
}

QComboBox* D6KCommonSettingsSheet::picker(D6KCommonSettings::Setting setting) const
{
    return m_pickers.at(size_t(setting));
}

NumberEntryText* D6KCommonSettingsSheet::entry(D6KCommonSettings::Setting setting) const
{
    return setting == D6CSetting::afOut ? m_af : setting == D6CSetting::syncGain ? m_gain : nullptr;
}

void D6KCommonSettingsSheet::refresh()
{
    // Must come first: the title, the channel list, the block reason and the shared values below
    // are all worked out from this list.
    m_shown = m_manager.channels(m_channelIds);
    m_title->setText(D6KCommonSettings::title(m_shown.size()));
    m_channels->setText(D6KCommonSettings::channelList(m_manager, m_shown));
    m_channels->setVisible(!m_shown.isEmpty());
    const std::optional<QString> why = D6KInspectorRules::blockReason(m_manager, m_shown);
    m_block->setText(why.value_or(QString()));
    m_block->parentWidget()->setVisible(why.has_value());
    // Disabling the parent widget disables the rows in it, while Close, which lies outside, stays
    // usable.
    m_form->setEnabled(!why);
    for (int i = 0; i < int(m_pickers.size()); ++i) {
        const auto setting = D6CSetting(i);
        const std::optional<qint64> common = D6KCommonSettings::common(setting, m_shown);
        QComboBox* box = m_pickers.at(size_t(i));
        // Keeps the index change below from being signalled as if it were an edit.
        const QSignalBlocker block(box);
        // findData gives -1 for a value not in the list, and max turns that into the blank item. A
        // shared gain of 4 lies between the steps 3 and 6, so the picker goes blank while the
        // number entry still shows it.
        box->setCurrentIndex(common ? std::max(0, box->findData(QVariant::fromValue<qlonglong>(*common)))
                                    : 0);
        if (NumberEntryText* number = entry(setting)) {
            // Without a shared value the entry holds no number and shows a dash, which keeps
            // "differs" apart from a real 0.
            number->setValue(common ? std::optional(double(*common)) : std::nullopt);
            number->setText(!common                        ? QStringLiteral("—")
                            : setting == D6CSetting::afOut ? D6KCommonSettings::afText(*common)
                                                           : D6KCommonSettings::gainText(*common));
        }
    }
}
