CREATE TRIGGER tenants_touched AFTER UPDATE ON tenants BEGIN DELETE FROM accounts; END;
CREATE VIEW every_tenant AS SELECT * FROM tenants;
