#include "ui/shell/SheetRenewal.h"

#include "foundation/settings/AppLanguage.h"
#include "ui/kit/chrome/AskerLink.h"
#include "ui/shell/KeptWork.h"

#include <QDialog>
#include <QEvent>

namespace {

const char* const kRenewed = "sheetRenewed";

class SheetRenewer final : public QObject
{
public:
    SheetRenewer(QDialog* sheet, std::function<QDialog*()> renew, std::function<void(QDialog*)> present)
        : QObject(sheet)
        , m_renew(std::move(renew))
        , m_present(std::move(present))
        , m_language(AppLanguage::current())
    {
        sheet->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // At once, before the sheet's own parts word themselves again: a
        // sheet half in the new words is never shown.
        if (watched == parent() && event->type() == QEvent::LanguageChange && !m_renewing) {
            m_renewing = true;
            renew();
            m_renewing = false;
        }
        return false;
    }

private:
    void renew()
    {
        // The sheet holds this renewer: it lives while this does.
        auto* sheet = static_cast<QDialog*>(parent());
        if (!sheet->isVisible() || AppLanguage::current() == m_language)
            return;
        const QVariantMap view = KeptWork::viewOf(sheet);
        QDialog* next = m_renew();
        if (!next)
            return;
        // The successor opens first, so a search the two share never stops
        // between them; it holds the work now, and the old sheet ends.
        if (m_present) {
            m_present(next);
        } else {
            next->setAttribute(Qt::WA_DeleteOnClose, sheet->testAttribute(Qt::WA_DeleteOnClose));
            next->setWindowModality(sheet->windowModality());
            next->open();
        }
        // A question the old sheet asked stays open, answering to the new one.
        AskerLink::succeed(sheet, next);
        sheet->setProperty(kRenewed, true);
        sheet->done(QDialog::Rejected);
        if (sheet->testAttribute(Qt::WA_DeleteOnClose))
            sheet->deleteLater();
        KeptWork::restoreView(next, view);
    }

    std::function<QDialog*()> m_renew;
    std::function<void(QDialog*)> m_present;
    AppLanguage m_language;
    bool m_renewing = false;
};

} // namespace

namespace SheetRenewal {

void follow(QDialog* sheet, std::function<QDialog*()> renew, std::function<void(QDialog*)> present)
{
    new SheetRenewer(sheet, std::move(renew), std::move(present));
}

bool renewed(const QDialog* sheet)
{
    return sheet && sheet->property(kRenewed).toBool();
}

} // namespace SheetRenewal
