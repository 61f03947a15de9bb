-- Each movement's seq from one sequence, taken as the movement is written after its product's
-- row was locked, so a product's movements keep their order; a statement that also takes the
-- lock reads no stale MAX(seq) from its snapshot.
CREATE SEQUENCE stock_movement_seq;
SELECT setval('stock_movement_seq', COALESCE((SELECT MAX(seq) FROM stock_movements), 0) + 1,
              false);
