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
