CREATE TABLE schema_migrations (version INTEGER PRIMARY KEY, name TEXT NOT NULL, applied_at TEXT NOT NULL);
-- The business, its accounts, settings and categories, revoked sign-in tokens and the
-- append-only activity log. Ids are random texts and times ISO 8601 UTC texts.
-- Shared by both engines; what only one engine says is in 0001_core.<engine>.sql.

CREATE TABLE tenants (
    id TEXT PRIMARY KEY,
    name TEXT NOT NULL,
    business_profile TEXT NOT NULL,
    created_at TEXT NOT NULL
);

CREATE TABLE accounts (
    id TEXT PRIMARY KEY,
    tenant_id TEXT NOT NULL REFERENCES tenants (id),
    staff_code TEXT NOT NULL UNIQUE,
    name TEXT NOT NULL,
    email TEXT NOT NULL UNIQUE,
    role TEXT NOT NULL,
    password_hash TEXT NOT NULL,
    active INTEGER NOT NULL DEFAULT 1,
    created_at TEXT NOT NULL
);

CREATE TABLE settings (
    tenant_id TEXT PRIMARY KEY REFERENCES tenants (id),
    id TEXT NOT NULL UNIQUE,
    software_name TEXT NOT NULL DEFAULT 'Brisklane',
    logo_url TEXT,
    favicon_url TEXT,
    theme_mode TEXT NOT NULL DEFAULT 'light',
    accent_palette TEXT NOT NULL DEFAULT 'emerald',
    business_profile TEXT NOT NULL DEFAULT 'RETAIL',
    tax_rate DOUBLE PRECISION NOT NULL DEFAULT 0,
    currency_symbol TEXT NOT NULL DEFAULT '₦',
    offline_mode TEXT NOT NULL DEFAULT 'OFFLINE_FIRST_SYNC',
    cloud_sync_enabled INTEGER NOT NULL DEFAULT 1,
    sync_interval_minutes INTEGER NOT NULL DEFAULT 120,
    last_synced_at TEXT,
    cloud_api_url TEXT,
    company_phone TEXT,
    company_email TEXT,
    company_website TEXT,
    return_policy TEXT,
    updated_at TEXT NOT NULL
);

CREATE TABLE categories (
    id TEXT PRIMARY KEY,
    tenant_id TEXT NOT NULL REFERENCES tenants (id),
    name TEXT NOT NULL,
    name_key TEXT NOT NULL,
    created_at TEXT NOT NULL,
    UNIQUE (tenant_id, name_key)
);

CREATE TABLE revoked_tokens (
    token_id TEXT PRIMARY KEY,
    account_id TEXT NOT NULL,
    expires_at TEXT NOT NULL
);

-- actor_id is no foreign key: entries outlive the account that made them.
CREATE TABLE activity_log (
    id TEXT PRIMARY KEY,
    seq INTEGER NOT NULL UNIQUE,
    tenant_id TEXT NOT NULL REFERENCES tenants (id),
    actor_id TEXT,
    actor_name TEXT NOT NULL,
    action TEXT NOT NULL,
    terminal_id TEXT,
    metadata TEXT,
    created_at TEXT NOT NULL
);

CREATE INDEX activity_log_by_tenant ON activity_log (tenant_id, seq);
-- The activity log is append-only.

CREATE TRIGGER activity_log_no_update BEFORE UPDATE ON activity_log
BEGIN
    SELECT RAISE(ABORT, 'The activity log is append-only.');
END;

CREATE TRIGGER activity_log_no_delete BEFORE DELETE ON activity_log
BEGIN
    SELECT RAISE(ABORT, 'The activity log is append-only.');
END;
INSERT INTO schema_migrations VALUES (1, 'core', '2026-01-01T00:00:00Z');
INSERT INTO tenants VALUES ('t1', 'Shop', 'RETAIL', '2026-01-01T00:00:00Z');
