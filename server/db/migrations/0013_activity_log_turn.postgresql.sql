-- The log's turn and the chain's head in one call: the lock is taken first, and each statement
-- of a volatile function sees what committed before it ran, so the head read after the lock is
-- the newest. Reserves `entries` consecutive seqs, the first of which it returns.
CREATE FUNCTION activity_log_turn(entries integer)
RETURNS TABLE (first_seq bigint, last_hash text) LANGUAGE plpgsql VOLATILE AS $$
BEGIN
    PERFORM pg_advisory_xact_lock(hashtextextended('activity_log:append', 0));
    RETURN QUERY SELECT setval('activity_log_seq', nextval('activity_log_seq') + entries - 1)
                        - entries + 1,
                        (SELECT a.hash FROM activity_log a ORDER BY a.seq DESC LIMIT 1);
END;
$$;
