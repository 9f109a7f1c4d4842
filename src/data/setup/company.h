#pragma once
// The company record: the first row of table `company` (the contractor's
// name, address and contacts, printed in report headers), and the
// program-wide company name that follows its column `Company`.

#include "data/appstate.h"
#include "data/database.h"

#include <QString>

#include <array>
#include <optional>

namespace corvane::setup {

// Company, Address, City, State, Zip, phone, fax, email, consultant.
using CompanyFields = std::array<QString, 9>;
const std::array<QString, 9> &CompanyColumns();

// The first row (a column without value as empty text); nullopt when the
// table is empty.
std::optional<CompanyFields> ReadCompany(Database &settings);

// The load: returns the stored fields and sets gCompanyName from them; an
// empty table returns nullopt and leaves gCompanyName alone.
std::optional<CompanyFields> LoadCompany(AppState &state);

// Stores the fields in the first row (adding it to an empty table), then sets
// gCompanyName: a failed store leaves the name as it was.
void StoreCompany(AppState &state, const CompanyFields &fields);

} // namespace corvane::setup
