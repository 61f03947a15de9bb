INSERT INTO categories VALUES ('c1', 'nobody', 'Drinks', 'drinks', '2026-01-01T00:00:00.000Z');
