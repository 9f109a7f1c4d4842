#include "data/setup/company.h"

namespace corvane::setup {

const std::array<QString, 9> &CompanyColumns()
{
    static const std::array<QString, 9> columns = {
        QStringLiteral("Company"), QStringLiteral("Address"), QStringLiteral("City"),
        QStringLiteral("State"),   QStringLiteral("Zip"),     QStringLiteral("phone"),
        QStringLiteral("fax"),     QStringLiteral("email"),   QStringLiteral("consultant")};
    return columns;
}

std::optional<CompanyFields> ReadCompany(Database &settings)
{
    Recordset rows = settings.openRecordset(QStringLiteral("SELECT * FROM company ORDER BY rowid"));
    if (rows.empty())
        return std::nullopt;
    CompanyFields fields;
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i] = rows.field(CompanyColumns()[i]).text();
    return fields;
}

std::optional<CompanyFields> LoadCompany(AppState &state)
{
    std::optional<CompanyFields> fields = ReadCompany(state.dbSettings);
    if (fields)
        state.gCompanyName = (*fields)[0];
    return fields;
}

void StoreCompany(AppState &state, const CompanyFields &fields)
{
    Recordset rows = state.dbSettings.openTable(QStringLiteral("company"));
    if (rows.empty())
        rows.addNew();
    else
        rows.edit();
    for (std::size_t i = 0; i < fields.size(); ++i)
        rows.setField(CompanyColumns()[i], fields[i]);
    rows.update();
    state.gCompanyName = fields[0];
}

} // namespace corvane::setup
