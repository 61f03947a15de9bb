#pragma once

#include <cstddef>
#include <string>

namespace brisklane::server::db {

/// Parameters of one statement, well within what either engine binds (SQLite 32,766, PostgreSQL
/// 65,535): statements that list many rows are cut into runs of at most this many.
inline constexpr std::size_t kParametersPerStatement = 4000;

/// "(:v0, :v1, …)" — `count` placeholders for an IN list, each named once, as SQLite requires.
std::string placeholderList(std::size_t count);

/// "(:r0_0, :r0_1, …), (:r1_0, …)" — `rows` rows of `columns` placeholders for a VALUES list;
/// `prefix` tells apart the lists of one statement. A `tail` (SQL of the program's own, never
/// input) ends every row after its placeholders.
std::string valuesRows(std::size_t rows, std::size_t columns, const std::string& prefix = "r",
                       const std::string& tail = "");

} // namespace brisklane::server::db
