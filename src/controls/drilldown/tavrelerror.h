// The error a member of the drill-down list returns to its host.
#pragma once

#include <QString>

#include <exception>
#include <utility>

namespace tavrel {

namespace ErrorNumber {
inline constexpr int SetNotSupportedAtRunTime = 382; // "Set not supported at run time"
inline constexpr int SetNotPermitted = 387;          // "Set not permitted"
inline constexpr int InvalidIndex = 340;             // "Control array element doesn't exist"
inline constexpr int TypeMismatch = 13;              // "Type mismatch"
inline constexpr int ItemNotFound = 3265;            // a field name the table lacks
inline constexpr int DatabaseEngine = 3000;          // any other database failure
} // namespace ErrorNumber

// Number, description and source of a failure, as the host receives it.
// Database failures keep the database layer's number (3031 wrong password,
// 3024 file not found, ...).
struct Failure : std::exception {
    Failure() = default;
    Failure(int number, QString description, QString source = QStringLiteral("Tavrel"))
        : number(number)
        , description(std::move(description))
        , source(std::move(source))
    {
    }

    int number = 0;
    QString description;
    QString source;

    const char *what() const noexcept override { return "tavrel::Failure"; }
};

} // namespace tavrel
