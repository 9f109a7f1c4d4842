/*
 * Brings the databases of an existing data folder up to the columns, tables and options the
 * program expects, and reads the baseboard and duct options into AppState on the way. checkTables
 * works through numbered steps; checkEquipmentColumns finishes them, adds what `nodes` still lacks
 * and creates the indexes. CheckTables must run first: its groups fill the columns they add, and a
 * column the final sweep had already added would stay unfilled. Schema steps test before they
 * change, so an upgraded folder is left alone. Each check reports its own failure, so the second
 * runs even when the first broke off.
 */
#include "data/schema/schemaupgrade.h"

#include "data/databasefiles.h"
#include "data/errors.h"
#include "data/numbers.h"
#include "data/schema/jobindexes.h"
#include "data/schema/nodecolumns.h"
#include "data/setup/optionrows.h"

#include <optional>
#include <vector>
#include <QSet>

namespace corvane {

namespace {

const QString kForm = QStringLiteral("Check Tables");
const QString kProc = QStringLiteral("MDIForm_Load()");

// One column of a group. A fill is for columns whose old rows must not stay empty; without one
// columnGroup runs no UPDATE.
struct Member {
    ColumnDef column;
    std::optional<Value> fill; // set in every row, only when the column was just added
};

ColumnDef text(const QString &name, int width = 255)
{
    return ColumnDef{name, ColumnType::Text, width};
}
ColumnDef longColumn(const QString &name)
{
    return ColumnDef{name, ColumnType::Long, 0};
}
ColumnDef doubleColumn(const QString &name)
{
    return ColumnDef{name, ColumnType::Double, 0};
}
ColumnDef yesNo(const QString &name)
{
    return ColumnDef{name, ColumnType::YesNo, 0};
}

// A `nodes` column as declared once for the whole program.
ColumnDef nodeColumn(const char *name)
{
    const NodeColumn *column = findNodeColumn(QLatin1String(name));
    // The name must be one of the declared columns; the assertion checks this in debug builds
    // only.
    Q_ASSERT(column);
    return column->def();
}

std::vector<Member> nodeMembers(std::initializer_list<const char *> names)
{
    std::vector<Member> members;
    for (const char *name : names)
        members.push_back({nodeColumn(name), std::nullopt});
    return members;
}

// Adds a column; false when it exists already (the engine's 3380), which is
// passed over. Every other failure travels on and ends the sequence.
bool addColumn(Database &db, const QString &table, const ColumnDef &column)
{
    // Tries the change and reads the outcome from the error instead of asking first. The result
    // tells the caller whether the column is new, which decides if its rows may be filled.
    try {
        db.addColumn(table, column);
        return true;
    } catch (const Error &e) {
        if (e.number() == ErrorNumber::FieldExists)
            return false;
        throw;
    }
}

// A column group: when table lacks testColumn, adds every member in order and
// fills the members just added that carry a fill value.
void columnGroup(Database &db, const QString &table, const QString &testColumn, const std::vector<Member> &members)
{
    // One column stands for the whole group. When it is present the other members are not looked
    // at; for `nodes`, the sweep in checkEquipmentColumns adds those still missing, without a
    // fill.
    if (FieldExists(db, table, testColumn))
        return;
    for (const Member &member : members) {
        // The UPDATE has no WHERE and overwrites every row, so it must not run for a column that
        // was there before and may hold data. Names cannot be bound as parameters and are quoted;
        // the value is bound.
        if (addColumn(db, table, member.column) && member.fill)
            db.execute(QStringLiteral("UPDATE %1 SET %2 = ?").arg(QuoteName(table), QuoteName(member.column.name)),
                       {*member.fill});
    }
}

struct SeedRow {
    int sorder;
    const char *feet;
    const char *acf;
};

// A table creation: when table lacks testColumn, creates it and, when the new
// table is empty, adds the seed rows.
void createTable(Database &db, const QString &table, const QString &testColumn, const QList<ColumnDef> &columns,
                 const std::vector<SeedRow> &seeds = {})
{
    if (FieldExists(db, table, testColumn))
        return;
    db.createTable(table, columns);
    if (seeds.empty())
        return;
    Recordset rows = db.openTable(table);
    if (!rows.empty())
        return;
    // The field names are fixed, so seeds fit only a table with the columns Sorder, Feet and ACF.
    for (const SeedRow &seed : seeds) {
        rows.addNew();
        rows.setField(QStringLiteral("Sorder"), seed.sorder);
        rows.setField(QStringLiteral("Feet"), QString::fromLatin1(seed.feet));
        rows.setField(QStringLiteral("ACF"), QString::fromLatin1(seed.acf));
        rows.update();
    }
}

// Rewrites table with the listed text columns declared `width` wide; every row
// and the column order stay as they were.
void widenTextColumns(Database &db, const QString &table, const QStringList &names, int width)
{
    // The declared width of a column cannot be altered in place, so the table is rebuilt under a
    // second name. The new declaration takes name, type and width from the old one; only listed
    // Text columns get the new width, and a listed column of another type stays as it is.
    QList<ColumnDef> columns;
    QStringList quoted;
    for (const ColumnInfo &info : db.columns(table)) {
        ColumnDef column{info.name, info.type, info.width};
        if (info.type == ColumnType::Text && names.contains(info.name, Qt::CaseInsensitive))
            column.width = width;
        columns << column;
        quoted << QuoteName(info.name);
    }
    const QString work = table + QStringLiteral("_widened");
    // Between the drop and the rename no table of the old name exists, so both belong to one
    // transaction with the copy, and commit comes last.
    Transaction transaction(db);
    if (db.tableExists(work))
        db.dropTable(work);
    db.createTable(work, columns);
    const QString list = quoted.join(QLatin1Char(','));
    // %2 stands twice for the same list, so each value lands in the column it came from. ORDER BY
    // rowid inserts the rows in their old order.
    db.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY rowid")
                   .arg(QuoteName(work), list, QuoteName(table)));
    db.dropTable(table);
    db.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(QuoteName(work), QuoteName(table)));
    transaction.commit();
}

// Carries the AppState through the numbered steps and holds nothing else. Each check makes its own
// short-lived object, so no result passes from one to the other except through the AppState and
// the databases.
class Upgrade {
public:
    explicit Upgrade(AppState &state)
        : m_state(state)
    {
    }

    void checkTables();
    void checkEquipmentColumns();

private:
    Database &job() { return m_state.dbLoadData; }
    Database &settings() { return m_state.dbSettings; }

    std::int16_t baseboardOption();
    void ductOption(const char *key, const char *defaultValue, int index);
    // The first row of the option `key` of form frmSetup; adds the row with
    // defaultValue when there is none and returns nullopt then.
    void widthCheck(const QString &table, const QString &column, const QStringList &columns);

    AppState &m_state;
};

// Falls back to 510 silently when SetupOption has just added the row, and with a report when the
// stored value is null or does not fit.
std::int16_t Upgrade::baseboardOption()
{
    constexpr std::int16_t kDefault = 510;
    const std::optional<Value> stored = SetupOption(settings(), QStringLiteral("BaseBoardBTU"),
                                                    QString::number(kDefault));
    if (!stored)
        return kDefault;
    // The leading number of the text, rounded halves to even. A value that is
    // missing or outside the 16-bit range is reported and the default is used.
    if (!stored->isNull()) {
        // "511.5" rounds to 512 and "510.5" to 510, the even neighbour. "40000" is beyond 32767,
        // so ToInt16 throws and control falls through to the report that null values reach too.
        try {
            return ToInt16(RoundHalfEven(Val(stored->text()), 0));
        } catch (const Error &) {
        }
    }
    ReportError(
        Error(ErrorNumber::Overflow,
              QStringLiteral("The option BaseBoardBTU holds \"%1\", which is not a baseboard output from -32768 "
                             "to 32767 Btuh per foot. The default %2 is used; correct the value in the settings.")
                  .arg(stored->text())
                  .arg(kDefault),
              QStringLiteral("Corvane")),
        kForm, kProc);
    return kDefault;
}

// Fills one slot of gDuctSizing with text; the stored value is not turned into a number here. A
// default used for a null row goes only into memory: the row stays null and is reported again at
// the next start.
void Upgrade::ductOption(const char *key, const char *defaultValue, int index)
{
    const QString fallback = QString::fromLatin1(defaultValue);
    const std::optional<Value> stored = SetupOption(settings(), QString::fromLatin1(key), fallback);
    if (!stored) {
        m_state.gDuctSizing[index] = fallback;
    } else if (stored->isNull()) {
        // A row without a value: the default stands in for this run.
        ReportError(Error(ErrorNumber::TypeMismatch,
                          QStringLiteral("The option %1 holds no value. The default %2 is used; set the value in the "
                                         "settings.")
                              .arg(QString::fromLatin1(key), fallback),
                          QStringLiteral("Corvane")),
                    kForm, kProc);
        m_state.gDuctSizing[index] = fallback;
    } else {
        m_state.gDuctSizing[index] = stored->text();
    }
}

void Upgrade::widthCheck(const QString &table, const QString &column, const QStringList &columns)
{
    // Reopening releases every record set left open on the settings file.
    m_state.dbSettings.close();
    OpenDB(m_state, m_state.dbSettings, m_state.dataPath(QStringLiteral("settings.mdb")), QString());
    // Exactly 50 marks a table to rewrite; afterwards the width reads 255 and the next start
    // passes by. One column is tested on behalf of all those widened.
    if (settings().columnWidth(table, column) == 50)
        widenTextColumns(settings(), table, columns, 255);
}

// The numbers at the line ends count the steps; 53 and 54 are in checkEquipmentColumns. An
// exception in one step skips the steps after it, and the next start takes them up again because
// finished ones test as done.
void Upgrade::checkTables()
{
    const QString nodes = QStringLiteral("nodes");
    m_state.gBaseboardBtuPerFt = baseboardOption();                                                   // 1
    columnGroup(job(), nodes, QStringLiteral("Radiator"), nodeMembers({"radiator", "radiatorbtuh"})); // 2
    // Step 2 adds both columns when radiator is missing; this one serves a table that has radiator
    // but lacks radiatorbtuh.
    columnGroup(job(), nodes, QStringLiteral("RadiatorBTUH"), nodeMembers({"radiatorbtuh"}));         // 3

    struct DuctKey {
        const char *key;
        const char *value;
        int index;
    };
    // The list follows the order of the steps, not of the slots: index takes the values 1 to 16
    // and 21.
    static const DuctKey ductKeys[] = {
        {"MinSaMainVel", "650", 3},    {"MinSaRoomVel", "450", 4},    {"TargetSaMainVel", "700", 1},
        {"TargetSaRoomVel", "600", 2}, {"MaxSaMainVel", "900", 5},    {"MaxSaRoomVel", "900", 6},
        {"TargetRaMainVel", "600", 7}, {"TargetRaRoomVel", "500", 8}, {"MinRaMainVel", "500", 9},
        {"MinRaRoomVel", "500", 10},   {"MaxRaMainVel", "700", 11},   {"MaxRaRoomVel", "700", 12},
        {"CFMperRun", "110", 21},      {"SysSaSch", "1", 13},         {"RoomSaSch", "2", 14},
        {"RoomRaSch", "4", 16},        {"SysRaSch", "3", 15},
    };
    for (const DuctKey &key : ductKeys) // 4-20
        ductOption(key.key, key.value, key.index);

    // Only the column job is tested, so an IntLoads table that has it is left as it stands.
    createTable(job(), QStringLiteral("IntLoads"), QStringLiteral("job"), // 21
                {text(QStringLiteral("Job"), 50), longColumn(QStringLiteral("node")),
                 longColumn(QStringLiteral("parent")), text(QStringLiteral("tag"), 50),
                 text(QStringLiteral("pipesize"), 50), text(QStringLiteral("pipetype"), 50),
                 text(QStringLiteral("insulation"), 50), text(QStringLiteral("length"), 50),
                 text(QStringLiteral("roomtemp"), 50), text(QStringLiteral("watertemp"), 50),
                 text(QStringLiteral("heatloss"), 50), longColumn(QStringLiteral("ID"))});
    columnGroup(job(), nodes, QStringLiteral("DesignCfm"), nodeMembers({"DesignCfm"}));    // 22
    columnGroup(job(), nodes, QStringLiteral("doHum"), {{nodeColumn("dohum"), Value(0)}}); // 23
    columnGroup(job(), nodes, QStringLiteral("htgventcfm"),                                // 24
                nodeMembers({"htgventcfm", "htginfcfm", "pipeloss", "humidloss"}));
    // Works with the step on doHum: in a table with neither column, that step adds dohum with 0,
    // then this one finds it present, passes it over and adds humrh with 35. A table that already
    // has dohum keeps its values.
    columnGroup(job(), nodes, QStringLiteral("humRH"), // 25
                {{nodeColumn("dohum"), Value(0)}, {nodeColumn("humrh"), Value(35)}});
    columnGroup(job(), nodes, QStringLiteral("NomTonTotal"), nodeMembers({"NomTonTotal", "NomTonSens"})); // 26
    columnGroup(job(), nodes, QStringLiteral("TotalCoolSens"),                                            // 27
                nodeMembers({"totalcoolsens", "totalcoollat", "TotalHeat", "SysCoolSens", "SysCoolLat", "Sysheat",
                             "InfCoolSens", "InfCoolLat", "InfHeat", "RLRH", "RLRC"}));
    columnGroup(job(), nodes, QStringLiteral("AEDMessage"), nodeMembers({"AEDMessage"})); // 28

    // 29: the room name list's automatic check boxes, ticked for the two
    // whole-house names when the columns are new.
    if (!FieldExists(m_state.dbNames, QStringLiteral("room"), QStringLiteral("AutoChkwall"))) {
        for (const char *name : {"AutoChkwall", "AutoChkfloor", "AutoChkceil"}) {
            // A column that was already there keeps the ticks it has.
            if (!addColumn(m_state.dbNames, QStringLiteral("room"), yesNo(QString::fromLatin1(name))))
                continue;
            for (const char *room : {"Whole House", "Block Load"})
                m_state.dbNames.execute(QStringLiteral("UPDATE \"room\" SET %1 = ? WHERE \"Name\" = ?")
                                            .arg(QuoteName(QString::fromLatin1(name))),
                                        {Value(true), QString::fromLatin1(room)});
        }
    }

    // The test looks at ivdsettings alone, yet both tables get the column; addColumn passes over
    // one that `nodes` already has. `nodes` takes it from the declaration, ivdsettings from a
    // matching Long definition.
    if (!FieldExists(job(), QStringLiteral("ivdsettings"), QStringLiteral("DDIndex"))) { // 30
        addColumn(job(), nodes, nodeColumn("DDIndex"));
        addColumn(job(), QStringLiteral("ivdsettings"), longColumn(QStringLiteral("DDIndex")));
    }
    columnGroup(job(), nodes, QStringLiteral("ClgSupplyTemp"), nodeMembers({"clgsupplytemp"})); // 31
    columnGroup(settings(), QStringLiteral("defaults"), QStringLiteral("ClgSupplyTemp"),        // 32
                {{doubleColumn(QStringLiteral("ClgSupplyTemp")), std::nullopt}});
    // Both width checks close and reopen the settings file, so a record set opened on it before
    // this point must not be used afterwards.
    widthCheck(QStringLiteral("settings"), QStringLiteral("value1"), // 33
               {QStringLiteral("VALUE1"), QStringLiteral("VALUE2"), QStringLiteral("VALUE3")});
    widthCheck(QStringLiteral("defaults"), QStringLiteral("shadedd"), {QStringLiteral("shadedd")}); // 34
    columnGroup(job(), nodes, QStringLiteral("SesWindowArea"),                                      // 35
                nodeMembers({"seswindowarea", "seswallarea", "SesFloorArea", "netarea"}));
    columnGroup(job(), nodes, QStringLiteral("TmpLength"), nodeMembers({"tmpLength", "tmpWidth"})); // 36
    columnGroup(job(), nodes, QStringLiteral("installedcfm"), nodeMembers({"installedcfm"}));       // 37
    columnGroup(job(), nodes, QStringLiteral("Floortype"), nodeMembers({"floortype"}));             // 38
    columnGroup(job(), nodes, QStringLiteral("Uvalue"), nodeMembers({"UValue"}));                   // 39
    columnGroup(job(), nodes, QStringLiteral("AutoCK"), nodeMembers({"AutoCK"}));                   // 40
    columnGroup(job(), nodes, QStringLiteral("AutoAdd"), nodeMembers({"autoadd"}));                 // 41
    columnGroup(job(), QStringLiteral("custdata"), QStringLiteral("tempjob"),                       // 42
                {{text(QStringLiteral("tempjob"), 50), std::nullopt}});
    columnGroup(job(), nodes, QStringLiteral("garage0"), // 43
                nodeMembers({"garage0", "garage1", "garage2", "garage3"}));
    columnGroup(job(), nodes, QStringLiteral("SEQtotalclg"), // 44
                nodeMembers({"SEQtotalclg", "SEQsens",    "SEQlat",    "SEQhtg",      "SEQhp",
                             "SEQkw",       "SEQSHR",     "SEQoutmfg", "SEQoutmodel", "SEQoutcoil",
                             "SEQoutfurn",  "SEQoutahri", "SEQinmfg",  "SEQinmodel",  "SEQinahri",
                             "SEQchk",      "SEQ50lat",   "SEQ50sens", "SEQacACF",    "SEQhtgACF"}));
    columnGroup(job(), nodes, QStringLiteral("SEQTD"), nodeMembers({"SEQtd", "SEqdescfm", "SEqdesshr"})); // 45
    columnGroup(job(), nodes, QStringLiteral("SELowCFM"),                                                 // 46
                nodeMembers({"SElowcfm",  "SEhighcfm", "SEa1ra",     "SEa3ra",    "SEa1total", "SEa3total", "SEb1total",
                             "SEb3total", "SEa1sens",  "SEa3sens",   "SEb1sens",  "SEb3sens",  "SEcap47",   "SEcap17",
                             "SEfurnin",  "SEfurnout", "SEfurnafue", "SEdesrise", "SEHpCk",    "SEFurCk"}));
    columnGroup(job(), nodes, QStringLiteral("DuctHeatRa"), nodeMembers({"DuctHeatRa"}));       // 47
    columnGroup(m_state.dbWeatherCust, QStringLiteral("bindata_cust"), QStringLiteral("HDCDR"), // 48
                {{text(QStringLiteral("HDCDR"), 100), Value(QStringLiteral("0"))}});

    { // 49
        // Twelve stems with the numbers 2 to 4 give 36 Text columns, from DuctType2 to Ductheat4;
        // Ductheat1 makes 37. The fill depends on the stem: DuctIns2 gets R4, DuctLoc2 gets
        // Unconditioned Area, DuctType2 gets 0.
        std::vector<Member> runs;
        for (const char *stem : {"DuctType", "DuctIns", "DuctLeakage", "DuctSupSa", "DuctRetSa", "DuctLoc",
                                 "DuctPerChk", "DuctPerValue", "DuctCoolSens", "DuctCoolLat", "DDIndex", "Ductheat"}) {
            const QString name = QString::fromLatin1(stem);
            QString fill = QStringLiteral("0");
            if (name == QLatin1String("DuctIns"))
                fill = QStringLiteral("R4");
            else if (name == QLatin1String("DuctLeakage"))
                fill = QStringLiteral("0.12/0.24");
            else if (name == QLatin1String("DuctLoc"))
                fill = QStringLiteral("Unconditioned Area");
            for (int run = 2; run <= 4; ++run)
                runs.push_back({text(name + QString::number(run)), Value(fill)});
        }
        runs.push_back({text(QStringLiteral("Ductheat1")), Value(QStringLiteral("0"))});
        columnGroup(job(), QStringLiteral("IVDSettings"), QStringLiteral("DuctType2"), runs);
    }
    { // 50
        std::vector<Member> loads;
        for (const char *name :
             {"ductcoolsens1", "ductcoolsens2", "ductcoolsens3", "ductcoolsens4", "ductheat1", "ductheat2", "ductheat3",
              "ductheat4", "ductcoollat1", "ductcoollat2", "ductcoollat3", "ductcoollat4"})
            loads.push_back({nodeColumn(name), Value(QStringLiteral("0"))});
        columnGroup(job(), nodes, QStringLiteral("Ductcoolsens2"), loads);
    }

    const QList<ColumnDef> acrColumns{longColumn(QStringLiteral("Sorder")), text(QStringLiteral("Feet"), 50),
                                      text(QStringLiteral("ACF"), 50)};
    static const char *const clg[] = {"0",   ".03", ".07", ".11", ".13", ".16", ".20",
                                      ".23", ".25", ".28", ".31", ".34", ".37"};
    static const char *const htg[] = {"0",   ".04", ".08", ".12", ".16", ".20", ".24",
                                      ".28", ".32", ".36", ".40", ".44", ".48"};
    static const char *const feet[] = {"0",    "1000", "2000", "3000",  "4000",  "5000", "6000",
                                       "7000", "8000", "9000", "10000", "11000", "12000"};
    std::vector<SeedRow> clgSeeds;
    std::vector<SeedRow> htgSeeds;
    // The three arrays are read side by side and must keep 13 entries each. i = 3 gives Sorder 4
    // and Feet 3000, with .11 in clgSeeds and .12 in htgSeeds.
    for (int i = 0; i < 13; ++i) {
        clgSeeds.push_back({i + 1, feet[i], clg[i]});
        htgSeeds.push_back({i + 1, feet[i], htg[i]});
    }
    // A table that has the column Feet is not seeded again, so values changed in it survive.
    createTable(m_state.dbWeatherCust, QStringLiteral("ACRClg"), QStringLiteral("Feet"), acrColumns, clgSeeds); // 51
    createTable(m_state.dbWeatherCust, QStringLiteral("ACRHtg"), QStringLiteral("Feet"), acrColumns, htgSeeds); // 52

    // The settings form reads the company record at every start; a settings
    // file without its table gains an empty one (the first Apply adds the row).
    QList<ColumnDef> companyColumns;
    for (const char *name : {"Company", "Address", "City", "State", "Zip", "phone", "fax", "email", "consultant"})
        companyColumns << text(QLatin1String(name));
    createTable(settings(), QStringLiteral("company"), QStringLiteral("Company"), companyColumns);
}

// Ends the numbered steps, then compares `nodes` with the full declaration. The sweep has to
// follow the groups, since it adds columns without a fill; the indexes follow the sweep, because
// they need job, Node and Parent in place.
void Upgrade::checkEquipmentColumns()
{
    const QString nodes = QStringLiteral("nodes");
    columnGroup(job(), nodes, QStringLiteral("SEA2RA"), // 53
                nodeMembers({"SEa2ra",    "SEa2total", "SEa2sens",   "SEa2lat",     "SEb1ra",
                             "SEb2ra",    "SEb3ra",    "SEb2total",  "SEb2sens",    "SEb2lat",
                             "SEpdescfm", "SEpra",     "SEPTotal",   "SEP1Sens",    "SEP2Sens",
                             "SEP3Sens",  "SEp2lat",   "SEThermBal", "SESupHtgReq", "SECalcAirFlow"}));
    columnGroup(job(), nodes, QStringLiteral("SEP3Lat"), // 54
                nodeMembers({"SEp3lat", "SEp1shr", "SEP2SHR", "SEp3shr", "SEP1perc", "SEP2perc", "SEP3perc"}));

    // Whole-row copies need every column of the declaration: add what an
    // older job table still lacks (no fill).
    if (!job().tableExists(nodes))
        throw Error(ErrorNumber::TableNotFound, QStringLiteral("Table 'nodes' does not exist."),
                    QStringLiteral("Corvane"));
    // The table's column list read once, names compared without regard to
    // case.
    QSet<QString> present;
    for (const ColumnInfo &column : job().columns(nodes))
        present.insert(column.name.toCaseFolded());
    for (const NodeColumn &column : nodeColumns()) {
        if (!present.contains(QString::fromLatin1(column.name).toCaseFolded()))
            addColumn(job(), nodes, column.def());
    }
    // Lookups by job, id and parent in a job database of many saved jobs.
    CreateJobIndexes(job());
}

// Catches every exception of a check and reports it; the steps left in that check are skipped, and
// the caller gets no result that says so.
template <class F>
void runReported(F &&steps)
{
    try {
        steps();
    } catch (...) {
        ReportError(currentError(), kForm, kProc);
    }
}

} // namespace

bool FieldExists(const Database &db, const QString &table, const QString &field)
{
    // A closed database and a failing query count as a missing column. The callers above then try
    // to add or create, and a real fault comes up there.
    try {
        return db.isOpen() && db.columnExists(table, field);
    } catch (...) {
        return false;
    }
}

// Gives no value when the row was missing and has just been written, a null Value when the row
// holds none, and otherwise the stored value. baseboardOption and ductOption tell the first two
// apart: only a null row is reported.
std::optional<Value> SetupOption(Database &settings, const QString &key, const QString &defaultValue)
{
    if (const std::optional<setup::OptionRow> row = setup::ReadOption(settings, key))
        return row->value1;
    setup::WriteOption(settings, key, Value(defaultValue));
    return std::nullopt;
}

void CheckTables(AppState &state)
{
    runReported([&] { Upgrade(state).checkTables(); });
}

void CheckTables()
{
    CheckTables(appState());
}

void CheckEquipmentColumns(AppState &state)
{
    runReported([&] { Upgrade(state).checkEquipmentColumns(); });
}

void CheckEquipmentColumns()
{
    CheckEquipmentColumns(appState());
}

} // namespace corvane
