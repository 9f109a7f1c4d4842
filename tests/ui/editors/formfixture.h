// The design fixture with what the job information form also needs: the
// settings database's tables and the job database's full `custdata` table,
// both created from the shipped schema files.
#pragma once

#include "calc/design/designfixture.h"

#include <QString>

namespace corvane::testing {

class FormFixture : public DesignFixture {
public:
    FormFixture();

    // The CREATE TABLE statement of table in refdata/schema/<file>.sql.
    static QString schemaStatement(const QString &file, const QString &table);
    // The value of a column of the working custdata row (Null when none).
    Value jobValue(const QString &column);
    // The number of working nodes rows marked for recalculation.
    int markedRows();
    void clearMarks();
};

} // namespace corvane::testing
