-- Entries go in unsealed and the service seals them after their transactions end, in seq order
-- (activity/chain_sealer), so that no writer waits for another's commit to append to the log.

DROP FUNCTION activity_log_turn(integer);

-- The seq of a new entry. Its transaction takes an id first, so a seq handed out before the
-- sealer reads the sequence belongs to a transaction whose id precedes the sealer's own.
CREATE FUNCTION activity_log_next_seq() RETURNS bigint LANGUAGE plpgsql VOLATILE AS $$
BEGIN
    PERFORM pg_current_xact_id();
    RETURN nextval('activity_log_seq');
END;
$$;

-- The sealer's bound: the last seq handed out, then, when it is past `sealed_to`, a transaction
-- id taken after it. Once no transaction older than that id runs, every entry up to the seq is
-- committed or never will be.
CREATE FUNCTION activity_log_seal_bound(sealed_to bigint, OUT last_seq bigint, OUT horizon text)
LANGUAGE plpgsql VOLATILE AS $$
BEGIN
    last_seq := COALESCE(pg_sequence_last_value('activity_log_seq'), 0);
    IF last_seq > sealed_to THEN
        horizon := pg_current_xact_id()::text;
    END IF;
END;
$$;

-- The one change an entry takes: its seal, once, with every other field as it was written.
CREATE FUNCTION activity_log_seal_only() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF OLD.hash IS NULL AND NEW.hash IS NOT NULL
       AND (NEW.id, NEW.seq, NEW.tenant_id, NEW.actor_id, NEW.actor_name, NEW.action,
            NEW.terminal_id, NEW.metadata, NEW.created_at)
           IS NOT DISTINCT FROM (OLD.id, OLD.seq, OLD.tenant_id, OLD.actor_id, OLD.actor_name,
                                 OLD.action, OLD.terminal_id, OLD.metadata, OLD.created_at) THEN
        RETURN NEW;
    END IF;
    RAISE EXCEPTION 'The activity log is append-only.';
END;
$$;

DROP TRIGGER activity_log_no_update ON activity_log;
CREATE TRIGGER activity_log_no_update BEFORE UPDATE ON activity_log
FOR EACH ROW EXECUTE FUNCTION activity_log_seal_only();
