#pragma once
// What one edit costs, counted: the calculation calls an editor makes into the
// component loads, and the UPDATE statements of `nodes` made outside those
// calls (the editor's own writes of the item's inputs). Wrap the loads the
// editor is given, run the edit, read the counts.

#include "data/database.h"
#include "job/jobservices.h"

#include <QString>
#include <QStringList>

namespace corvane::testing {

class EditCounter : public ComponentLoads {
public:
    EditCounter(ComponentLoads &inner, Database &db)
        : m_inner(inner)
        , m_db(db)
    {
        m_db.setStatementObserver([this](const QString &sql) {
            if (!m_inside && sql.trimmed().startsWith(QLatin1String("UPDATE nodes"), Qt::CaseInsensitive))
                ++inputUpdates;
        });
    }
    ~EditCounter() override { m_db.setStatementObserver({}); }
    EditCounter(const EditCounter &) = delete;
    EditCounter &operator=(const EditCounter &) = delete;

    void reset()
    {
        calculations = 0;
        inputUpdates = 0;
        calls.clear();
    }

    int calculations = 0; // calls that compute and store loads
    int inputUpdates = 0; // UPDATEs of nodes outside the calculation calls
    QStringList calls;    // "CalcNodeLoad n12", ...

    // Counts `body` as calculation work (for a calculation an edit names
    // itself, e.g. a room's gains).
    template <typename Body>
    auto counted(const QString &call, Body &&body)
    {
        const bool outer = !m_inside;
        if (outer) {
            ++calculations;
            calls << call;
        }
        m_inside = true;
        struct Leave {
            bool &inside;
            bool outer;
            ~Leave()
            {
                if (outer)
                    inside = false;
            }
        } leave{m_inside, outer};
        return body();
    }

    ConstructionFactors GetDBData(const QString &id) override
    {
        return counted(QStringLiteral("GetDBData ") + id, [&] { return m_inner.GetDBData(id); });
    }
    void CalcNodeLoad(const QString &id) override
    {
        counted(QStringLiteral("CalcNodeLoad ") + id, [&] { m_inner.CalcNodeLoad(id); });
    }
    void CalcWallLoad(const QString &wall) override
    {
        counted(QStringLiteral("CalcWallLoad ") + wall, [&] { m_inner.CalcWallLoad(wall); });
    }
    double SumAboveGradeWallArea(int id) override { return m_inner.SumAboveGradeWallArea(id); }
    void RecalcAllSystems() override
    {
        counted(QStringLiteral("RecalcAllSystems"), [&] { m_inner.RecalcAllSystems(); });
    }
    void RecalcTree(int id) override
    {
        counted(QStringLiteral("RecalcTree %1").arg(id), [&] { m_inner.RecalcTree(id); });
    }
    void RecalcWallGlass(const QString &wall) override
    {
        counted(QStringLiteral("RecalcWallGlass ") + wall, [&] { m_inner.RecalcWallGlass(wall); });
    }
    void RecalcRoomGlass(const QString &room) override
    {
        counted(QStringLiteral("RecalcRoomGlass ") + room, [&] { m_inner.RecalcRoomGlass(room); });
    }
    void RecalcNodeHeatLoad(const QString &inf) override
    {
        counted(QStringLiteral("RecalcNodeHeatLoad ") + inf, [&] { m_inner.RecalcNodeHeatLoad(inf); });
    }
    double LookupGrains(const QString &location, const QString &key) override
    {
        return m_inner.LookupGrains(location, key);
    }
    JobRows *jobRows() override { return m_inner.jobRows(); }

private:
    ComponentLoads &m_inner;
    Database &m_db;
    bool m_inside = false;
};

} // namespace corvane::testing
