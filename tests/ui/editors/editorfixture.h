// The job fixture with the zone and room editors as the main window drives
// them: a window double whose NodeClick refuses while the pending-input lock
// is set, stores the active editor, then loads and shows the item's editor
// under the loading flag; read-outs that record what they are shown; the
// reference appliance rows of the room grid.
#pragma once

#include "job/jobfixture.h"

#include "controls/calcfield/calcdouble.h"
#include "controls/calcfield/numberfield.h"
#include "data/helpers.h"
#include "job/flagscope.h"
#include "ui/editors/frmroom.h"
#include "ui/editors/frmzone.h"
#include "ui/editors/roomeditors.h"

#include <QLineEdit>
#include <QTest>

namespace corvane::testing {

class FakeReadouts : public LoadReadouts {
public:
    void showLoads(const QString &heating, const QString &sensible, const QString &latent) override
    {
        shown = {heating, sensible, latent};
    }
    void setBusyCursor(bool busy) override { busyCalls << busy; }
    QStringList shown;
    QList<bool> busyCalls;
};

class EditorFixture : public JobFixture {
protected:
    void SetUp() override
    {
        JobFixture::SetUp();
        AppState &s = state();
        s.dbMJ8Tables = folder.createDatabase("mj8tables.mdb");
        s.dbMJ8Tables.execute("CREATE TABLE SysLoads (scenario INTEGER, Description TEXT(255), Sensible DOUBLE, "
                              "Latent DOUBLE, AvgOut DOUBLE, PercentUsed DOUBLE)");
        // Scenario 4 is the one the room editor offers; scenario 1 is not.
        for (const auto &[scenario, description, sensible, latent] :
             {std::tuple{4, "Television", 300.0, 0.0}, std::tuple{4, "Computer", 250.0, 0.0},
              std::tuple{4, "Aquarium", 50.0, 100.0}, std::tuple{1, "Other scenario", 999.0, 999.0}})
            s.dbMJ8Tables.execute("INSERT INTO SysLoads VALUES (?, ?, ?, ?, 1, 1)",
                                  {scenario, description, sensible, latent});
        for (const auto &[list, name, order] : {std::tuple{"room", "Living Room", 1}, std::tuple{"room", "Kitchen", 2},
                                                std::tuple{"zone", "Upstairs", 1}, std::tuple{"zone", "Downstairs", 2}})
            s.dbNames.execute(QStringLiteral("INSERT INTO %1 (Name, roworder) VALUES (?, ?)").arg(list), {name, order});
        EditorServices services;
        services.job = job.get();
        services.readouts = &readouts;
        services.loads = &loads;
        services.refreshChecks = [this] { ++checkRebuilds; };
        const RoomEditors created = registerRoomEditors(s, services, editors);
        zone.reset(created.zone);
        roomEditor.reset(created.room);
        window.onClick = [this](const QString &key) { nodeClick(key); };
        newJob();
        system = firstSystem();
        room = childTagged(system, "room");
    }

    // What the main window does on a click of a tree item.
    void nodeClick(const QString &key)
    {
        AppState &s = state();
        if (CheckPendingInput(s))
            return;
        job->SaveActiveEditor();
        if (!tree().contains(key))
            return;
        const FlagScope loading(s.gLoadingNode, true);
        const QString tag = tree().tag(key);
        EditorProtocol *editor = nullptr;
        if (tag == "room")
            editor = roomEditor.get();
        else if (tag == "zone")
            editor = zone.get();
        if (!editor) {
            editors.setActiveForm(QString());
            return;
        }
        editor->LoadNode(key);
        editor->PopNames();
        editors.setActiveForm(editor->formName());
    }

    void click(const QString &key)
    {
        tree().select(key);
        nodeClick(key);
    }

    FrmRoom &roomForm() { return *roomEditor; }
    FrmZone &zoneForm() { return *zone; }

    // Replaces the text of a calculator field by typing, as a user does.
    static void type(quenta::calcDouble *field, const QString &text)
    {
        QLineEdit *edit = field->innerField()->findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
    }

    FakeReadouts readouts;
    std::unique_ptr<FrmZone> zone;
    std::unique_ptr<FrmRoom> roomEditor;
    int checkRebuilds = 0;
    QString system;
    QString room;
};

} // namespace corvane::testing
