#include "data/setup/defaultsrecord.h"

#include "data/numbers.h"

#include "data/setup/optionrows.h"

namespace corvane::setup {

namespace {

const char *const kRecordColumns[] = {"blowertype",    "blowersize",    "blowerunits", "internalgain", "LoadMonth",
                                      "htgsupplytemp", "clgsupplytemp", "shadeamt",    "shadekey",     "shadedd"};

void writeRecord(Recordset &row, const DefaultsForm &f)
{
    if (f.blowerChoice) {
        const int choice = *f.blowerChoice;
        row.setField(QStringLiteral("blowertype"), choice);
        row.setField(QStringLiteral("blowersize"), choice == 2 ? f.motorRating : 0.0);
        row.setField(QStringLiteral("blowerunits"), choice == 2 ? f.motorUnits : QString());
    }
    if (f.internalGainChoice)
        row.setField(QStringLiteral("internalgain"), *f.internalGainChoice + 1);
    if (f.loadMonthChoice)
        row.setField(QStringLiteral("LoadMonth"), *f.loadMonthChoice);
    row.setField(QStringLiteral("clgsupplytemp"), f.ctdFromShr ? -999.0 : f.coolingSupply);
    row.setField(QStringLiteral("htgsupplytemp"), f.heatingSupply);
    row.setField(QStringLiteral("shadeamt"), f.shadePercent);
    row.setField(QStringLiteral("shadekey"), f.shadeKey);
    row.setField(QStringLiteral("shadedd"), f.shadePath);
}

// The one row of the defaults table, ready to be written: a table that lost
// it gets it back.
Recordset editDefaultsRow(Database &settings)
{
    Recordset row = settings.openTable(QStringLiteral("defaults"));
    if (row.eof())
        row.addNew();
    else
        row.edit();
    return row;
}

// An option row of the command's later steps: a row that has gone missing is
// added with the program's own value, not the field's. Returns what is stored.
QString storeOrSeed(Database &settings, const QString &key, const QString &text, const QString &seed)
{
    if (ReadOption(settings, key)) {
        WriteOption(settings, key, text);
        return text;
    }
    WriteOption(settings, key, seed);
    return seed;
}

} // namespace

std::optional<double> StoredPaneWidth(Database &settings)
{
    Recordset defaults = settings.openRecordset(QStringLiteral("SELECT * FROM \"defaults\" ORDER BY rowid"));
    if (defaults.eof() || defaults.field(QStringLiteral("leftwidth")).text().isEmpty())
        return std::nullopt;
    return Val(defaults.field(QStringLiteral("leftwidth")).text());
}

void StorePaneWidth(Database &settings, int twips)
{
    Recordset defaults = editDefaultsRow(settings);
    defaults.setField(QStringLiteral("leftwidth"), twips);
    defaults.update();
}

void StoreSiteDefaults(Database &settings, const SiteDefaults &site)
{
    Recordset row = editDefaultsRow(settings);
    row.setField(QStringLiteral("BinState"), site.binState);
    row.setField(QStringLiteral("BinCity"), site.binCity);
    row.setField(QStringLiteral("BinWinter"), site.winterOutdoor);
    row.setField(QStringLiteral("BinSummer"), site.summerOutdoor);
    row.setField(QStringLiteral("idesignwin"), site.winterIndoor);
    row.setField(QStringLiteral("idesignsum"), site.summerIndoor);
    row.setField(QStringLiteral("humidity"), site.humidity);
    row.update();
}

std::optional<SystemDefaults> ReadSystemDefaults(Database &settings)
{
    Recordset rows = settings.openRecordset(QStringLiteral("SELECT * FROM \"defaults\" ORDER BY rowid"));
    if (rows.empty())
        return std::nullopt;
    Value values[std::size(kRecordColumns)];
    for (std::size_t i = 0; i < std::size(kRecordColumns); ++i)
        values[i] = rows.field(QLatin1String(kRecordColumns[i]));
    return SystemDefaults{values[0], values[1], values[2], values[3], values[4],
                          values[5], values[6], values[7], values[8], values[9]};
}

bool SaveDefaults(AppState &state, const DefaultsForm &f)
{
    Database &db = state.dbSettings;
    for (int i = 0; i < 8; ++i)
        WriteOption(db, QStringLiteral("Wallnames"), f.wallPrefixes[i], std::nullopt, QString::number(i));
    WriteOption(db, QStringLiteral("defaultmeasure"), f.inches ? QStringLiteral("1") : QStringLiteral("0"));
    // The boxes' own clicks have already set gRoomSetDims and gAutoPeak.
    WriteOption(db, QStringLiteral("RoomSet"), FlagText(f.roomSetDims));
    WriteOption(db, QStringLiteral("AutoPeak"), FlagText(f.autoPeak));

    bool recordWritten = false;
    {
        // The record is one row; a settings database that lost it gets it
        // back, so "Defaults Saved." never reports defaults that were not kept.
        Recordset row = editDefaultsRow(db);
        writeRecord(row, f);
        row.update();
        recordWritten = true;
    }

    state.gBaseboardBtuPerFt = WholeNumber(storeOrSeed(db, QStringLiteral("BaseBoardBTU"), f.baseboardBtu,
                                                       QStringLiteral("510")));
    state.gCFMperTon = WholeNumber(storeOrSeed(db, QStringLiteral("CFMperTon"), f.cfmPerTon, QStringLiteral("400")));
    state.gUseCFMperTon = storeOrSeed(db, QStringLiteral("UseCFMperTon"), FlagText(f.useCfmPerTon), QStringLiteral("1"))
                          == QLatin1String("1");
    state.gSensPerTon = WholeNumber(storeOrSeed(db, QStringLiteral("SensPerTon"), f.sensPerTon, QStringLiteral("0")));
    state.gShowTotalPerTon = storeOrSeed(db, QStringLiteral("TotalPerTon"), FlagText(f.showTotalPerTon),
                                         QStringLiteral("0"))
                             == QLatin1String("1");
    state.gShowKW = storeOrSeed(db, QStringLiteral("ShowKW"), FlagText(f.showKW), QStringLiteral("0"))
                    == QLatin1String("1");
    return recordWritten;
}

} // namespace corvane::setup
