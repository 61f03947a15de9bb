-- Shifts at a till, the money a sale took by method (the parts of a split payment), and the
-- settings that ask for a shift before selling and limit a cashier's discount.

-- A shift keeps who opened and closed it by name and code, like a sale, so that it reads the same
-- after the account is gone. Once closed it keeps its figures as the close counted them
-- (record), which later voids or late offline sales do not change.
CREATE TABLE shifts (
    id TEXT PRIMARY KEY,
    tenant_id TEXT NOT NULL REFERENCES tenants (id),
    terminal_id TEXT NOT NULL,
    opened_by_id TEXT NOT NULL,
    opened_by_name TEXT NOT NULL,
    opened_by_staff_code TEXT,
    opened_at TEXT NOT NULL,
    opening_float DOUBLE PRECISION NOT NULL,
    closed_by_id TEXT,
    closed_by_name TEXT,
    closed_by_staff_code TEXT,
    closed_at TEXT,
    counted_cash DOUBLE PRECISION,
    expected_cash DOUBLE PRECISION,
    close_note TEXT,
    record TEXT
);

-- At most one open shift per till, whichever engine and however many opens arrive at once.
CREATE UNIQUE INDEX shifts_open_per_till ON shifts (tenant_id, terminal_id) WHERE closed_at IS NULL;
-- The shift a till had open when an offline sale was made.
CREATE INDEX shifts_by_till ON shifts (tenant_id, terminal_id, opened_at);
CREATE INDEX shifts_by_time ON shifts (tenant_id, opened_at);

-- Cash put into the drawer or taken out of it, in the order it happened.
CREATE TABLE shift_movements (
    shift_id TEXT NOT NULL REFERENCES shifts (id),
    position INTEGER NOT NULL,
    type TEXT NOT NULL,
    amount DOUBLE PRECISION NOT NULL,
    reason TEXT NOT NULL,
    by_id TEXT NOT NULL,
    by_name TEXT NOT NULL,
    by_staff_code TEXT,
    created_at TEXT NOT NULL,
    PRIMARY KEY (shift_id, position)
);

ALTER TABLE sales ADD COLUMN shift_id TEXT REFERENCES shifts (id);
ALTER TABLE sale_returns ADD COLUMN shift_id TEXT REFERENCES shifts (id);
CREATE INDEX sales_by_shift ON sales (shift_id, status);
CREATE INDEX sale_returns_by_shift ON sale_returns (shift_id);

-- What a sale took by method: one part for a sale paid one way, one per part of a split one.
-- Reports count money by method from here.
CREATE TABLE sale_payments (
    sale_id TEXT NOT NULL REFERENCES sales (id) ON DELETE CASCADE,
    position INTEGER NOT NULL,
    method TEXT NOT NULL,
    amount DOUBLE PRECISION NOT NULL,
    transfer_bank TEXT,
    PRIMARY KEY (sale_id, position)
);

INSERT INTO sale_payments (sale_id, position, method, amount, transfer_bank)
    SELECT id, 0, payment_method, total, transfer_bank FROM sales;

ALTER TABLE settings ADD COLUMN require_shift INTEGER NOT NULL DEFAULT 0;
ALTER TABLE settings ADD COLUMN max_cashier_discount_percent DOUBLE PRECISION NOT NULL DEFAULT 100;
