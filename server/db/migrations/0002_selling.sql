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
