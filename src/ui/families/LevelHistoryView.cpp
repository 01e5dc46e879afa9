#include "ui/families/LevelHistoryView.h"

#include "foundation/settings/AppLanguage.h"
#include "ui/kit/scale/UIScale.h"

#include <QLabel>
#include <QVBoxLayout>

LevelHistoryView::LevelHistoryView(QList<LevelHistoryTrack> tracks, QWidget* parent)
    : QWidget(parent)
    , m_tracks(std::move(tracks))
{
    auto* column = new QVBoxLayout(this);
    column->addStretch(1);
    for (const LevelHistoryTrack& track : m_tracks) {
        auto* title = new QLabel(track.title, this);
        title->setObjectName(QStringLiteral("levelHistoryTrack"));
        title->setTextFormat(Qt::PlainText);
        title->setAlignment(Qt::AlignCenter);
        UIScale::track(title, [title] { title->setFont(UIScale::font(title, 15, QFont::Bold)); });
        column->addWidget(title);
    }
    auto* note = new QLabel(L("Pole veel saadaval", "Not available yet"), this);
    note->setAlignment(Qt::AlignCenter);
    column->addWidget(note);
    column->addStretch(1);
}
