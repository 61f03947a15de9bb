INSERT INTO schema_migrations VALUES (99, 'later', '2027-01-01T00:00:00.000Z');
