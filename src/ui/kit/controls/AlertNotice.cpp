/*
 * Shows a notice with a single OK button over a widget, or hands it to the shower that setShower
 * put in place. The shower is looked up at each show, so replacing it affects later notices only.
 */
#include "ui/kit/controls/AlertNotice.h"

#include "ui/kit/controls/QuestionBox.h"

namespace {

AlertNotice::Shower& alertShower()
{
    static AlertNotice::Shower current;
    return current;
}

} // namespace

void AlertNotice::show(QWidget* over, std::function<AlertNotice()> words)
{
    if (!over)
        return;
    if (alertShower()) {
        alertShower()(over, words());
        return;
    }
    QuestionBox::present(
        over, [](const QWidget*) { return true; },
        [words = std::move(words)](const QWidget&) {
            // Asked each time the box needs its words, not once beforehand.
            const AlertNotice notice = words();
            return QuestionBox::Words{
                notice.title, notice.message, {{QStringLiteral("OK"), QMessageBox::AcceptRole}}, 0, 0};
        },
        [](QWidget&, int) {});
}

AlertNotice::Shower AlertNotice::setShower(Shower shower)
{
    return std::exchange(alertShower(), std::move(shower));
}
