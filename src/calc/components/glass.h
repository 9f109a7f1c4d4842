// Windows and skylights: their multipliers from the glass reference tables,
// the glass factor lookups, the hourly glass loads of the adequate exposure
// diversity check and the glass branches of the component load dispatcher.
//
// All of them work on the job's rows of `nodes` through JobRows and on the
// method tables (the cached peak shade and hourly cooling load factors, the
// shade line tables of mj8tables). Every value reaches SQL as a bound
// parameter; column names that come from data (an orientation, a shade kind)
// are only looked up among the columns a query returned.
//
// Item ids are bare node ids. Results are stored in one write of the item's
// row; a failure before it leaves the row as it was.
#pragma once

#include <QString>

namespace corvane {

class Database;
class JobRows;
class MethodTableCache;
struct AppState;
struct DesignConditions;

namespace glass {

// What the glass calculations read and write: the reference database, the
// job rows, the design conditions, the cached method tables and the program
// state (its job database answers the system and wall lookups).
struct GlassContext {
    Database &mj8;
    JobRows &rows;
    const DesignConditions &design;
    MethodTableCache &tables;
    AppState &state;
};

// The construction lookup's values for a glass item: its design temperature
// differences (whole degrees, worked out by the lookup before the branch) and
// the two factors it hands back to its caller.
struct GlassLookup {
    int ctd = 0;            // cooling design temperature difference; 0 = no cooling load
    int htd = 0;            // heating design temperature difference
    double heatFactor = 0;  // in: the starting U-value; out: the U-value in use
    double coolFactor = 0;  // skylight out: its cooling HTM (0 without a cooling load)
};

// Window branch of the construction lookup: U-value, SHGC, correction,
// screen, peak shade and cooling load factors, interior shade and the two
// cooling HTMs, stored in the window's row; then CalcGlassLoad. Traps every
// failure of its own steps (a step that fails keeps its value at 0) and shows
// nothing. A window whose construction row is missing gets zeros in its
// result columns and a line in error.log.
void GetWindowData(const GlassContext &ctx, int id, GlassLookup &lookup);

// Skylight branch of the construction lookup: curb class, catalogue or NFRC
// U-value with curb and shaft conduction, heating and cooling HTMs and the
// twelve hourly glass loads. Traps its own failures and shows nothing.
void GetSkylightData(const GlassContext &ctx, int id, GlassLookup &lookup);

// A number selection ("Number|Number2|Construction|Correction") as the type
// selection "Sash|Correction|Glass|Panes|Construction" of its `windows` row;
// "" when no row matches.
QString LookupWindowCatalog(const GlassContext &ctx, const QString &numberSelection);

// The hourly glass loads of a window (hours 8 to 19, their peak and their
// daily average) from its stored multipliers and overhang. A key that is no
// window stores nothing; one that is no skylight either is logged. Failures
// pass to the caller and leave the row unchanged.
void CalcGlassLoad(const GlassContext &ctx, int id);

// The window's cooling split by its overhang's shade line for the load month.
struct WindowShade {
    double area = 0;         // Width x Height, 2 decimals
    double slm = 0;          // shade line multiplier of the load month; 0 = no split
    double sunlitArea = 0;
    double shadedArea = 0;
};

// Window branch of the component load dispatcher, after the window's own
// lookup and its wall's recompute: the shade line split, then CalcGlassLoad.
WindowShade CalcWindowLoad(const GlassContext &ctx, int id);

// Skylight branch of the component load dispatcher, before its ceiling is
// recomputed: the skylight's glass area (2 decimals).
double CalcSkylightLoad(const GlassContext &ctx, int id);

// Glass factor lookups. Orientation words are compass points ("n" .. "nw") or
// "horiz", in any case; load month 0 is July, any other October. None traps.
// Peak shade factor of the job's latitude row (west folds onto east).
double LookupPSF(const GlassContext &ctx, int loadMonth, const QString &orientation);
// Hourly cooling load factor of unshaded or shaded glass; 0 for an hour the
// table lacks.
double LookupHourlyCLF(const GlassContext &ctx, const QString &orientation, int hour, bool shaded);
// Hourly shade line multiplier; the hour is folded onto 9, 12, 15 or 18 and
// written back.
double LookupHourlySLM(const GlassContext &ctx, int loadMonth, const QString &compassPoint, int &hour);
// Shade line multiplier of a month (the load month flag) for a direction word.
double LookupMonthlySLM(const GlassContext &ctx, int month, const QString &direction);

// The opening-area class of a skylight's curb (4 to 56 square feet in steps
// of 4): the glass area rounded half up to a multiple of 4.
int SkylightOpeningArea(double glassArea);

// The hour the hourly shade line table holds for an hour of the day.
int FoldShadeLineHour(int hour);

} // namespace glass
} // namespace corvane
