INSERT INTO tenants VALUES ('t2', 'Second Shop', 'RETAIL', '2026-01-02T00:00:00.000Z');
