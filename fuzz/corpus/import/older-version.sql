DELETE FROM schema_migrations WHERE version > 2;
DROP INDEX printers_one_default;
ALTER TABLE activity_log DROP COLUMN hash;
DROP TABLE reservations;
DROP TABLE rooms;
DROP TABLE attendance_records;
DROP TABLE attendance_policies;
DROP TABLE staff_payments;
DROP TABLE staff_profiles;
