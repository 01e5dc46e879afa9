#include "ui/families/shure/ShureLogSheet.h"

#include "foundation/settings/AppLanguage.h"
#include "links/shure/common/ShureLineManager.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

/// How many lines the log dropped from the top of `shown` before `now`
/// continued it; none when `now` does not continue it.
std::optional<qsizetype> droppedBefore(const QStringList& shown, const QStringList& now)
{
    for (qsizetype k = 0; k <= shown.size(); ++k) {
        const qsizetype kept = shown.size() - k;
        if (kept > now.size())
            continue;
        if (std::equal(shown.cbegin() + k, shown.cend(), now.cbegin()))
            return k;
    }
    return std::nullopt;
}

} // namespace

ShureLogSheet::ShureLogSheet(ShureLineManagerBase& manager, const QString& title, QWidget* parent)
    : QDialog(parent)
    , m_manager(manager)
{
    setObjectName(QStringLiteral("shureLogSheet"));
    setWindowTitle(title);
    auto* column = new QVBoxLayout(this);
    auto* heading = new QLabel(title);
    heading->setTextFormat(Qt::PlainText);
    UIScale::followText(heading, UIScale::kTitle3, QFont::Bold);
    column->addWidget(heading);

    m_text = new QPlainTextEdit;
    m_text->setObjectName(QStringLiteral("logText"));
    m_text->setReadOnly(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setPlaceholderText(L("Logi on tühi", "The log is empty"));
    column->addWidget(m_text, 1);

    auto* buttons = new QHBoxLayout;
    m_copy = new QPushButton(L("Kopeeri", "Copy"));
    m_clear = new QPushButton(L("Tühjenda", "Clear"));
    m_close = new QPushButton(L("Sulge", "Close"));
    for (QPushButton* b : {m_copy, m_clear})
        b->setAutoDefault(false);
    m_close->setDefault(true);
    buttons->addWidget(m_copy);
    buttons->addWidget(m_clear);
    buttons->addStretch(1);
    buttons->addWidget(m_close);
    column->addLayout(buttons);

    connect(m_copy, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(m_manager.log().join(u'\n')); });
    connect(m_clear, &QPushButton::clicked, this, [this] { m_manager.clearLog(); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    connect(&m_manager, &ShureLineManagerBase::changed, this, &ShureLogSheet::refresh);

    UIScale::track(this, [this, column] {
        const int margin = UIScale::px(this, 20);
        column->setContentsMargins(margin, margin, margin, margin);
        column->setSpacing(UIScale::px(this, 10));
        setFixedSize(UIScale::px(this, 680), UIScale::px(this, 460));
        m_text->setMinimumHeight(UIScale::px(this, 300));
        m_text->setFont(KitText::steadyDigits(UIScale::textFont(this, UIScale::kCaption)));
    });
    refresh();
}

void ShureLogSheet::refresh()
{
    const QStringList& now = m_manager.log();
    if (now == m_shown)
        return;
    QScrollBar* bar = m_text->verticalScrollBar();
    const int at = bar->value();
    const std::optional<qsizetype> dropped = m_shown.isEmpty() ? std::nullopt : droppedBefore(m_shown, now);
    QTextCursor cursor(m_text->document());
    cursor.beginEditBlock();
    if (!dropped) {
        m_text->setPlainText(now.join(u'\n'));
    } else {
        if (*dropped > 0) {
            cursor.movePosition(QTextCursor::Start);
            if (*dropped >= m_shown.size()) {
                cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            } else {
                cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, int(*dropped));
            }
            cursor.removeSelectedText();
        }
        const qsizetype kept = m_shown.size() - *dropped;
        cursor.movePosition(QTextCursor::End);
        for (qsizetype i = kept; i < now.size(); ++i) {
            if (i > 0)
                cursor.insertText(QStringLiteral("\n"));
            cursor.insertText(now.at(i));
        }
    }
    cursor.endEditBlock();
    m_shown = now;
    bar->setValue(at);
}
