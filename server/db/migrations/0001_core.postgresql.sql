-- The activity log is append-only, and its entries draw their order from a sequence: writers
-- run side by side here.

CREATE SEQUENCE activity_log_seq OWNED BY activity_log.seq;

CREATE FUNCTION activity_log_append_only() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    RAISE EXCEPTION 'The activity log is append-only.';
END;
$$;

CREATE TRIGGER activity_log_no_update BEFORE UPDATE ON activity_log
FOR EACH ROW EXECUTE FUNCTION activity_log_append_only();

CREATE TRIGGER activity_log_no_delete BEFORE DELETE ON activity_log
FOR EACH ROW EXECUTE FUNCTION activity_log_append_only();

CREATE TRIGGER activity_log_no_truncate BEFORE TRUNCATE ON activity_log
FOR EACH STATEMENT EXECUTE FUNCTION activity_log_append_only();
