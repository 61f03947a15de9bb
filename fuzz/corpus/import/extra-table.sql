CREATE TABLE extra (x);
