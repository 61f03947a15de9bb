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
-- Selling: vendors and products, spend-threshold discount rules, printers, sales with their
-- lines, and held sales. Amounts and quantities are doubles; times ISO 8601 UTC texts.

CREATE TABLE vendors (
    id TEXT PRIMARY KEY,
    tenant_id TEXT NOT NULL REFERENCES tenants (id),
    name TEXT NOT NULL,
    contact_name TEXT,
    phone TEXT,
    email TEXT,
    address TEXT,
    created_at TEXT NOT NULL
);

CREATE INDEX vendors_by_tenant ON vendors (tenant_id, name);

-- A category or vendor that goes leaves its products in place, unlinked.
CREATE TABLE products (
    id TEXT PRIMARY KEY,
    tenant_id TEXT NOT NULL REFERENCES tenants (id),
    barcode TEXT,
    name TEXT NOT NULL,
    category_id TEXT REFERENCES categories (id) ON DELETE SET NULL,
    vendor_id TEXT REFERENCES vendors (id) ON DELETE SET NULL,
    cost_price DOUBLE PRECISION NOT NULL DEFAULT 0,
    selling_price DOUBLE PRECISION NOT NULL DEFAULT 0,
    margin_type TEXT,
    margin_value DOUBLE PRECISION,
    stock_qty DOUBLE PRECISION NOT NULL DEFAULT 0,
    low_stock_threshold DOUBLE PRECISION NOT NULL DEFAULT 0,
    unlimited_stock INTEGER NOT NULL DEFAULT 0,
    expiry_date TEXT,
    batch_number TEXT,
    prescription_only INTEGER NOT NULL DEFAULT 0,
    image_url TEXT,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL,
    UNIQUE (tenant_id, barcode)
);

-- Serves the product list in its order (name regardless of case, then name, then id) without
-- sorting the whole catalogue on each read.
CREATE INDEX products_by_name ON products (tenant_id, LOWER(name), name, id);

CREATE TABLE discount_rules (
    id TEXT PRIMARY KEY,
    tenant_id TEXT NOT NULL REFERENCES tenants (id),
    name TEXT NOT NULL,
    min_amount DOUBLE PRECISION NOT NULL,
    discount_type TEXT NOT NULL,
    discount_value DOUBLE PRECISION NOT NULL,
    active INTEGER NOT NULL DEFAULT 1,
    created_at TEXT NOT NULL
);

CREATE TABLE printers (
    id TEXT PRIMARY KEY,
    tenant_id TEXT NOT NULL REFERENCES tenants (id),
    name TEXT NOT NULL,
    type TEXT NOT NULL,
    host TEXT,
    port INTEGER,
    address TEXT,
    is_default INTEGER NOT NULL DEFAULT 0,
    created_at TEXT NOT NULL
);

-- A sale keeps its cashier's name and code and each line's product name, so that it reads the
-- same after the account or the product is gone: no foreign keys to either.
-- idempotency_key makes a retried create record nothing: one sale per account and key.
CREATE TABLE sales (
    id TEXT PRIMARY KEY,
    tenant_id TEXT NOT NULL REFERENCES tenants (id),
    cashier_id TEXT NOT NULL,
    cashier_name TEXT NOT NULL,
    cashier_staff_code TEXT,
    device_id TEXT,
    idempotency_key TEXT,
    subtotal DOUBLE PRECISION NOT NULL,
    discount_amount DOUBLE PRECISION NOT NULL,
    applied_discount_rule TEXT,
    tax_amount DOUBLE PRECISION NOT NULL,
    consumption_charge DOUBLE PRECISION NOT NULL,
    total DOUBLE PRECISION NOT NULL,
    payment_method TEXT NOT NULL,
    amount_tendered DOUBLE PRECISION,
    change_due DOUBLE PRECISION,
    transfer_bank TEXT,
    prescription_ref TEXT,
    status TEXT NOT NULL DEFAULT 'COMPLETED',
    receipt TEXT NOT NULL,
    created_at TEXT NOT NULL,
    voided_at TEXT,
    UNIQUE (cashier_id, idempotency_key)
);

CREATE INDEX sales_by_time ON sales (tenant_id, created_at);
-- Covers a cashier's total for the day (the receipt's cashierDailyTotal) without reading the
-- rows, which carry the whole receipt.
CREATE INDEX sales_by_cashier ON sales (cashier_id, created_at, status, total);

CREATE TABLE sale_items (
    sale_id TEXT NOT NULL REFERENCES sales (id) ON DELETE CASCADE,
    position INTEGER NOT NULL,
    product_id TEXT NOT NULL,
    name TEXT NOT NULL,
    quantity INTEGER NOT NULL,
    unit_price DOUBLE PRECISION NOT NULL,
    cost_price DOUBLE PRECISION NOT NULL,
    line_total DOUBLE PRECISION NOT NULL,
    PRIMARY KEY (sale_id, position)
);

CREATE INDEX sale_items_by_product ON sale_items (product_id);

CREATE TABLE held_sales (
    id TEXT PRIMARY KEY,
    tenant_id TEXT NOT NULL REFERENCES tenants (id),
    label TEXT,
    created_by_id TEXT NOT NULL,
    created_by_name TEXT NOT NULL,
    discount_amount DOUBLE PRECISION NOT NULL,
    consumption_charge DOUBLE PRECISION NOT NULL,
    payment_method TEXT NOT NULL,
    transfer_bank TEXT,
    created_at TEXT NOT NULL
);

CREATE INDEX held_sales_by_tenant ON held_sales (tenant_id, created_at);

-- product_id is no foreign key: a held line outlives a deleted product and reads as unavailable.
CREATE TABLE held_sale_items (
    held_sale_id TEXT NOT NULL REFERENCES held_sales (id) ON DELETE CASCADE,
    position INTEGER NOT NULL,
    product_id TEXT NOT NULL,
    quantity INTEGER NOT NULL,
    PRIMARY KEY (held_sale_id, position)
);
INSERT INTO schema_migrations VALUES (2, 'selling', '2026-01-01T00:00:00Z');
-- A business has at most one default printer, however many tills change printers at once.
CREATE UNIQUE INDEX printers_one_default ON printers (tenant_id) WHERE is_default = 1;
INSERT INTO schema_migrations VALUES (3, 'one_default_printer', '2026-01-01T00:00:00Z');
-- Each activity entry is sealed with a SHA-256 over the previous entry's seal and its own
-- fields, so an entry changed or removed behind the service's back breaks the chain.
-- Entries written before this column existed stay unsealed.

ALTER TABLE activity_log ADD COLUMN hash TEXT;
INSERT INTO schema_migrations VALUES (4, 'activity_chain', '2026-01-01T00:00:00Z');
-- Staff HR records and their payroll ledger, the business's attendance policy and the daily
-- clock-in records. Amounts are doubles rounded to 2 decimals; times ISO 8601 texts.

-- An account's HR record and ledger go with the account.
CREATE TABLE staff_profiles (
    account_id TEXT PRIMARY KEY REFERENCES accounts (id) ON DELETE CASCADE,
    phone TEXT,
    address TEXT,
    employment_date TEXT,
    salary DOUBLE PRECISION,
    salary_frequency TEXT,
    guarantor_name TEXT,
    guarantor_phone TEXT,
    guarantor_address TEXT,
    guarantor_relationship TEXT,
    updated_at TEXT NOT NULL
);

-- recorded_by_id is no foreign key: an entry outlives the account that recorded it.
CREATE TABLE staff_payments (
    id TEXT PRIMARY KEY,
    tenant_id TEXT NOT NULL REFERENCES tenants (id),
    account_id TEXT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
    type TEXT NOT NULL,
    amount DOUBLE PRECISION NOT NULL,
    note TEXT,
    recorded_by_id TEXT NOT NULL,
    recorded_by_name TEXT NOT NULL,
    created_at TEXT NOT NULL
);

CREATE INDEX staff_payments_by_account ON staff_payments (account_id, created_at);

CREATE TABLE attendance_policies (
    tenant_id TEXT PRIMARY KEY REFERENCES tenants (id),
    resumption_time TEXT NOT NULL,
    checkout_time TEXT NOT NULL,
    late_grace_minutes INTEGER NOT NULL,
    updated_at TEXT NOT NULL
);

-- One record per member and local day ("YYYY-MM-DD"); the clock times are local with their
-- offset, as the station saw them. A record keeps the member's name and code, as a sale keeps
-- its cashier's, so it reads the same after the account is gone: no foreign key to it.
CREATE TABLE attendance_records (
    id TEXT PRIMARY KEY,
    tenant_id TEXT NOT NULL REFERENCES tenants (id),
    account_id TEXT NOT NULL,
    staff_name TEXT NOT NULL,
    staff_code TEXT NOT NULL,
    day TEXT NOT NULL,
    clock_in TEXT NOT NULL,
    clock_out TEXT,
    late INTEGER NOT NULL DEFAULT 0,
    early_departure INTEGER NOT NULL DEFAULT 0,
    created_at TEXT NOT NULL,
    UNIQUE (account_id, day)
);

CREATE INDEX attendance_records_by_time ON attendance_records (tenant_id, created_at);
CREATE INDEX attendance_records_by_day ON attendance_records (tenant_id, day);
INSERT INTO schema_migrations VALUES (5, 'staff_and_attendance', '2026-01-01T00:00:00Z');
-- Hotel rooms and their reservations. Amounts are doubles rounded to 2 decimals, as sales keep
-- them; stay dates are "YYYY-MM-DD" texts, which order as the days do; times ISO 8601 UTC texts.

-- name_key (the name in lower case) keeps one room per name in a business.
CREATE TABLE rooms (
    id TEXT PRIMARY KEY,
    tenant_id TEXT NOT NULL REFERENCES tenants (id),
    name TEXT NOT NULL,
    name_key TEXT NOT NULL,
    type TEXT,
    rate_per_night DOUBLE PRECISION NOT NULL DEFAULT 0,
    status TEXT NOT NULL DEFAULT 'AVAILABLE',
    notes TEXT,
    times_booked INTEGER NOT NULL DEFAULT 0,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL,
    UNIQUE (tenant_id, name_key)
);

-- A reservation keeps its clerk's name, as a sale keeps its cashier's: no foreign key to the
-- account. A room with reservations cannot be deleted.
CREATE TABLE reservations (
    id TEXT PRIMARY KEY,
    tenant_id TEXT NOT NULL REFERENCES tenants (id),
    room_id TEXT NOT NULL REFERENCES rooms (id),
    guest_name TEXT NOT NULL,
    guest_phone TEXT,
    check_in TEXT NOT NULL,
    check_out TEXT NOT NULL,
    total_amount DOUBLE PRECISION NOT NULL,
    payment_method TEXT,
    transfer_bank TEXT,
    notes TEXT,
    status TEXT NOT NULL DEFAULT 'BOOKED',
    created_by_id TEXT NOT NULL,
    created_by_name TEXT NOT NULL,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);

-- Serves the overlap check of a new booking.
CREATE INDEX reservations_by_room ON reservations (room_id, check_in);
CREATE INDEX reservations_by_time ON reservations (tenant_id, created_at);
-- One guest checked in to a room at a time, whatever a writer does.
CREATE UNIQUE INDEX reservations_one_checked_in ON reservations (room_id)
    WHERE status = 'CHECKED_IN';

-- Added once reservations exist, so that both tables can name each other on both engines.
ALTER TABLE rooms ADD COLUMN active_reservation_id TEXT REFERENCES reservations (id);
INSERT INTO schema_migrations VALUES (6, 'rooms', '2026-01-01T00:00:00Z');
