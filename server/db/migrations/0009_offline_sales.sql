-- Sales that a till made while the service was out of reach, sent when it is back.

-- A sale's created_at is when it was made, which reports count it by; received_at is when an
-- offline sale reached the service, and null for a sale recorded as it was made.
ALTER TABLE sales ADD COLUMN received_at TEXT;

-- When the account was last deactivated: a sale made before then is still its own.
ALTER TABLE accounts ADD COLUMN deactivated_at TEXT;

-- The products deleted from the catalogue, with what a sale line copies from a product, so that
-- an offline sale of a product deleted meanwhile is recorded, and one of a product that never
-- existed is not.
CREATE TABLE deleted_products (
    id TEXT PRIMARY KEY,
    tenant_id TEXT NOT NULL REFERENCES tenants (id),
    name TEXT NOT NULL,
    cost_price DOUBLE PRECISION NOT NULL,
    deleted_at TEXT NOT NULL
);
