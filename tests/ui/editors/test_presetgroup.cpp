// The quick-size preset groups on a host form with two size fields whose
// change handling stores and recalculates, as the editors' fields do.
#include "ui/editors/presetgroup.h"

#include "controls/calcfield/calcdouble.h"
#include "job/jobfixture.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::testing;

namespace {

// Two target fields; a change not made while loading stores and recalculates.
class HostForm : public QWidget {
public:
    explicit HostForm(AppState &state)
        : m_state(state)
    {
        for (int i = 0; i < 2; ++i) {
            field[i] = new quenta::calcDouble(this);
            field[i]->setIndex(i);
            connect(field[i], &quenta::calcDouble::Change, this, [this](int) {
                if (m_state.gLoadingNode)
                    return;
                ++stores;
                ++recalcs;
                seenAtStore = {field[0]->Text(), field[1]->Text()};
            });
        }
    }
    void attach(PresetGroup &group)
    {
        group.setTargetWriter([this](int target, const QString &text) { field[target]->setText(text); });
    }
    std::array<quenta::calcDouble *, 2> field{};
    int stores = 0;
    int recalcs = 0;
    QStringList seenAtStore;

private:
    AppState &m_state;
};

class PresetGroupTest : public JobFixture {
protected:
    int settingsRows(const QString &form, const QString &option)
    {
        return int(state()
                       .dbSettings.scalar("SELECT COUNT(*) FROM settings WHERE form = ? AND option = ?", {form, option})
                       .number());
    }
    Value stored(const QString &form, const QString &option, int index, const QString &column)
    {
        return state().dbSettings.scalar(
            QStringLiteral("SELECT %1 FROM settings WHERE form = ? AND option = ? AND \"index\" = ?").arg(column),
            {form, option, QString::number(index)});
    }
    void store(const PresetGroupParams &params, int index, const QString &v1, const QString &v2 = {})
    {
        state().dbSettings.execute(
            "INSERT INTO settings (form, option, \"index\", value1, value2) VALUES (?, ?, ?, ?, ?)",
            {params.formName, params.option, QString::number(index), v1, v2});
    }
    QStringList captions(const PresetGroup &group)
    {
        QStringList texts;
        for (const QPushButton *b : group.buttons())
            texts << b->text();
        return texts;
    }
};

} // namespace

TEST_F(PresetGroupTest, FreshSettingsShowDesignCaptionsAndClicksChangeNothing)
{
    struct Case {
        PresetGroupParams params;
        int count;
        QString caption;
    };
    const std::vector<Case> cases{{PresetGroupParams::doorSizes(), 9, "2x2"},
                                  {PresetGroupParams::ceilingRiseRun(), 6, "2x2"},
                                  {PresetGroupParams::ceilingSizes(), 10, "0"},
                                  {PresetGroupParams::floorSizes(), 10, "0"},
                                  {PresetGroupParams::wallSizes(), 20, "0"}};
    for (const Case &c : cases) {
        HostForm host(state());
        PresetGroup group(state(), c.params, &host);
        host.attach(group);
        group.Form_Load();
        const QString before = host.field[0]->Text();
        EXPECT_EQ(captions(group), QStringList(c.count, c.caption)) << c.params.formName.toStdString();
        EXPECT_EQ(group.toggle()->text(), "Cust.");
        EXPECT_EQ(group.toggle()->property("backColor").value<QColor>(), QColor(255, 255, 0));
        EXPECT_EQ(group.buttons()[0]->property("backColor").value<QColor>(), QColor(0, 255, 255));
        group.buttons()[0]->click();
        EXPECT_EQ(host.stores, 0);
        EXPECT_EQ(host.field[0]->Text(), before);
    }
}

TEST_F(PresetGroupTest, CustomisingStoresEveryPresetAndRelabelsTheButtons)
{
    state().gMeasure = MeasureUnit::Inches;
    HostForm host(state());
    const PresetGroupParams door = PresetGroupParams::doorSizes();
    PresetGroup group(state(), door, &host);
    group.click(door.toggleIndex);
    EXPECT_TRUE(group.customising());
    EXPECT_TRUE(group.frameOpen());
    EXPECT_EQ(group.toggle()->text(), "Close");
    EXPECT_EQ(group.toggle()->property("backColor").value<QColor>(), QColor(192, 0, 0));
    EXPECT_EQ(group.buttons()[8]->text(), "B9");
    // A preset click while customising only moves the focus into the frame.
    host.show();
    group.buttons()[2]->click();
    EXPECT_EQ(host.stores, 0);
    EXPECT_EQ(host.focusWidget(), group.firstField(2));
    QTest::keyClicks(group.firstField(0), "36");
    QTest::keyClicks(group.secondField(0), "80");
    group.click(door.toggleIndex);
    EXPECT_FALSE(group.frameOpen());
    EXPECT_EQ(group.toggle()->text(), "Cust.");
    EXPECT_EQ(settingsRows("frmDoor", "sizebuttons"), 9);
    EXPECT_EQ(stored("frmDoor", "sizebuttons", 0, "value1").text(), "3");
    EXPECT_EQ(stored("frmDoor", "sizebuttons", 0, "value2").text(), "6.67");
    EXPECT_EQ(stored("frmDoor", "sizebuttons", 8, "value1").text(), "0");
    EXPECT_EQ(group.buttons()[0]->text(), "36x80");

    // Another form loading the stored presets captions them in the job's unit.
    HostForm other(state());
    PresetGroup again(state(), door, &other);
    again.Form_Load();
    EXPECT_EQ(again.buttons()[0]->text(), "36x80");
    state().gMeasure = MeasureUnit::Feet;
    again.Form_Load();
    EXPECT_EQ(again.buttons()[0]->text(), "3x6.67");
    // Closing again updates the rows in place.
    again.click(door.toggleIndex);
    again.firstField(0)->setText("2.5");
    again.click(door.toggleIndex);
    EXPECT_EQ(settingsRows("frmDoor", "sizebuttons"), 9);
    EXPECT_EQ(stored("frmDoor", "sizebuttons", 0, "value1").text(), "2.5");
}

// A pair preset writes the first size, then the second: the door stores
// itself once, on the second (DoorEditor.EachEditIsOneWriteOfTheInputsAndOneCalculation).
TEST_F(PresetGroupTest, ADoorPresetClickWritesTheWidthThenTheHeight)
{
    const PresetGroupParams door = PresetGroupParams::doorSizes();
    store(door, 1, "3", "6.67");
    HostForm host(state());
    PresetGroup group(state(), door, &host);
    QStringList writes;
    group.setTargetWriter([&](int target, const QString &text) {
        writes << QStringLiteral("%1:%2").arg(target).arg(text);
        host.field[target]->setText(text);
    });
    group.Form_Load();
    EXPECT_EQ(group.buttons()[1]->text(), "3x6.67");
    group.buttons()[1]->click();
    EXPECT_EQ(writes, QStringList({"0:3", "1:6.67"}));
    EXPECT_EQ(host.seenAtStore, QStringList({"3", "6.67"}));
    EXPECT_FALSE(state().gLoadingNode);
}

TEST_F(PresetGroupTest, SingleGroupsSplitTheirPresetsBetweenTwoFields)
{
    struct Case {
        PresetGroupParams params;
        int preset;
        int target;
    };
    const std::vector<Case> cases{{PresetGroupParams::floorSizes(), 0, 1},   {PresetGroupParams::floorSizes(), 5, 0},
                                  {PresetGroupParams::ceilingSizes(), 4, 0}, {PresetGroupParams::ceilingSizes(), 9, 1},
                                  {PresetGroupParams::wallSizes(), 9, 1},    {PresetGroupParams::wallSizes(), 10, 0}};
    for (const Case &c : cases) {
        state().dbSettings.execute("DELETE FROM settings");
        store(c.params, c.preset, "14.5");
        HostForm host(state());
        PresetGroup group(state(), c.params, &host);
        host.attach(group);
        const QString before = host.field[1 - c.target]->Text();
        group.click(c.preset);
        EXPECT_EQ(host.field[c.target]->Text(), "14.5") << c.params.formName.toStdString() << " " << c.preset;
        EXPECT_EQ(host.field[1 - c.target]->Text(), before);
    }
}

TEST_F(PresetGroupTest, WallRoomPresetsGiveTheRoomDimensionsWhenOffered)
{
    const PresetGroupParams wall = PresetGroupParams::wallSizes();
    store(wall, 18, "30");
    bool offered = true;
    HostForm host(state());
    PresetGroup group(state(), wall, &host);
    host.attach(group);
    group.setRoomDimensionsOffered([&] { return offered; });
    group.setCaption(18, "12");
    group.setCaption(19, "20");
    group.click(18);
    EXPECT_EQ(host.field[0]->Text(), "12");
    host.field[0]->setText("1");
    group.click(19);
    EXPECT_EQ(host.field[0]->Text(), "1") << "preset 20 has no row";
    offered = false;
    group.click(18);
    EXPECT_EQ(host.field[0]->Text(), "30");
    // Indices of no preset and no toggle do nothing.
    for (const int index : {20, -1, 22})
        group.click(index);
    EXPECT_FALSE(group.customising());
}
