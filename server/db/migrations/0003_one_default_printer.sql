-- A business has at most one default printer, however many tills change printers at once.
CREATE UNIQUE INDEX printers_one_default ON printers (tenant_id) WHERE is_default = 1;
