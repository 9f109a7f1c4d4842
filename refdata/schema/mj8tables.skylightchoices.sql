-- The skylight constructions as the skylight editor's drill-down offers them:
-- one row per construction, whatever its curb size. The skylights table holds
-- a row for each curb size (small, medium, large), so its drill paths repeat;
-- the construction lookup chooses the curb size's row from the stored path
-- and the skylight's opening area and curb height. ID is the construction's
-- first row.
CREATE VIEW "skylightchoices" AS
SELECT MIN("ID") AS "ID", "Number", "Number2", "Panel Type", "Glass", "Panes", "Construction", "Curb Construction"
FROM "skylights"
GROUP BY "Number", "Number2", "Panel Type", "Glass", "Panes", "Construction", "Curb Construction";
