// The group editor every family's sheet is made of, with a rule and a store of the test's own.
#include "support/TestProfile.h"
#include "ui/kit/controls/GroupColorRow.h"
#include "ui/kit/controls/KitGroupEditor.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

/// An editor that keeps what the store was handed.
class TestEditor : public KitGroupEditor
{
public:
    explicit TestEditor(bool limitedField, bool storeTakes = true)
    {
        Setup setup;
        setup.title = QStringLiteral("New group");
        setup.note = QStringLiteral("2 channels will be added to the group.");
        setup.name = QStringLiteral("Band");
        setup.colorName = QStringLiteral("green");
        setup.colorNames = {QStringLiteral("blue"), QStringLiteral("green")};
        setup.colorLabel = [](const QString& name) { return name.toUpper(); };
        setup.limitedField = limitedField;
        setup.confirmText = QStringLiteral("Create group");
        setup.storedName = [](const QString& typed) { return typed.trimmed(); };
        setup.store = [this, storeTakes](const QString& name, const QString& colorName) {
            stored.append(name + u'/' + colorName);
            return storeTakes;
        };
        setup.titleFont = [](const QWidget* w) { return UIScale::font(w, 15, QFont::Bold); };
        build(std::move(setup));
    }
    QStringList stored;
};

} // namespace

class TestKitGroupEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The action waits for a name the rule keeps; a save hands the typed
    // name and the chosen colour to the store, and the sheet closes only
    // when the store took it.
    void savesWhatTheRuleKeeps_data()
    {
        QTest::addColumn<bool>("limitedField");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("storeTakes");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<bool>("closed");
        QTest::newRow("name field, a name")
            << true << " Wings " << true << QStringList{" Wings /blue"} << true;
        QTest::newRow("line field, a name") << false << "Wings" << true << QStringList{"Wings/blue"} << true;
        QTest::newRow("blank: nothing stored") << true << "   " << true << QStringList() << false;
        QTest::newRow("the store refuses") << false << "Wings" << false << QStringList{"Wings/blue"} << false;
    }
    void savesWhatTheRuleKeeps()
    {
        QFETCH(bool, limitedField);
        QFETCH(QString, typed);
        QFETCH(bool, storeTakes);
        QFETCH(QStringList, stored);
        QFETCH(bool, closed);
        TestProfile profile; // hover help on, whatever an earlier test stored
        TestEditor editor(limitedField, storeTakes);
        QCOMPARE(editor.nameLine()->text(), QStringLiteral("Band"));
        QCOMPARE(editor.colorName(), QStringLiteral("green"));
        editor.nameLine()->selectAll();
        QTest::keyClick(editor.nameLine(), Qt::Key_Backspace);
        QTest::keyClicks(editor.nameLine(), typed);
        QCOMPARE(editor.confirmButton()->isEnabled(), !typed.trimmed().isEmpty());
        Q_EMIT editor.swatches().first()->clicked();
        QCOMPARE(editor.colorName(), QStringLiteral("blue"));
        QCOMPARE(editor.swatches().first()->toolTip(), QStringLiteral("Group color: BLUE"));
        editor.save();
        QCOMPARE(editor.stored, stored);
        QCOMPARE(editor.result() == QDialog::Accepted, closed);
    }

    // Margins, width and the title's size follow a live scale change.
    void followsALiveScaleChange()
    {
        TestEditor editor(true);
        QCOMPARE(editor.width(), 360);
        const int title = editor.titleLabel()->font().pointSize();
        UIScale::setRootFactor(&editor, 1.5);
        QCOMPARE(editor.width(), 540);
        QCOMPARE(editor.layout()->contentsMargins().left(), 30);
        QCOMPARE(editor.titleLabel()->font().pointSizeF(), 15 * 1.5);
        QVERIFY(editor.titleLabel()->font().pointSize() > title);
    }

    // The line under the title keeps the lesser text colour of the sheet's
    // palette through a switch between light and dark.
    void noteFollowsAnAppearanceChange()
    {
        TestEditor editor(true);
        const auto ink = [&editor] { return editor.noteLabel()->palette().color(QPalette::WindowText); };
        QCOMPARE(ink(), KitColors::secondary(editor.palette()));
        QPalette dark = editor.palette();
        dark.setColor(QPalette::Window, QColor(30, 30, 30));
        dark.setColor(QPalette::WindowText, QColor(235, 235, 235));
        editor.setPalette(dark);
        QCOMPARE(ink(), KitColors::secondary(dark));
    }
};

QTEST_MAIN(TestKitGroupEditor)
#include "tst_kitgroupeditor.moc"
