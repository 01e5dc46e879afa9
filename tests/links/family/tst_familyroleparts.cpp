#include "links/family/Family.h"

#include <QTest>

namespace {

class RemovalPart final : public FamilyRolePart, public FamilyRemovalRole
{
public:
    void removeDevices(const QStringList& ids) override { removed += ids; }
    QStringList removed;
};

class DiagnosticsPart final : public FamilyRolePart, public FamilyDiagnosticsRole
{
public:
    explicit DiagnosticsPart(QString name)
        : m_name(std::move(name))
    {
    }
    [[nodiscard]] QString diagnosticsName() const override { return m_name; }
    [[nodiscard]] std::optional<QString> diagnosticsMessage() const override { return std::nullopt; }

private:
    QString m_name;
};

/// A family that plays its diagnostics itself and leaves removal and a
/// second diagnostics to its parts.
class PartedFamily final : public Family, public FamilyDiagnosticsRole
{
public:
    [[nodiscard]] QString diagnosticsName() const override { return QStringLiteral("own"); }
    [[nodiscard]] std::optional<QString> diagnosticsMessage() const override { return std::nullopt; }

    RemovalPart removal;
    DiagnosticsPart diagnostics{QStringLiteral("part")};

protected:
    [[nodiscard]] QList<const FamilyRolePart*> roleParts() const override { return {&diagnostics, &removal}; }
};

} // namespace

/// A family's roles as callers find them: its own, then its parts'.
class TestFamilyRoleParts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rolesAreFoundOnTheFamilyAndItsParts()
    {
        PartedFamily family;
        Family& asked = family;
        // A role the family plays itself is its own, whatever a part offers.
        QCOMPARE(asked.as<FamilyDiagnosticsRole>()->diagnosticsName(), QStringLiteral("own"));
        // A role only a part plays is that part, and calls reach it.
        FamilyRemovalRole* removal = asked.as<FamilyRemovalRole>();
        QCOMPARE(removal, static_cast<FamilyRemovalRole*>(&family.removal));
        removal->removeDevices({QStringLiteral("a")});
        QCOMPARE(family.removal.removed, QStringList{QStringLiteral("a")});
        const Family& constant = family;
        QCOMPARE(constant.as<FamilyRemovalRole>(), static_cast<const FamilyRemovalRole*>(&family.removal));
        // A role nobody plays is none.
        QCOMPARE(asked.as<FamilyScansRole>(), nullptr);
        QCOMPARE(constant.as<FamilyScansRole>(), nullptr);
    }
};

QTEST_MAIN(TestFamilyRoleParts)
#include "tst_familyroleparts.moc"
