-- Each deactivation of an account starts a new generation of its sign-in tokens; a token carries
-- the generation it was issued under, and one of an earlier generation is refused, after a
-- reactivation and a restart too.
ALTER TABLE accounts ADD COLUMN token_generation INTEGER NOT NULL DEFAULT 0;
