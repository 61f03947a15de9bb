#pragma once

#include "support/temp_dir.h"

#include <filesystem>
#include <string>

namespace brisklane::testing {

/// Whether this run's service tests store their records in PostgreSQL
/// (BRISKLANE_TEST_ENGINE=postgresql) rather than SQLite.
bool testsUsePostgresql();

/// A fresh, empty database for one test on the engine of the run: an SQLite file in a temporary
/// folder (created by its first session), or a database of its own in the run's private
/// PostgreSQL cluster (socket folder in BRISKLANE_TEST_POSTGRES_HOST), dropped afterwards.
class TestDatabase {
public:
    /// On the run's engine.
    TestDatabase();
    /// On the engine asked for, whatever the run's; a PostgreSQL database is made with the
    /// CREATE DATABASE options given.
    explicit TestDatabase(bool postgresql, const std::string& createOptions = {});
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    /// As DATABASE_URL carries it.
    const std::string& url() const { return m_url; }
    bool isPostgresql() const { return !m_postgresName.empty(); }
    /// The PostgreSQL database's name (PostgreSQL only).
    const std::string& postgresName() const { return m_postgresName; }
    /// The SQLite file (SQLite only).
    std::filesystem::path sqlitePath() const { return m_dir / "data" / "brisklane.db"; }

private:
    TempDir m_dir;
    std::string m_postgresName;
    std::string m_url;
};

} // namespace brisklane::testing
