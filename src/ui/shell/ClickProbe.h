#pragma once

#include <QHash>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

/// What the sidebar rows leave for the click self-check: while
/// "TELLARION_CLICK_TEST" is set, each row records where it is drawn, in its
/// window's coordinates (top-left origin), under its title. GUI thread.
namespace ClickTest {

/// The check's output folder, from "TELLARION_CLICK_TEST"; nothing in
/// normal use (unset or empty).
[[nodiscard]] std::optional<QString> dir();
/// The rows' frames by probe name, the last record of a name winning.
[[nodiscard]] QHash<QString, QRectF>& frames();
/// Makes `row` record its frame under `name()` whenever it is shown, moved,
/// resized or painted — only while dir() is set; otherwise nothing is
/// attached.
void probe(QWidget* row, std::function<QString()> name);

} // namespace ClickTest
