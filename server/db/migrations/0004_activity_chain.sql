-- Each activity entry is sealed with a SHA-256 over the previous entry's seal and its own
-- fields, so an entry changed or removed behind the service's back breaks the chain.
-- Entries written before this column existed stay unsealed.

ALTER TABLE activity_log ADD COLUMN hash TEXT;
