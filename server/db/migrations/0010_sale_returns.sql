-- Goods brought back from a sale and the money refunded for them.

-- A return keeps who took it back, like a sale, and its answer as it was first given, which a
-- retry with the same idempotency key gets again: one return per account and key.
CREATE TABLE sale_returns (
    id TEXT PRIMARY KEY,
    tenant_id TEXT NOT NULL REFERENCES tenants (id),
    sale_id TEXT NOT NULL REFERENCES sales (id),
    cashier_id TEXT NOT NULL,
    cashier_name TEXT NOT NULL,
    cashier_staff_code TEXT,
    device_id TEXT,
    idempotency_key TEXT,
    reason TEXT NOT NULL,
    note TEXT,
    refund_method TEXT NOT NULL,
    refund_total DOUBLE PRECISION NOT NULL,
    record TEXT NOT NULL,
    created_at TEXT NOT NULL,
    UNIQUE (cashier_id, idempotency_key)
);

CREATE INDEX sale_returns_by_sale ON sale_returns (sale_id, created_at);
-- The Z report and the insights count refunds on the day of the return.
CREATE INDEX sale_returns_by_time
    ON sale_returns (tenant_id, created_at, refund_method, refund_total);

-- Each returned line at the price and cost the sale recorded, with its share of the refund.
CREATE TABLE sale_return_items (
    return_id TEXT NOT NULL REFERENCES sale_returns (id) ON DELETE CASCADE,
    position INTEGER NOT NULL,
    product_id TEXT NOT NULL,
    name TEXT NOT NULL,
    quantity INTEGER NOT NULL,
    unit_price DOUBLE PRECISION NOT NULL,
    cost_price DOUBLE PRECISION NOT NULL,
    refund DOUBLE PRECISION NOT NULL,
    restock INTEGER NOT NULL,
    PRIMARY KEY (return_id, position)
);
