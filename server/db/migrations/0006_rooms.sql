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
