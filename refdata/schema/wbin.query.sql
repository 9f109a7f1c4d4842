-- The weather-city query of wbin.mdb. The start-up replaces it for each run
-- by a temporary view that also takes in the user's cities of wbincust.mdb
-- (attached from the data folder); this stored form, over the built-in cities
-- only, serves readers that open the file on its own.
CREATE VIEW "bindata" AS SELECT * FROM "bindata_pellix";
