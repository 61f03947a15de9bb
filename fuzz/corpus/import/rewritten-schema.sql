PRAGMA writable_schema = ON;
UPDATE sqlite_schema SET sql = replace(sql, 'name TEXT NOT NULL', 'name INTEGER') WHERE name = 'tenants';
