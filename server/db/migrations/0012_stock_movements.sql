-- Every change of a product's stock, so that its stock is the sum of its movements, and the
-- deliveries and stock counts that some of them come from.

-- A movement keeps who made it by name, like a sale, and outlives its product, whose past it
-- tells: no foreign keys to either. seq numbers a product's movements in the order they
-- happened; it is taken under the product's row lock, which every change of its stock holds.
CREATE TABLE stock_movements (
    tenant_id TEXT NOT NULL REFERENCES tenants (id),
    product_id TEXT NOT NULL,
    seq INTEGER NOT NULL,
    change_qty DOUBLE PRECISION NOT NULL,
    stock_after DOUBLE PRECISION NOT NULL,
    kind TEXT NOT NULL,
    source_id TEXT,
    note TEXT,
    actor_id TEXT,
    actor_name TEXT NOT NULL,
    created_at TEXT NOT NULL,
    PRIMARY KEY (product_id, seq)
);

CREATE TABLE stock_deliveries (
    id TEXT PRIMARY KEY,
    tenant_id TEXT NOT NULL REFERENCES tenants (id),
    vendor_id TEXT REFERENCES vendors (id) ON DELETE SET NULL,
    note TEXT,
    actor_id TEXT,
    actor_name TEXT NOT NULL,
    created_at TEXT NOT NULL
);

CREATE TABLE stock_counts (
    id TEXT PRIMARY KEY,
    tenant_id TEXT NOT NULL REFERENCES tenants (id),
    note TEXT,
    actor_id TEXT,
    actor_name TEXT NOT NULL,
    created_at TEXT NOT NULL
);

-- The stock each product has now, as the opening count its later movements start from.
INSERT INTO stock_movements (tenant_id, product_id, seq, change_qty, stock_after, kind, note,
                             actor_name, created_at)
    SELECT tenant_id, id, 1, stock_qty, stock_qty, 'COUNT', 'Opening stock', 'Brisklane',
           updated_at
    FROM products;
