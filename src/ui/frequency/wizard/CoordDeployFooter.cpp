/*
 * Offers export, restore and deploy of the frequency plan as three buttons over the coordination
 * model. Clicks are handed to the model, and sync() derives labels, help and enabled states from
 * it, once at construction and again on its changed signal. The footer keeps no counts of its own,
 * so the model has to outlive it and signal whatever affects the buttons.
 */
#include "ui/frequency/wizard/CoordDeployFooter.h"

#include "coordination/screen/CoordinationModel.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/controls/FilePanel.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"

#include <QHBoxLayout>
#include <QPushButton>

CoordDeployFooter::CoordDeployFooter(CoordinationModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("deployFooter"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    UIScale::track(this, [this, row] { row->setSpacing(UIScale::px(this, 10)); });
    m_export = new QPushButton(L("Ekspordi CSV…", "Export CSV…"), this);
    m_export->setObjectName(QStringLiteral("exportCSV"));
    ShellTip::set(m_export,
                  L("Salvestab sagedusplaani CSV-faili (süsteem, nimi, praegune, uus, TV-kanal, varu, "
                    "hoiatused)",
                    "Saves the frequency plan to a CSV file (system, name, current, proposed, TV "
                    "channel, margin, warnings)"));
    connect(m_export, &QPushButton::clicked, this, [this] { exportPlan(); });
    row->addWidget(m_export);
    row->addStretch(1);
    m_restore = new QPushButton(L("Taasta eelmised sagedused", "Restore previous frequencies"), this);
    m_restore->setObjectName(QStringLiteral("restore"));
    // Both buttons make the same request; the flag picks the earlier frequencies (true) or the new
    // plan (false).
    connect(m_restore, &QPushButton::clicked, this, [this] { m_model.requestDeploy(true); });
    row->addWidget(m_restore);
    // Created without a text, because the label carries a count that sync() fills in.
    m_deploy = new QPushButton(this);
    m_deploy->setObjectName(QStringLiteral("deploy"));
    connect(m_deploy, &QPushButton::clicked, this, [this] { m_model.requestDeploy(false); });
    row->addWidget(m_deploy);
    connect(&m_model, &CoordinationModel::changed, this, &CoordDeployFooter::sync);
    // The signal reports later changes only, so the first state is read by hand.
    sync();
}

void CoordDeployFooter::exportPlan()
{
    // Taken at the click and captured by value, so the lambda that describes the panel does not
    // need the footer.
    const QString proposed = m_model.planFileName();
    FilePanel::open(
        this,
        [proposed] {
            return FilePanel{FilePanel::Kind::save,
                             QString(),
                             {L("CSV-fail (*.csv)", "CSV file (*.csv)")},
                             QStringLiteral("csv"),
                             proposed};
        },
        // The model goes on with the footer a rebuild makes in this one's place.
        [](CoordDeployFooter& footer, const QStringList& files) {
            // An empty list means no file was chosen, and nothing is written. A save panel yields
            // one target, hence the first entry.
            if (!files.isEmpty())
                footer.m_model.writePlanCSV(files.first());
        });
}

void CoordDeployFooter::sync()
{
    // Depends on the channels alone, so export stays available during a deploy or a computation.
    m_export->setEnabled(!m_model.channels().isEmpty());
    const QString n = QString::number(m_model.restoreItemsList().size());
    // Tests the count in its text form: three items give "3" and allow a restore, none gives "0".
    // While a deploy runs the button is disabled, but its help still names the count.
    const bool canRestore = n != u"0";
    m_restore->setEnabled(canRestore && !m_model.deploying());
    ShellTip::set(m_restore, canRestore
                                 ? L(QStringLiteral("Saadab seadmetesse tagasi sagedused, mis olid enne "
                                                    "viimast Deploy'd (") +
                                         n + QStringLiteral(" kanalit)"),
                                     QStringLiteral("Sends back the frequencies that were set before the "
                                                    "last Deploy (") +
                                         n + QStringLiteral(" channels)"))
                                 : L("Selles aknas pole veel sagedusi muudetud",
                                     "No frequencies have been changed in this window yet"));
    // One count feeds label, state and help: 12 items read "Deploy (12)", and 0 disables the
    // button and explains why.
    const qsizetype items = m_model.deployItems().size();
    const QString m = QString::number(items);
    m_deploy->setText(QStringLiteral("Deploy (") + m + u')');
    // Unlike Restore, this also waits for a running computation, since the plan it would send may
    // still change; the label keeps showing the count meanwhile.
    m_deploy->setEnabled(items > 0 && !m_model.deploying() && !m_model.computing());
    ShellTip::set(m_deploy, items > 0
                                ? L(QStringLiteral("Saadab ") + m +
                                        QStringLiteral(" uut sagedust seadmetesse (küsitakse kinnitust) ja "
                                                       "loeb need tagasi"),
                                    QStringLiteral("Sends ") + m +
                                        QStringLiteral(" new frequencies to the devices (asks for "
                                                       "confirmation) and reads them back"))
                                : L("Muudetavaid sagedusi pole (kõik on samad või seadmed pole Online)",
                                    "Nothing to change (all are equal or the devices are not online)"));
}
