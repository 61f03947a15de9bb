#pragma once

#include <memory>
#include <soci/soci.h>
#include <string>

namespace brisklane::server::db {

/// One run of a statement kept prepared on its session (see StatementCache): bound with
/// soci::use and soci::into through the comma, as a statement of SOCI's own,
///   PreparedStatement st(sql, "SELECT name FROM products WHERE id = :id");
///   st, soci::use(id), soci::into(name);
///   if (st.execute()) …
/// On a session outside a pool it is prepared for this run alone. The bindings end with it, and
/// the statement is reset so that it holds no read open on the session.
class PreparedStatement {
public:
    PreparedStatement(soci::session& sql, const std::string& text);
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    template <class Element> PreparedStatement& operator,(const Element& element) {
        m_statement->exchange(element);
        return *this;
    }

    /// Runs it, and reads the first row into the into() bindings; whether there was one.
    bool execute();
    /// The next row; whether there was one.
    bool fetch();
    long long affectedRows();

private:
    std::unique_ptr<soci::statement> m_own; // only outside a pool
    soci::statement* m_statement = nullptr;
    bool m_bound = false;
};

} // namespace brisklane::server::db
