// The design tools' windows driven as a user drives them: the radiator
// window over the shipped catalogue and a job's systems, the airflow
// calculations, the rotation and the batch change, and the radiator printout
// read back from its PDF. With CORVANE_SHOTS set to a folder each window is
// saved there as a PNG.
#include "ui/designtools/frmbatchchange.h"
#include "ui/designtools/frmmisc.h"
#include "ui/designtools/frmradiator.h"
#include "ui/designtools/frmrotate.h"

#include "controls/calcfield/calcdouble.h"
#include "controls/calcfield/calcwindow.h"
#include "controls/drilldown/tavrel.h"
#include "data/prompt.h"
#include "job/flagscope.h"
#include "job/nodekey.h"
#include "support/jobsession.h"
#include "designtools/radiatorreportlayout.h"
#include "ui/reports/pdftext.h"
#include "ui/reports/reportrenderer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace corvane;
using corvane::testing::JobSession;

namespace {

void shot(QWidget *w, const char *name)
{
    const QString folder = qEnvironmentVariable("CORVANE_SHOTS");
    if (folder.isEmpty())
        return;
    w->resize(1366, 768);
    w->show();
    QApplication::processEvents();
    w->grab().save(QDir(folder).filePath(QLatin1String(name) + QStringLiteral(".png")));
}

class Tools : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s.opened());
        s.prompt().clear();
    }
    QString system() { return s.childTagged(kJobRootKey, QStringLiteral("system")); }
    int systemId() { return system().mid(1).toInt(); }
    // Adds a system (without its question) and returns its key.
    QString addSystem()
    {
        const QStringList before = s.job().tree().children(kJobRootKey);
        s.add(kJobRootKey, [&] {
            const FlagScope quiet(s.state().gTreeBusy, true);
            s.job().AddSystem();
        });
        for (const QString &key : s.job().tree().children(kJobRootKey))
            if (!before.contains(key) && s.job().tree().tag(key) == QLatin1String("system"))
                return key;
        return {};
    }
    JobSession s;
};

// --- Radiators ---------------------------------------------------------------------------

TEST_F(Tools, RadiatorWindowStartsOnTheFirstSystemWithWaterAt180)
{
    FrmRadiator w(s.state(), s.job());
    EXPECT_EQ(w.cmbtype[FrmRadiator::BoxTemperature]->currentText(), "180");
    EXPECT_TRUE(w.optSteam[FrmRadiator::MediumWater]->isChecked());
    EXPECT_TRUE(w.optSteam[FrmRadiator::KindColumn]->isChecked());
    EXPECT_EQ(w.outputFactor(), 170);
    EXPECT_EQ(w.fpttext[FrmRadiator::TextSystemId]->text().toInt(), systemId());
    EXPECT_EQ(w.cmbtype[FrmRadiator::BoxDimension1]->currentText(), "1");
    EXPECT_EQ(w.cmbtype[FrmRadiator::BoxDimension2]->currentText(), "20");
    EXPECT_EQ(w.fpttext[FrmRadiator::TextEdr]->text(), "1.5");
    EXPECT_EQ(w.cmbtype[FrmRadiator::BoxDimension3]->currentText(), "1");
    EXPECT_EQ(w.fpttext[FrmRadiator::TextBtuh]->text(), "255"); // 1.5 x 1 x 170
    EXPECT_EQ(w.fpttext[FrmRadiator::TextTotal]->text(), "0");
    EXPECT_FALSE(w.picture->pixmap().isNull());
    EXPECT_GT(w.cmbtype[FrmRadiator::BoxRoom]->count(), 0); // the room names
    shot(&w, "radiator");
}

TEST_F(Tools, EveryEntryTheListsOfferResolvesToACatalogueRow)
{
    FrmRadiator w(s.state(), s.job());
    for (int option : {FrmRadiator::KindColumn, FrmRadiator::KindTube}) {
        w.optSteam[option]->click();
        for (int i = 0; i < w.cmbtype[FrmRadiator::BoxDimension1]->count(); ++i) {
            w.pick(FrmRadiator::BoxDimension1, i);
            ASSERT_GT(w.cmbtype[FrmRadiator::BoxDimension2]->count(), 0) << option << " " << i;
            for (int h = 0; h < w.cmbtype[FrmRadiator::BoxDimension2]->count(); ++h) {
                w.fpttext[FrmRadiator::TextEdr]->clear();
                w.pick(FrmRadiator::BoxDimension2, h);
                EXPECT_GT(w.fpttext[FrmRadiator::TextEdr]->text().toDouble(), 0)
                    << option << " " << w.cmbtype[FrmRadiator::BoxDimension1]->currentText().toStdString() << " "
                    << w.cmbtype[FrmRadiator::BoxDimension2]->currentText().toStdString();
            }
        }
    }
    w.optSteam[FrmRadiator::KindWall]->click();
    EXPECT_EQ(w.lbltype[FrmRadiator::BoxDimension2]->text(), "Length");
    for (int i = 0; i < w.cmbtype[FrmRadiator::BoxDimension1]->count(); ++i) {
        w.fpttext[FrmRadiator::TextEdr]->clear();
        w.pick(FrmRadiator::BoxDimension1, i);
        EXPECT_GT(w.fpttext[FrmRadiator::TextEdr]->text().toDouble(), 0)
            << w.cmbtype[FrmRadiator::BoxDimension1]->currentText().toStdString();
        ASSERT_GT(w.cmbtype[FrmRadiator::BoxDimension3]->count(), 0);
    }
}

TEST_F(Tools, SizingEachKind)
{
    FrmRadiator w(s.state(), s.job());
    // Typing a column count resets the sections; picking keeps them.
    w.typeInto(FrmRadiator::BoxDimension3, "10");
    w.pick(FrmRadiator::BoxDimension1, 2); // 3 columns
    EXPECT_EQ(w.cmbtype[FrmRadiator::BoxDimension3]->currentText(), "10");
    w.typeInto(FrmRadiator::BoxDimension1, "3");
    EXPECT_EQ(w.cmbtype[FrmRadiator::BoxDimension3]->currentText(), "1");
    EXPECT_EQ(w.cmbtype[FrmRadiator::BoxDimension2]->currentText(), "18");
    EXPECT_EQ(w.fpttext[FrmRadiator::TextEdr]->text(), "2.25");
    w.typeInto(FrmRadiator::BoxDimension3, "10");
    EXPECT_EQ(w.fpttext[FrmRadiator::TextBtuh]->text(), "3825");
    w.typeInto(FrmRadiator::BoxTemperature, "175"); // in no row: the factor stays
    EXPECT_EQ(w.fpttext[FrmRadiator::TextBtuh]->text(), "3825");
    w.typeInto(FrmRadiator::BoxRadiators, "4");
    EXPECT_EQ(w.fpttext[FrmRadiator::TextBtuh]->text(), "3825");

    w.optSteam[FrmRadiator::KindCastBase]->click(); // cast-iron baseboard: steam
    EXPECT_EQ(w.cmbtype[FrmRadiator::BoxTemperature]->currentText(), "Steam");
    EXPECT_FALSE(w.cmbtype[FrmRadiator::BoxTemperature]->isEnabled());
    EXPECT_EQ(w.lbltype[FrmRadiator::BoxDimension1]->text(), "Linear Length");
    EXPECT_FALSE(w.cmbtype[FrmRadiator::BoxDimension2]->isEnabled());
    EXPECT_EQ(w.fpttext[FrmRadiator::TextEdr]->text(), "3.35");
    w.typeInto(FrmRadiator::BoxDimension1, "10");
    EXPECT_EQ(w.fpttext[FrmRadiator::TextEdr]->text(), "33.5");
    EXPECT_EQ(w.fpttext[FrmRadiator::TextBtuh]->text(), "8040");
    w.optSteam[FrmRadiator::MediumWater]->click();
    EXPECT_EQ(w.cmbtype[FrmRadiator::BoxTemperature]->currentText(), "180");
    EXPECT_EQ(w.fpttext[FrmRadiator::TextBtuh]->text(), "5700");

    w.optSteam[FrmRadiator::KindFinBase]->click(); // fin tube: water, steam disabled
    EXPECT_FALSE(w.optSteam[FrmRadiator::MediumSteam]->isEnabled());
    EXPECT_TRUE(w.optSteam[FrmRadiator::MediumWater]->isChecked());
    w.typeInto(FrmRadiator::BoxDimension1, "12");
    EXPECT_EQ(w.fpttext[FrmRadiator::TextEdr]->text(), "");
    EXPECT_EQ(w.fpttext[FrmRadiator::TextBtuh]->text(), "6780");

    w.optSteam[FrmRadiator::KindWall]->click(); // wall radiator on steam
    EXPECT_TRUE(w.optSteam[FrmRadiator::MediumSteam]->isEnabled());
    w.optSteam[FrmRadiator::MediumWater]->click();
    w.typeInto(FrmRadiator::BoxTemperature, "200");
    EXPECT_EQ(w.fpttext[FrmRadiator::TextEdr]->text(), "5");
    EXPECT_EQ(w.fpttext[FrmRadiator::TextBtuh]->text(), "1050");
}

TEST_F(Tools, ListStoredOnTheChosenSystemAndExported)
{
    const QString second = addSystem();
    s.rows().write(second.mid(1).toInt(), {{"Name", Value("B Upstairs")}});
    s.rows().write(systemId(), {{"Name", Value("A Main")}});
    FrmRadiator w(s.state(), s.job());
    w.RefreshSystems();
    ASSERT_EQ(w.cmbtype[FrmRadiator::BoxSystem]->count(), 2);
    w.pick(FrmRadiator::BoxSystem, 1);
    EXPECT_EQ(w.fpttext[FrmRadiator::TextSystemId]->text(), second.mid(1));

    w.optSteam[FrmRadiator::KindCastBase]->click();
    w.optSteam[FrmRadiator::MediumWater]->click();
    w.typeInto(FrmRadiator::BoxDimension1, "10");
    w.typeInto(FrmRadiator::BoxRadiators, "2");
    w.vbtrad[FrmRadiator::ButtonAdd]->click();
    ASSERT_EQ(w.vsIL->rowCount(), 1);
    EXPECT_EQ(w.vsIL->item(0, 2)->text(), "Cast Base");
    EXPECT_EQ(w.vsIL->item(0, 8)->text(), "33.5");
    EXPECT_EQ(w.vsIL->item(0, 9)->text(), "67");
    EXPECT_EQ(w.vsIL->item(0, 10)->text(), "11400");
    EXPECT_EQ(w.fpttext[FrmRadiator::TextTotal]->text(), "11400");
    EXPECT_EQ(s.rows().node(second.mid(1).toInt())->text("radiatorbtuh"), "11400");
    EXPECT_TRUE(s.rows().node(systemId())->isEmpty("radiator"));
    QFile exported(s.state().dataPath("sendradfile.txt"));
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    EXPECT_EQ(exported.readAll(), QByteArray("\"\",\"A Main\",#NULL#\r\n\"\",\"B Upstairs\",\"11400\"\r\n"));

    // Remove without a selection asks for one; with one it removes the row.
    w.vsIL->clearSelection();
    w.vbtrad[FrmRadiator::ButtonRemove]->click();
    EXPECT_EQ(s.prompt().messages().last(), "Please select the desired row to delete.");
    EXPECT_EQ(w.vsIL->rowCount(), 1);
    w.vsIL->selectRow(0);
    w.vbtrad[FrmRadiator::ButtonRemove]->click();
    EXPECT_EQ(w.vsIL->rowCount(), 0);
    EXPECT_EQ(w.fpttext[FrmRadiator::TextTotal]->text(), "0");
    EXPECT_EQ(s.rows().node(second.mid(1).toInt())->text("radiatorbtuh"), "0");

    // Print with two systems says to print each, then prints the one shown.
    QString printed;
    w.printReport = [&](const tools::RadiatorPrintout &p) { printed = p.capacityLine; };
    w.vbtrad[FrmRadiator::ButtonPrint]->click();
    EXPECT_EQ(s.prompt().messages().last(), "There are multiple systems, select the desired system, then click on "
                                            "the 'Print' button for each system.");
    EXPECT_EQ(printed, "Estimated Radiator Capacities for B Upstairs = 0 BTUH");

    // The other system shows its own (empty) list again.
    w.vbtrad[FrmRadiator::ButtonRefresh]->click();
    EXPECT_EQ(w.cmbtype[FrmRadiator::BoxSystem]->currentText(), "A Main");
    EXPECT_EQ(w.vsIL->rowCount(), 0);
}

// A negative or endless count of sections or radiators adds no row and
// leaves the stored total and the export as they were; the box shows the
// error look until it is typed again.
TEST_F(Tools, NegativeOrEndlessCountsAddNoRow)
{
    FrmRadiator w(s.state(), s.job());
    w.typeInto(FrmRadiator::BoxDimension3, "20");
    w.vbtrad[FrmRadiator::ButtonAdd]->click();
    ASSERT_EQ(w.vsIL->rowCount(), 1);
    EXPECT_EQ(w.fpttext[FrmRadiator::TextTotal]->text(), "5100"); // 20 x 1.5 x 170
    const QString exportPath = s.state().dataPath("sendradfile.txt");
    QFile exported(exportPath);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QByteArray before = exported.readAll();
    exported.close();

    struct Case {
        int box;
        const char *text;
    };
    for (const Case &c : {Case{FrmRadiator::BoxDimension3, "-3"}, Case{FrmRadiator::BoxRadiators, "1e308"},
                          Case{FrmRadiator::BoxRadiators, "1e999"}, Case{FrmRadiator::BoxDimension3, "1e999"},
                          Case{FrmRadiator::BoxRadiators, "-1"}}) {
        w.typeInto(c.box, c.text);
        EXPECT_FALSE(w.showsRefused(c.box)) << c.text;
        w.vbtrad[FrmRadiator::ButtonAdd]->click();
        EXPECT_EQ(w.vsIL->rowCount(), 1) << c.text;
        EXPECT_EQ(w.fpttext[FrmRadiator::TextTotal]->text(), "5100") << c.text;
        EXPECT_TRUE(w.showsRefused(c.box)) << c.text;
        EXPECT_EQ(s.rows().node(systemId())->text("radiatorbtuh"), "5100") << c.text;
        ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
        EXPECT_EQ(exported.readAll(), before) << c.text;
        exported.close();
        // Typed again, the box loses the look.
        w.typeInto(c.box, "1");
        EXPECT_FALSE(w.showsRefused(c.box)) << c.text;
    }
    // A text that is no number still reads 0: a row of 0 Btuh.
    w.typeInto(FrmRadiator::BoxRadiators, "two");
    w.vbtrad[FrmRadiator::ButtonAdd]->click();
    ASSERT_EQ(w.vsIL->rowCount(), 2);
    EXPECT_EQ(w.vsIL->item(1, 10)->text(), "0");
    EXPECT_EQ(w.fpttext[FrmRadiator::TextTotal]->text(), "5100");
    EXPECT_FALSE(w.showsRefused(FrmRadiator::BoxRadiators));
}

TEST_F(Tools, OpeningAnotherJobBringsItsSystemsIntoTheWindow)
{
    s.job().setJobNumber("J1");
    ASSERT_TRUE(s.job().SaveJob());
    FrmRadiator w(s.state(), s.job());
    const QString second = addSystem();
    w.RefreshSystems();
    w.pick(FrmRadiator::BoxSystem, w.cmbtype[FrmRadiator::BoxSystem]->findData(second.mid(1).toInt()));
    ASSERT_EQ(w.fpttext[FrmRadiator::TextSystemId]->text(), second.mid(1));
    s.prompt().clear();
    s.job().LoadJob("J1"); // the working copy holds J1 again: one system
    EXPECT_EQ(w.cmbtype[FrmRadiator::BoxSystem]->count(), 1);
    EXPECT_EQ(w.fpttext[FrmRadiator::TextSystemId]->text().toInt(), systemId());
    w.vbtrad[FrmRadiator::ButtonAdd]->click();
    EXPECT_FALSE(s.rows().node(systemId())->isEmpty("radiator"));
}

TEST_F(Tools, PrintoutRendersItsRowsToPdf)
{
    FrmRadiator w(s.state(), s.job());
    w.fillPrintInputs = [](tools::RadiatorPrintInputs &in) {
        in.company = "Acme Heating";
        in.customer = "Pat Doe";
        in.jobNumber = "J-42";
        in.major = 8;
    };
    w.typeInto(FrmRadiator::BoxDimension3, "10");
    w.typeInto(FrmRadiator::BoxRoom, "Den");
    w.vbtrad[FrmRadiator::ButtonAdd]->click();
    std::unique_ptr<reports::Report> report;
    w.printReport = [&](const tools::RadiatorPrintout &p) { report = tools::BuildRadiatorReport(p); };
    w.vbtrad[FrmRadiator::ButtonPrint]->click();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->title, "Corvane Report - Job: J-42 - Customer: Pat Doe");
    QTemporaryDir dir;
    const QString pdf = dir.filePath("radiator.pdf");
    ASSERT_TRUE(reports::RenderToPdf(*report, pdf));
    const QString text = corvane::testing::PdfPageTexts(pdf).join("\n");
    EXPECT_TRUE(text.contains("Acme Heating"));
    EXPECT_TRUE(text.contains("Estimated Radiator Capacities for"));
    EXPECT_TRUE(text.contains("2550 BTUH")) << text.toStdString();
    EXPECT_TRUE(text.contains("EDM Total"));
    EXPECT_TRUE(text.contains("Den"));
    EXPECT_TRUE(text.contains("Pellix Corvane Report Version 8.0.0"));
    if (!qEnvironmentVariable("CORVANE_SHOTS").isEmpty())
        reports::RenderPageImage(*report, 0, 96)
            .save(QDir(qEnvironmentVariable("CORVANE_SHOTS")).filePath("printout.png"));
}

// --- Airflow calculations -------------------------------------------------------------

TEST_F(Tools, DuctSectionsComputeAsTyped)
{
    s.state().gCFMperTon = 400;
    FrmMisc w(s.state());
    FrmMisc::Section &sup = w.sections[FrmMisc::SectionSupply];
    w.cdDuct[FrmMisc::DuctSupplyFirst]->setText("12");
    w.cdDuct[FrmMisc::DuctSupplySecond]->setText("8");
    EXPECT_EQ(sup.cfm->text(), "467");
    EXPECT_EQ(sup.tons->text(), "1.17");
    sup.round->click();
    EXPECT_EQ(sup.firstLabel->text(), "Diameter");
    EXPECT_TRUE(sup.second->isHidden());
    EXPECT_EQ(w.cdDuct[FrmMisc::DuctSupplyFirst]->Text().toDouble(), 0);
    w.cdDuct[FrmMisc::DuctSupplyFirst]->setText("8");
    EXPECT_EQ(sup.cfm->text(), "228");
    EXPECT_EQ(sup.tons->text(), "0.57");
    sup.ductType->setCurrentText("Flex Wire Helix");
    EXPECT_EQ(sup.cfm->text(), "172");
    EXPECT_EQ(w.sections[FrmMisc::SectionReturn].cfm->text(), "0"); // the return side is left alone

    sup.velocityMethod->click();
    EXPECT_EQ(sup.methodLabel->text(), "Velocity Method (fpm):");
    w.cdDuct[FrmMisc::DuctSupplyFirst]->setText("8");
    EXPECT_EQ(sup.cfm->text(), "279");
    sup.frictionMethod->click();
    EXPECT_EQ(w.cdDuct[FrmMisc::DuctSupplyFriction]->Text().toDouble(), 0.08); // kept

    s.prompt().clear();
    w.cdDuct[FrmMisc::DuctReturnFriction]->setText("0");
    EXPECT_EQ(w.sections[FrmMisc::SectionReturn].status->text(), "Please select Static Pressure");
    EXPECT_TRUE(s.prompt().messages().isEmpty());
    shot(&w, "airflow");
    w.btnVelocities->click();
    EXPECT_TRUE(w.velocityPanel->isVisible() || !w.isVisible());
    shot(&w, "airflow-velocities");
}

// A friction rate typed key by key reaches the field whole and recomputes
// the airflow; a refusal (a first key of 0, a negative size) is said beside
// the results and no box interrupts the typing or a change of focus.
TEST_F(Tools, DuctEntriesAreTypedWithoutABox)
{
    FrmMisc w(s.state());
    w.show();
    FrmMisc::Section &sup = w.sections[FrmMisc::SectionSupply];
    const auto typeInto = [](quenta::calcDouble *field, const char *text) {
        QLineEdit *edit = field->findChild<QLineEdit *>();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    };
    typeInto(sup.first, "12");
    typeInto(sup.second, "8");
    EXPECT_EQ(sup.cfm->text(), "467");
    s.prompt().clear();
    typeInto(sup.friction, "0.1");
    EXPECT_DOUBLE_EQ(sup.friction->Text().toDouble(), 0.1);
    EXPECT_GT(sup.cfm->text().toDouble(), 467);
    EXPECT_EQ(sup.status->text(), "");
    EXPECT_TRUE(s.prompt().messages().isEmpty()) << qPrintable(s.prompt().messages().join('\n'));

    const QString before = sup.cfm->text();
    typeInto(sup.first, "-4");
    EXPECT_EQ(sup.status->text(), "Duct sizes cannot be negative. Please enter a size of 0 or more.");
    EXPECT_EQ(sup.cfm->text(), before) << "the last results stay";
    for (int i = 0; i < 2; ++i) {
        sup.second->findChild<QLineEdit *>()->setFocus();
        QTest::mouseClick(sup.first->findChild<QLineEdit *>(), Qt::LeftButton);
    }
    EXPECT_TRUE(s.prompt().messages().isEmpty()) << qPrintable(s.prompt().messages().join('\n'));
    typeInto(sup.first, "12");
    EXPECT_EQ(sup.status->text(), "");
}

TEST_F(Tools, GrilleGridsRecomputeOnEveryEntry)
{
    s.state().gCFMperTon = 400;
    FrmMisc w(s.state());
    QTableWidget *sup = w.grids[FrmMisc::GridSupply];
    EXPECT_EQ(sup->item(0, 6)->text(), "700");
    EXPECT_EQ(w.grids[FrmMisc::GridReturn]->item(0, 6)->text(), "400");
    sup->item(0, 0)->setText("10");
    sup->item(0, 1)->setText("6");
    EXPECT_EQ(sup->item(0, 3)->text(), "60");
    EXPECT_EQ(sup->item(0, 7)->text(), "190");
    sup->item(1, 2)->setText("8");
    EXPECT_EQ(sup->item(1, 7)->text(), "159");
    EXPECT_EQ(w.fpdcfm1[FrmMisc::TotalSupply]->text(), "349");
    EXPECT_EQ(w.fpdcfm1[FrmMisc::TonsSupply]->text(), "0.8725");
    s.prompt().clear();
    sup->item(2, 4)->setText("abc");
    EXPECT_EQ(s.prompt().messages(), QStringList{"Error! Entry must be a number."});
    EXPECT_EQ(sup->item(2, 4)->text(), "0");
    // A left click opens the calculator on the cell.
    w.cellCalculator = [](const QString &text) -> std::optional<double> {
        EXPECT_EQ(text, "0");
        return 7.125;
    };
    w.show();
    const QRect cell = sup->visualItemRect(sup->item(3, 0));
    QTest::mouseClick(sup->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(sup->item(3, 0)->text(), "7.13");
    QTest::mouseClick(sup->viewport(), Qt::LeftButton, {}, sup->visualItemRect(sup->item(3, 7)).center());
    EXPECT_EQ(sup->item(3, 7)->text(), "0"); // results never open it
}

// The calculator a click on a grille cell opens, typed into as a user does:
// Enter works the entry out, a second Enter (the keypad's too) takes it
// into the cell.
TEST_F(Tools, GrilleCalculatorTakesAnEntryOnTheSecondEnter)
{
    FrmMisc w(s.state());
    w.show();
    QTableWidget *sup = w.grids[FrmMisc::GridSupply];
    QStringList seen;
    const auto typeIntoCalculator = [&](int row, const QList<std::pair<QString, Qt::KeyboardModifiers>> &keys) {
        QTimer::singleShot(0, [&] {
            quenta::CalcWindow *calc = quenta::CalcWindow::existingInstance();
            ASSERT_NE(calc, nullptr);
            QWidget *focus = QApplication::focusWidget();
            seen << (focus ? focus->objectName() : QStringLiteral("none"));
            for (const auto &[key, modifiers] : keys) {
                QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : calc;
                if (key == QLatin1String("Enter"))
                    QTest::keyClick(target, modifiers ? Qt::Key_Enter : Qt::Key_Return, modifiers);
                else
                    QTest::keyClicks(target, key);
                seen << calc->findChild<QLineEdit *>(QStringLiteral("fpAns"))->text()
                            + (calc->isVisible() ? QString() : QStringLiteral(" closed"));
                if (!calc->isVisible())
                    break;
            }
            if (calc->isVisible())
                calc->reject();
        });
        QTest::mouseClick(sup->viewport(), Qt::LeftButton, {}, sup->visualItemRect(sup->item(row, 0)).center());
    };
    typeIntoCalculator(0, {{"10", {}}, {"Enter", {}}, {"Enter", {}}});
    EXPECT_EQ(sup->item(0, 0)->text(), "10") << seen.join(" / ").toStdString();
    typeIntoCalculator(1, {{"6", {}}, {"Enter", Qt::KeypadModifier}, {"Enter", Qt::KeypadModifier}});
    EXPECT_EQ(sup->item(1, 0)->text(), "6") << seen.join(" / ").toStdString();
    typeIntoCalculator(2, {{"4*2", {}}, {"Enter", {}}, {"Enter", {}}});
    EXPECT_EQ(sup->item(2, 0)->text(), "8") << seen.join(" / ").toStdString();
}

// Tab in the calculator takes the entry into the cell and moves on, so that
// the next typing starts the next cell's value: "10, Tab, 6" is 10 and 6.
TEST_F(Tools, GrilleCalculatorTabTakesTheEntryAndMovesOn)
{
    FrmMisc w(s.state());
    w.show();
    QTableWidget *sup = w.grids[FrmMisc::GridSupply];
    QString closedAs;
    const auto tabOut = [&](int row, int col, Qt::KeyboardModifiers modifiers) {
        QTimer::singleShot(0, [&, modifiers] {
            quenta::CalcWindow *calc = quenta::CalcWindow::existingInstance();
            ASSERT_NE(calc, nullptr);
            QLineEdit *answer = calc->findChild<QLineEdit *>(QStringLiteral("fpAns"));
            QTest::keyClicks(answer, "10");
            QTest::keyClick(answer, modifiers ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
            closedAs = calc->isVisible() ? answer->text() : "closed";
            if (calc->isVisible())
                calc->reject();
        });
        QTest::mouseClick(sup->viewport(), Qt::LeftButton, {}, sup->visualItemRect(sup->item(row, col)).center());
    };
    tabOut(0, 0, {});
    EXPECT_EQ(closedAs, "closed");
    EXPECT_EQ(sup->item(0, 0)->text(), "10");
    EXPECT_EQ(sup->currentRow(), 0);
    EXPECT_EQ(sup->currentColumn(), 1);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(QApplication::focusWidget(), sup);
    QTest::keyClicks(sup, "6"); // starts the cell's editor with the 6
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(sup->item(0, 0)->text(), "10");
    EXPECT_EQ(sup->item(0, 1)->text(), "6");
    EXPECT_EQ(sup->item(0, 3)->text(), "60");
    // Shift+Tab goes back: from a row's first cell to the row before's last input cell.
    tabOut(1, 0, Qt::ShiftModifier);
    EXPECT_EQ(closedAs, "closed");
    EXPECT_EQ(sup->item(1, 0)->text(), "10");
    EXPECT_EQ(sup->currentRow(), 0);
    EXPECT_EQ(sup->currentColumn(), 6); // Velocity; CFM is a result
}

// --- Rotation and batch change ---------------------------------------------------------

TEST_F(Tools, RotationPreviewAndApply)
{
    const QString room = s.add(system(), [&] { s.job().AddRoom(); });
    const QString wall = s.add(room, [&] { s.job().AddWall(6, 10); });
    ASSERT_FALSE(wall.isEmpty());
    FrmRotate w(s.job());
    QStringList preview;
    for (QLabel *l : w.lblNewDir)
        preview << l->text();
    EXPECT_EQ(preview, QStringList({"NE", "E", "SE", "S", "SW", "W", "NW", "N"}));
    w.optAmount[FrmRotate::Amount90]->click();
    EXPECT_EQ(w.lblNewDir[0]->text(), "E");
    EXPECT_EQ(w.lblNewDir[6]->text(), "N");
    w.optDir[FrmRotate::DirCounterclockwise]->click();
    EXPECT_EQ(w.lblNewDir[0]->text(), "W");
    s.prompt().answer(PromptAnswer::No);
    w.btnApply->click();
    EXPECT_EQ(s.rows().node(wall.mid(1).toInt())->number("Direction"), 6);
    w.optDir[FrmRotate::DirClockwise]->click();
    s.prompt().answer(PromptAnswer::Yes);
    w.btnApply->click();
    EXPECT_EQ(s.rows().node(wall.mid(1).toInt())->number("Direction"), 0);
    EXPECT_EQ(s.prompt().messages().last(), "Complete.");
    EXPECT_TRUE(w.btnApply->isEnabled());
    EXPECT_TRUE(w.btnClose->isEnabled());
    EXPECT_TRUE(s.job().tree().text(wall).startsWith(s.rows().node(wall.mid(1).toInt())->text("nameprefix")));
    shot(&w, "rotate");
}

// Records, at each message, whether the rotation window's controls were
// enabled.
class WatchingPrompt : public Prompt {
public:
    explicit WatchingPrompt(FrmRotate &w)
        : m_w(w)
    {
    }
    void message(const QString &text, PromptIcon, const QString &) override
    {
        shown << text;
        enabled << (m_w.btnApply->isEnabled() || m_w.btnClose->isEnabled()
                    || m_w.optDir[FrmRotate::DirCounterclockwise]->isEnabled()
                    || m_w.optAmount[FrmRotate::Amount180]->isEnabled());
    }
    PromptAnswer question(const QString &, PromptButtons, PromptIcon, const QString &) override
    {
        return PromptAnswer::Yes;
    }
    QStringList shown;
    QList<bool> enabled;

private:
    FrmRotate &m_w;
};

TEST_F(Tools, RotationHoldsItsControlsWhileItRunsAndWritesNothingForAnEditorThatRefuses)
{
    const QString room = s.add(system(), [&] { s.job().AddRoom(); });
    const QString wall = s.add(room, [&] { s.job().AddWall(3, 10); });
    FrmRotate w(s.job());
    WatchingPrompt watching(w);
    Prompt *before = setPrompt(&watching);
    s.state().gPendingInput = {true, QStringLiteral("Please enter the wall's height.")};
    w.btnApply->click();
    s.state().gPendingInput = {};
    w.btnApply->click();
    setPrompt(before);
    EXPECT_EQ(watching.shown, QStringList({"Please enter the wall's height.", "Complete."}));
    EXPECT_EQ(watching.enabled, QList<bool>({false, true}));
    EXPECT_EQ(s.rows().node(wall.mid(1).toInt())->number("Direction"), 4); // turned once
    EXPECT_TRUE(w.btnApply->isEnabled());
}

TEST_F(Tools, BatchChangeTabsAndApply)
{
    const QString room = s.add(system(), [&] { s.job().AddRoom(); });
    const QString wall1 = s.add(room, [&] { s.job().AddWall(0, 10); });
    const QString wall2 = s.add(room, [&] { s.job().AddWall(2, 12); });
    FrmBatchChange w(s.state(), s.job(), nullptr);
    EXPECT_EQ(w.dd->Table(), "walls");
    EXPECT_FALSE(w.btnApply->isEnabled()); // no choice yet
    EXPECT_TRUE(w.chkNFRC->isHidden());

    w.TabStrip1->setCurrentIndex(1); // Window Types
    EXPECT_FALSE(w.chkNFRC->isHidden());
    EXPECT_EQ(w.dd->DD2List(), "Number|Number2|Construction|Correction");
    w.chkNFRC->setChecked(true);
    EXPECT_EQ(w.dd->dd1list(), "Glass|Panes|Correction");
    w.TabStrip1->setCurrentIndex(2);
    EXPECT_EQ(w.dd->Table(), "windowsdd2");
    w.TabStrip1->setCurrentIndex(1);
    EXPECT_TRUE(w.chkNFRC->isChecked());
    w.TabStrip1->setCurrentIndex(3);
    w.TabStrip1->setCurrentIndex(1);
    EXPECT_FALSE(w.chkNFRC->isChecked());
    w.TabStrip1->setCurrentIndex(5); // Skylights
    EXPECT_EQ(w.dd->DD2List(), "Number|Number2|Curb Construction");
    w.chkNFRC->setChecked(true);
    EXPECT_FALSE(w.dd->Enabled());
    EXPECT_TRUE(w.btnApply->isEnabled()); // the rating alone
    EXPECT_TRUE(w.fpdsinput[FrmBatchChange::InputQ15]->isHidden());
    w.TabStrip1->setCurrentIndex(4);
    EXPECT_TRUE(w.dd->Enabled());
    shot(&w, "batch");

    w.TabStrip1->setCurrentIndex(0);
    ASSERT_TRUE(w.dd->setItemSelected(QVariant(QStringLiteral("4"))));
    QApplication::processEvents();
    ASSERT_TRUE(w.btnApply->isEnabled()) << w.dd->SelPath().toStdString();
    s.prompt().answer(PromptAnswer::Yes);
    w.btnApply->click();
    EXPECT_EQ(s.prompt().messages().last(), "Completed!");
    for (const QString &wall : {wall1, wall2}) {
        EXPECT_EQ(s.rows().node(wall.mid(1).toInt())->text("Type"), "4");
        EXPECT_EQ(s.rows().node(wall.mid(1).toInt())->text("Construction"), w.dd->SelPath());
    }
    EXPECT_EQ(s.job().tree().selectedKey(), "custinfo");
    shot(&w, "batch-walls");
}

TEST_F(Tools, BatchChangeWritesNothingWhileAnEditorHoldsItsItem)
{
    const QString room = s.add(system(), [&] { s.job().AddRoom(); });
    const QString wall = s.add(room, [&] { s.job().AddWall(0, 10); });
    FrmBatchChange w(s.state(), s.job(), nullptr);
    ASSERT_TRUE(w.dd->setItemSelected(QVariant(QStringLiteral("4"))));
    s.state().gPendingInput = {true, QStringLiteral("Please enter the room's name.")};
    s.prompt().answer(PromptAnswer::Yes);
    w.btnApply->click();
    EXPECT_EQ(s.prompt().messages(), QStringList{"Please enter the room's name."});
    EXPECT_NE(s.rows().node(wall.mid(1).toInt())->text("Type"), "4");
}

} // namespace
