#include "ui/shell/PagePlaceholder.h"

#include "foundation/settings/AppLanguage.h"
#include "ui/kit/chrome/SoftBackground.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QLabel>
#include <QVBoxLayout>

PagePlaceholder::PagePlaceholder(const QString& title, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pagePlaceholder"));
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    m_title = new QLabel(title, this);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    UIScale::track(m_title,
                   [title = m_title] { title->setFont(UIScale::textFont(title, 1.6, QFont::DemiBold)); });
    layout->addWidget(m_title);
    auto* note = new QLabel(notAvailableText(), this);
    note->setObjectName(QStringLiteral("notAvailable"));
    note->setAlignment(Qt::AlignCenter);
    KitLook::followInk(note, KitColors::secondary);
    layout->addWidget(note);
    layout->addStretch(1);
    SoftBackground::apply(this);
}

QString PagePlaceholder::title() const
{
    return m_title->text();
}

QString PagePlaceholder::notAvailableText()
{
    return L("Pole veel saadaval", "Not available yet");
}
