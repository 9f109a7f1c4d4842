// Windows and skylights: their multipliers from the glass reference tables,
// the glass factor lookups, the hourly glass loads of the adequate exposure
// diversity check and the glass branches of the component load dispatcher.
//
// GlassSteps is the component calculation's GlassLoads: it works on the
// calculation's context (the job's rows through ctx.rows, the design
// conditions, the cached peak shade and hourly cooling load factors) and
// keeps the small glass tables of mj8tables in memory, read once on first
// use, with the factors found in them (those tables do not change while the
// steps live; a look-up that fails is never kept). No value reaches SQL:
// keys are compared in memory, and column names that come from data (an
// orientation, a shade kind) are only looked up among the columns a table
// has.
//
// Units: feet and square feet, degrees F, U-values in Btuh per sq ft and
// degree F, HTMs and hourly loads in Btuh per sq ft and Btuh.
//
// Manual J 8th edition tables behind the lookups: the window constructions
// of Table 2A (heating) and Table 3A (cooling); the peak shade factors PSF
// of Table 3D-2 and the cooling load factors CLF of Table 3D-3; the interior
// shading coefficients ISC of Table 3D-4; the shade line multipliers of
// Table 3E-1 for overhangs; the hourly glass loads of the AED check on the
// hourly factors of Appendix 11 (Tables A11-3 to A11-7).
#pragma once

#include "calc/components/componentcontext.h"
#include "calc/components/constructiontables.h"
#include "calc/components/glasssupport.h"

#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace corvane {

struct ConstructionFactors;
class CacheTable;

namespace glass {

using components::ComponentContext;
using components::ConstructionTable;
using components::ItemRow;
using components::LookupQuantities;
using components::StepRunner;

// The glass tables of mj8tables.mdb, each read once on first use. A table
// stays where it is while others are added (rows found in it point to it).
class GlassTables {
public:
    explicit GlassTables(Database &mj8)
        : m_mj8(mj8)
    {
    }
    const ConstructionTable &get(const QString &table);

private:
    Database &m_mj8;
    std::map<QString, ConstructionTable> m_tables;
};

class GlassSteps : public components::GlassLoads {
public:
    // Installs itself as ctx.glass for its lifetime.
    explicit GlassSteps(ComponentContext &ctx);
    ~GlassSteps() override;
    GlassSteps(const GlassSteps &) = delete;
    GlassSteps &operator=(const GlassSteps &) = delete;

    // Window branch of the construction lookup: U-value, SHGC, correction,
    // screen, peak shade and cooling load factors, interior shade and the two
    // cooling HTMs, stored in one write; then CalcGlassLoad. A failing step
    // is skipped (its value stays 0). A window whose construction row is
    // missing gets zeros in its result columns and a line in error.log.
    void GetWindowData(StepRunner &steps, const ItemRow &item, const LookupQuantities &q,
                       ConstructionFactors &factors) override;
    // Skylight branch of the construction lookup: curb class, catalogue or
    // NFRC U-value with curb and shaft conduction, heating and cooling HTMs
    // and the twelve hourly glass loads, stored in one write.
    void GetSkylightData(StepRunner &steps, const ItemRow &item, const LookupQuantities &q,
                         ConstructionFactors &factors) override;
    // Window branch of the load step: the shade line of the load month splits
    // the cooling gain between sunlit and shaded glass; then the hourly loads.
    // Throws on failure (a missing row or dimension, a missing shade line row).
    void CalcWindowLoad(int id, double htd) override;
    // Skylight branch of the load step: its area, loads and seswindowarea.
    void CalcSkylightLoad(int id, double htd) override;
    // The hourly glass loads of a window (hours 8 to 19, their peak and their
    // daily average) from its stored multipliers and overhang. A key that is
    // no window stores nothing; one that is no skylight either is logged.
    // Failures pass to the caller and leave the row unchanged.
    void CalcGlassLoad(int id) override;

    // A number selection ("Number|Number2|Construction|Correction") as the
    // type selection "Sash|Correction|Glass|Panes|Construction" of its
    // `windows` row; "" when no row matches.
    QString LookupWindowCatalog(const QString &numberSelection);

    // Glass factor lookups. Orientation words are compass points ("n" ..
    // "nw") or "horiz", in any case; load month 0 is July, any other October.
    // None traps a failure.
    // Peak shade factor of the job's latitude row (west folds onto east).
    double LookupPSF(int loadMonth, const QString &orientation);
    // Hourly cooling load factor of unshaded or shaded glass; 0 for an hour
    // the table lacks.
    double LookupHourlyCLF(const QString &orientation, int hour, bool shaded);
    // Hourly shade line multiplier; the hour is folded onto 9, 12, 15 or 18
    // and written back.
    double LookupHourlySLM(int loadMonth, const QString &compassPoint, int &hour);
    // Shade line multiplier of a month (the load month flag) for a direction word.
    double LookupMonthlySLM(int month, const QString &direction);

private:
    // The window's load month and its wall's compass point.
    struct GlassPlace {
        int loadMonth = 0;
        QString compassPoint;
    };
    void glassLoad(const ItemRow &item, const GlassPlace *known);
    // The hourly cooling load factor by the column slot of the orientation
    // word (clfSlot); a slot below 0 fails as LookupHourlyCLF does for it.
    static int clfSlot(const QString &orientation);
    double hourlyClf(int slot, const QString &orientation, int hour, bool shaded);
    // SplitByShadeLine, kept by its arguments' bits: windows of one size and
    // overhang split alike.
    ShadeSplit shadeSplit(double width, double height, double overhangWidth, double overhangDrop, double slm);
    using ShadeKey = std::array<quint64, 5>;

    // What a window's selections (its type, construction and shading) give
    // from the window tables.
    struct WindowConstruction {
        bool shaded = false;
        bool pathComplete = true; // a catalogue window waits for its whole shading selection
        double catalogueU = 0;
        double correction = 0;
        double screen = 0;
        double isc = 0;
        double foreground = 0;
        std::optional<double> catalogueShgc;
    };
    struct WindowSelection {
        QStringList construction;
        QStringList shading;
        std::optional<ConstructionTable::Row> windowRow;
    };
    // Catalogue or NFRC, type, construction and shading texts.
    using WindowKey = std::tuple<bool, QString, QString, QString>;

    // Steps of the window and skylight look-ups.
    bool windowFirstFactors(StepRunner &steps, const ItemRow &item, bool catalogue, WindowSelection &sel,
                            WindowConstruction &c);
    void windowLastFactors(StepRunner &steps, bool catalogue, const WindowSelection &sel, WindowConstruction &c);
    struct AverageClfColumn {
        const QString &column;
        const char *step;
        bool look;
    };
    void averageClf(StepRunner &steps, bool shaded, const AverageClfColumn &first, const AverageClfColumn &second,
                    double &firstClf, double &secondClf);
    QString curbSizeOf(int openingArea, double curbHeight);
    std::optional<ConstructionTable::Row> skylightRow(const ItemRow &item, const QString &constructionText,
                                                      const QString &curbSize, bool &complete);
    std::optional<double> itemFactor(const QString &table, const QString &itemName);
    void storeClearedWindow(StepRunner &steps, const ItemRow &item, bool catalogue, ConstructionFactors &factors);
    double nfrcSkylightU(StepRunner &steps, const ItemRow &item, const QString &curbSize, double width, double height);

    static constexpr int kDirectKeys = 128;
    static constexpr int kUnresolved = -2;
    // A whole-number key below kDirectKeys, whose row firstRowOf gives.
    static constexpr bool isDirectKey(double key) { return key >= 0 && key < kDirectKeys && key == double(int(key)); }

    // A table of the method-table cache with its cells read as numbers once
    // (the cache holds text); rebuilt when the cache's table changes size.
    struct FactorGrid {
        const CacheTable *source = nullptr;
        int rows = -1;
        std::vector<double> keys;                              // column 0 by the leading-number rule
        std::vector<std::vector<std::optional<double>>> cells; // nullopt: no number
        // The position among the table's columns of each orientation column
        // (N .. NW, Horiz), found on first use; -1 for a column it lacks.
        std::array<int, 9> columnAt{};
        // The first row of each whole-number key below kDirectKeys (hours,
        // latitude rows); -1 for none.
        std::array<int, kDirectKeys> firstRowOf{};
    };

    const FactorGrid &grid(FactorGrid &grid, const CacheTable &table);
    const FactorGrid &rebuild(FactorGrid &grid, const CacheTable &table);
    double factor(FactorGrid &grid, const CacheTable &table, double key, int slot, bool required);

    ComponentContext &m_ctx;
    GlassTables m_tables;
    components::GlassLoads *m_previous;
    FactorGrid m_psfJuly, m_psfOctober, m_clfUnshaded, m_clfShaded;
    // Factors of the glass tables found so far, by table (hourly shade line
    // July or October, monthly shade line, average cooling load factors),
    // row keys (latitude row and hour or month; shaded glass) and column:
    // those tables are read once and do not change while the steps live. A
    // failed look-up is not kept; it fails again the same way.
    enum FactorTable { kSlmJuly, kSlmOctober, kSlmMonthly, kClfAverage };
    KnownValues<std::tuple<int, int, int, QString>, double, 4096> m_factors;
    // The window tables' factors of selections met so far without a failed step.
    KnownValues<WindowKey, WindowConstruction, 1024> m_windows;
    KnownValues<ShadeKey, ShadeSplit, 4096> m_splits;
    // Skylight table look-ups met so far: curb sizes by opening area and
    // curb height bits; catalogue rows (whether the selection is complete,
    // the row) by selection kind, construction text and curb size; the
    // Value of skylight tables' rows by table and Item.
    KnownValues<std::pair<int, quint64>, QString, 1024> m_curbSizes;
    KnownValues<std::tuple<bool, QString, QString>, std::pair<bool, std::optional<ConstructionTable::Row>>, 1024>
        m_skylightRows;
    KnownValues<std::pair<QString, QString>, std::optional<double>, 1024> m_itemFactors;
};

// The opening-area class of a skylight's curb (4 to 56 square feet in steps
// of 4): the glass area rounded half up to a multiple of 4.
int SkylightOpeningArea(double glassArea);

// The hour the hourly shade line table holds for an hour of the day.
int FoldShadeLineHour(int hour);

} // namespace glass
} // namespace corvane
