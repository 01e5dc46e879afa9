#pragma once

#include "foundation/settings/AppLanguage.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMutex>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <algorithm>
#include <utility>

// Header only: the support library links no widgets; the widget tests that
// include it do.

/// Both halves of every pair of words the application chose from while it
/// listens: a text of one language is a half its pairs give that no pair
/// gives in the other (a word the two share, a name, a number is of neither).
/// What a window shows is then read for words of the language it left:
///
///     LanguageHalves::Listening listening;
///     … open the window, switch to Estonian …
///     LanguageHalves::wordsOf(LanguageHalves::words(window),
///     LanguageHalves::shared().only(AppLanguage::en));
class LanguageHalves
{
public:
    /// Hears the pairs from its making to its end; the halves heard before are forgotten.
    struct Listening
    {
        Listening();
        ~Listening();
        Listening(const Listening&) = delete;
        Listening& operator=(const Listening&) = delete;
    };

    /// The texts of one language and, for a half that is filled in (".arg()"),
    /// a pattern and the longest of its own words, which a text must hold first.
    struct Of
    {
        QSet<QString> texts;
        QList<std::pair<QString, QRegularExpression>> patterns;
    };

    static LanguageHalves& shared();
    static void heard(const QString& et, const QString& en);
    void clear();
    [[nodiscard]] bool heardAny() const;
    [[nodiscard]] Of only(AppLanguage language) const;

    /// What a thing shows to read: its title, and of each part its text, a
    /// field's hint, a box's entries, a tab's, a list's and a header's, the
    /// tip (not what is typed into a field or a log); of a file panel, the
    /// title and filters it is given. The parts hidden too with `hiddenToo`
    /// (the pages of a stack not shown yet).
    [[nodiscard]] static QStringList words(QWidget* top, bool hiddenToo = false);
    /// Whether a text holding a long half of a language among other words (a
    /// name, a path) is of it too; not where lines keep the words they were
    /// written in, as a log's do.
    enum class Within : bool { wholeOnly, longHalves };
    /// The words of `words` in the language of `of` only: each whole, as plain
    /// text and line by line, or with `longHalves` holding a long half of it.
    [[nodiscard]] static QStringList wordsOf(const QStringList& words, const Of& of,
                                             Within within = Within::wholeOnly);

private:
    mutable QMutex m_mutex;
    QSet<QString> m_halves[2]; ///< by AppLanguage
};

inline LanguageHalves::Listening::Listening()
{
    shared().clear();
    AppLanguage::setPairObserverForTesting(&LanguageHalves::heard);
}

inline LanguageHalves::Listening::~Listening()
{
    AppLanguage::setPairObserverForTesting(nullptr);
}

inline LanguageHalves& LanguageHalves::shared()
{
    static LanguageHalves halves;
    return halves;
}

inline void LanguageHalves::heard(const QString& et, const QString& en)
{
    LanguageHalves& halves = shared();
    const QMutexLocker lock(&halves.m_mutex);
    halves.m_halves[AppLanguage::et].insert(et);
    halves.m_halves[AppLanguage::en].insert(en);
}

inline void LanguageHalves::clear()
{
    const QMutexLocker lock(&m_mutex);
    m_halves[AppLanguage::et].clear();
    m_halves[AppLanguage::en].clear();
}

inline bool LanguageHalves::heardAny() const
{
    const QMutexLocker lock(&m_mutex);
    return !m_halves[AppLanguage::en].isEmpty();
}

inline LanguageHalves::Of LanguageHalves::only(AppLanguage language) const
{
    static const QRegularExpression marker(QStringLiteral("%L?\\d"));
    const QMutexLocker lock(&m_mutex);
    const QSet<QString>& other = m_halves[language == AppLanguage::en ? AppLanguage::et : AppLanguage::en];
    Of of;
    for (const QString& half : std::as_const(m_halves[language])) {
        if (half.isEmpty() || other.contains(half))
            continue;
        of.texts.insert(half);
        if (!half.contains(marker))
            continue;
        const QStringList pieces = half.split(marker);
        QString longest;
        QString pattern;
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            if (pieces.at(i).size() > longest.size())
                longest = pieces.at(i);
            pattern +=
                (i > 0 ? QStringLiteral("(.+)") : QString()) + QRegularExpression::escape(pieces.at(i));
        }
        // A pattern of hardly any words of its own fits any text.
        if (std::count_if(longest.cbegin(), longest.cend(), [](QChar c) { return c.isLetter(); }) >= 3)
            of.patterns.append({longest, QRegularExpression(QRegularExpression::anchoredPattern(pattern))});
    }
    return of;
}

inline QStringList LanguageHalves::words(QWidget* top, bool hiddenToo)
{
    // A file panel's parts speak Qt's own words, the same in either language.
    if (const auto* panel = qobject_cast<const QFileDialog*>(top))
        return QStringList{panel->windowTitle()} + panel->nameFilters();
    QStringList words{top->windowTitle(), top->toolTip()};
    const auto rows = [&words](const QAbstractItemModel* model, const QModelIndex& parent) {
        for (int row = 0; model && row < std::min(model->rowCount(parent), 100); ++row)
            for (int column = 0; column < model->columnCount(parent); ++column)
                for (const int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole)})
                    words.append(model->index(row, column, parent).data(role).toString());
    };
    for (QWidget* w : top->findChildren<QWidget*>()) {
        if (!hiddenToo && !w->isVisibleTo(top))
            continue;
        words.append(w->toolTip());
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            words.append(label->text());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            words.append(button->text());
        } else if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
            words.append(group->title());
        } else if (const auto* line = qobject_cast<const QLineEdit*>(w)) {
            words.append(line->placeholderText());
        } else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w)) {
            words.append(plain->placeholderText());
        } else if (const auto* text = qobject_cast<const QTextEdit*>(w)) {
            words.append(text->placeholderText());
        } else if (const auto* box = qobject_cast<const QComboBox*>(w)) {
            words.append(box->placeholderText());
            for (int i = 0; i < box->count(); ++i)
                words.append(box->itemText(i));
        } else if (const auto* tabs = qobject_cast<const QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                words.append({tabs->tabText(i), tabs->tabToolTip(i)});
        } else if (const auto* view = qobject_cast<const QAbstractItemView*>(w)) {
            if (qobject_cast<const QComboBox*>(view->parentWidget()) ||
                w->inherits("QComboBoxPrivateContainer"))
                continue;
            const QAbstractItemModel* model = view->model();
            if (const auto* header = qobject_cast<const QHeaderView*>(w)) {
                for (int i = 0; model && i < header->count(); ++i)
                    words.append(model->headerData(i, header->orientation()).toString());
                continue;
            }
            rows(model, view->rootIndex());
        }
    }
    return words;
}

inline QStringList LanguageHalves::wordsOf(const QStringList& words, const Of& of,
                                           LanguageHalves::Within within)
{
    QStringList found;
    const auto one = [&of, within](const QString& text) {
        if (of.texts.contains(text))
            return true;
        // A long half within a text put together around it (a name, a path after it).
        if (within == Within::longHalves &&
            std::any_of(of.texts.cbegin(), of.texts.cend(),
                        [&text](const QString& half) { return half.size() >= 12 && text.contains(half); }))
            return true;
        return std::any_of(of.patterns.cbegin(), of.patterns.cend(), [&text](const auto& pattern) {
            return text.contains(pattern.first) && pattern.second.match(text).hasMatch();
        });
    };
    for (const QString& word : words) {
        if (word.trimmed().isEmpty())
            continue;
        QStringList forms{word};
        if (Qt::mightBeRichText(word))
            forms.append(QTextDocumentFragment::fromHtml(word).toPlainText());
        for (const QString& form : QStringList(forms))
            if (form.contains(u'\n'))
                forms.append(form.split(u'\n', Qt::SkipEmptyParts));
        for (const QString& form : std::as_const(forms))
            if (one(form) && !found.contains(word))
                found.append(word);
    }
    return found;
}
