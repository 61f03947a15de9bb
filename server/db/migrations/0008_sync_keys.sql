-- The keys that tills send cloud copies with, one per business, made by
-- `brisklane-server sync-key add`. Only the key's SHA-256 (hex) is kept: the key is shown once,
-- when it is made. The businesses are those of the sending tills, not of this database, so
-- there is no foreign key to tenants.
CREATE TABLE sync_keys (
    business_id TEXT PRIMARY KEY,
    key_hash TEXT NOT NULL,
    created_at TEXT NOT NULL
);
