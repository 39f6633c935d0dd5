/*
 * Holds a table of SQL statements with the result expected of each, and hands it out as a
 * read-only span. A row has a name, a tag, the statement and the expected text, then optionally a
 * query or table name for inspecting the outcome and SQL to run beforehand. For a statement that
 * returns rows, the expected text describes those rows; for one that changes data or structure, it
 * describes what the inspection finds. Many expectations rest on shared starting data, such as
 * recipes 11, 12 and 13, which other rows delete or alter, so that data must be restored for each
 * row.
 */
#include "corpus_statements.h"

namespace jet_test {

namespace {

// Tabs split columns and newlines end rows; NULL marks a null, col0: covers the first column
// alone, fields: and indexes: describe a table's structure, and error gives the expected number.
// Setup statements are split by ;;, and nullptr holds the inspection's place when only setup
// follows. In shopping 05, recipe 11 has PortionValue 4, so quantities 0.25, 1 and 0.1 become 1, 4
// and 0.4. Search 01a leaves out recipe 13 because its source 2 is not selected; 01b selects all
// sources first and finds it. SEARCH is pasted before further conditions, so it must end inside an
// open WHERE clause.
const Case kCases[] = {
    // Flags recomputed at start-up.
    {"used flags 01", X, "UPDATE Language SET Language.Used = No;", "1\tFalse\n2\tFalse\n3\tFalse\n",
     "SELECT Code, Used FROM Language"},
    {"used flags 02", X, "UPDATE Recipe LEFT JOIN Language ON Recipe.Language = Language.Code SET Language.Used = Yes;",
     "1\tTrue\n2\tFalse\n3\tTrue\n", "SELECT Code, Used FROM Language", "UPDATE Language SET Language.Used = No;"},
    {"used flags 03", X, "UPDATE Language SET Language.Selected = No WHERE (((Language.Used)=No));",
     "1\tTrue\n2\tFalse\n3\tFalse\n", "SELECT Code, Selected FROM Language", "UPDATE Language SET Used = No WHERE Code = 3"},
    {"used flags 04", X,
     "UPDATE Language INNER JOIN Category ON Language.Code = Category.Language SET Category.Used = True  WHERE "
     "(((Language.Used)=True));",
     "1\tTrue\n2\tTrue\n3\tTrue\n4\tFalse\n", "SELECT Code, Used FROM Category", "UPDATE Category SET Used = No"},
    {"used flags 05", X,
     "UPDATE Language INNER JOIN Category ON Language.Code = Category.Language SET Category.Used = No  WHERE "
     "(((Language.Used)=NO));",
     "1\tTrue\n2\tTrue\n3\tTrue\n4\tFalse\n", "SELECT Code, Used FROM Category", "UPDATE Category SET Used = Yes"},
    // The upgrade's DDL, on tables brought back to their old shape first.
    {"upgrade 01", X, "ALTER TABLE Details ADD COLUMN SecondCode LONG", "5\n",
     "SELECT Count(*) FROM Details WHERE SecondCode Is Null", "ALTER TABLE Details DROP COLUMN SecondCode"},
    {"upgrade 02", X, "ALTER TABLE Details ADD COLUMN Preparation MEMO", "0\n", "SELECT Count(Preparation) FROM Details",
     "ALTER TABLE Details DROP COLUMN Preparation"},
    {"upgrade 03", XF, "UPDATE Details SET Details.SecondCode = 0", "5\n",
     "SELECT Count(*) FROM Details WHERE SecondCode = 0", "UPDATE Details SET SecondCode = Null"},
    {"upgrade 04", X, "ALTER TABLE Recipe ADD COLUMN [Counter] LONG", "3\n",
     "SELECT Count(*) FROM Recipe WHERE [Counter] Is Null",
     "DROP INDEX [Counter] ON Recipe;;ALTER TABLE Recipe DROP COLUMN [Counter]"},
    {"upgrade 05", X, "ALTER TABLE Recipe ADD COLUMN [Value] BYTE", "fields:Value\tByte\t1\n", "Recipe",
     "DROP INDEX [Value] ON Recipe;;ALTER TABLE Recipe DROP COLUMN [Value]"},
    {"upgrade 06", X, "ALTER TABLE Recipe ADD COLUMN Main BIT", "3\n", "SELECT Count(*) FROM Recipe WHERE Main = No",
     "DROP INDEX Main ON Recipe;;ALTER TABLE Recipe DROP COLUMN Main"},
    {"upgrade 09", XF, "UPDATE Recipe SET Recipe.Main = Yes", "3\n", "SELECT Count(*) FROM Recipe WHERE Main = Yes",
     "UPDATE Recipe SET Main = No"},
    {"upgrade 10", X, "CREATE INDEX [Counter] ON Recipe ([Counter])", "indexes:Counter\tno\tno\tCounter\n", "Recipe",
     "DROP INDEX [Counter] ON Recipe;;DROP INDEX [Value] ON Recipe;;DROP INDEX Main ON Recipe;;"
     "DROP INDEX SourceNum ON Recipe"},
    {"upgrade 13", X, "ALTER TABLE Details ADD COLUMN [CodeN] INTEGER", "fields:CodeN\tLong\t4\n", "Details",
     "ALTER TABLE Details DROP COLUMN CodeN"},
    {"upgrade 15", X, "ALTER TABLE Details ADD COLUMN [Weight] DOUBLE", "fields:Weight\tDouble\t8\n", "Details",
     "ALTER TABLE Details DROP COLUMN Weight"},
    {"upgrade 17", X, "ALTER TABLE Recipe ADD COLUMN [PreparationTime] TEXT(30)", "fields:PreparationTime\tText\t30\n",
     "Recipe", "ALTER TABLE Recipe DROP COLUMN PreparationTime"},
    {"upgrade 19a", X, "DROP INDEX PrimaryKey ON Unit", "indexes:", "Unit"},
    {"upgrade 19b", X, "DROP INDEX Unit ON Details", "indexes:", "Details"},
    {"upgrade 19 missing", X, "DROP INDEX Nothing ON Details", "error 3015"},
    {"upgrade 21a", X, "ALTER TABLE [Unit] ADD COLUMN AlterTempField Long", "fields:AlterTempField\tLong\t4\n", "Unit"},
    {"upgrade 22a", X, "UPDATE DISTINCTROW [Unit] SET AlterTempField = [Code]", "1\t1\n2\t2\n3\t3\n4\t4\n",
     "SELECT Code, AlterTempField FROM Unit", "ALTER TABLE [Unit] ADD COLUMN AlterTempField Long"},
    {"upgrade 23a", X, "ALTER TABLE [Unit] DROP COLUMN [Code]", "fields:Selected\tBoolean\t1\n", "Unit",
     "DROP INDEX PrimaryKey ON Unit"},
    {"upgrade 23 indexed", X, "ALTER TABLE [Unit] DROP COLUMN [Code]", "error 3280"},
    {"upgrade 25a", X, "CREATE INDEX PrimaryKey ON Unit (Code) WITH PRIMARY", "indexes:PrimaryKey\tyes\tyes\tCode\n",
     "Unit", "DROP INDEX PrimaryKey ON Unit"},
    {"upgrade 24b", X, "CREATE INDEX Unit ON Details (Unit)", "indexes:Unit\tno\tno\tUnit\n", "Details",
     "DROP INDEX Unit ON Details"},
    {"upgrade 29", XF, "UPDATE RECIPE SET RECIPE.SourceNum = 0  WHERE Recipe.Code < 12  OR Recipe.Code = 12",
     "11\t0\n12\t0\n13\t2\n", "SELECT Code, SourceNum FROM Recipe"},
    {"upgrade 30", XF, "UPDATE RECIPE SET RECIPE.SourceNum = 1 WHERE Code > 12", "11\t1\n12\t0\n13\t1\n",
     "SELECT Code, SourceNum FROM Recipe"},
    {"upgrade 31", X, "CREATE INDEX PrimaryKey ON Shop (Code) WITH PRIMARY",
     "indexes:Code\tno\tno\tCode\nPrimaryKey\tyes\tyes\tCode\n", "Shop", "DROP INDEX PrimaryKey ON Shop"},
    {"upgrade 35", SN,
     "SELECT Recipe.Code, Category.Name FROM Recipe INNER JOIN Category ON Recipe.Category = Category.Code WHERE "
     "Category.Name Like \"*,*\"",
     "11\tSoups, vegetable\n"},
    {"upgrade 36a", X, "INSERT INTO KeyDetails (CodeRecipe, KeyName) VALUES (12,\"Cakes\")", "Cakes\n",
     "SELECT KeyName FROM KeyDetails WHERE CodeRecipe = 12 AND KeyName Is Not Null"},
    {"upgrade 36 apostrophes", X, "INSERT INTO KeyDetails (CodeRecipe, KeyName) VALUES (12,\"Mom''s\")", "Mom''s\n",
     "SELECT KeyName FROM KeyDetails WHERE CodeRecipe = 12 AND KeyName Is Not Null"},
    // The keyword tree.
    {"keyword tree 01", X, "CREATE INDEX PrimaryKey ON Keyword (Parent,Name) WITH PRIMARY",
     "indexes:Code\tno\tno\tCode\nPrimaryKey\tyes\tyes\tParent,Name\n", "Keyword", "DROP INDEX PrimaryKey ON Keyword"},
    {"keyword tree 03b", X, "INSERT INTO Keyword (Code,Name,Parent) VALUES (7,\"Occasion/Season\",-5)", "3\n",
     "SELECT Count(*) FROM Keyword"},
    {"keyword tree 03c", X, "INSERT INTO Keyword (Code,Name,Parent) VALUES (907000,\"creole & cajun\",900000)",
     "creole & cajun\n", "SELECT Name FROM Keyword WHERE Code = 907000"},
    {"keyword tree 03f", X, "INSERT INTO Keyword (Code,Name,Parent) VALUES (6012000,\"blueberry\",6011000)", "6011200\n",
     "SELECT Code FROM Keyword WHERE Name = \"Blueberry\"",
     "INSERT INTO Keyword (Code,Name,Parent) VALUES (6011200,\"blueberry\",6011000)"},
    {"keyword tree 03f with FOE", XF, "INSERT INTO Keyword (Code,Name,Parent) VALUES (6012000,\"BLUEBERRY\",6011000)",
     "error 3022", nullptr, "INSERT INTO Keyword (Code,Name,Parent) VALUES (6011200,\"blueberry\",6011000)"},
    {"primary Null", X, "INSERT INTO Keyword (Code,Name,Parent) VALUES (8,Null,5)", "error 3058"},
    // Code allocation and look-ups.
    {"code allocation 01", RS, "SELECT Max(Recipe.Code) AS MaxOfCode FROM RECIPE;", "13\n"},
    {"code allocation 02", RS, "SELECT Max(Code) AS MaxOfCode FROM CATEGORY;", "4\n"},
    {"code allocation 07", RS, "SELECT Max(Shop.Code) AS MaxSN FROM Shop;", "NULL\n", nullptr, "DELETE * FROM Shop"},
    {"code allocation 08", RS, "SELECT Code,Name FROM Category", "1\tNULL\n2\tSoups, vegetable\n3\tCakes\n4\tGâteaux\n"},
    {"code allocation 09", RS, "SELECT Code FROM PortionUnit WHERE ((PortionUnit = \"PERSONS\") AND (Language=1))", "2\n"},
    {"code allocation 10", RS, "SELECT Code FROM Category WHERE ((Name = \"cakes\") AND (Language=1))", "3\n"},
    {"code allocation 10 accents", RS, "SELECT Code FROM Category WHERE ((Name = \"GATEAUX\") AND (Language=2))", ""},
    {"code allocation 11", RS, "SELECT Code FROM Unit WHERE ((Name = \"G\") AND (Language=1))", "2\n"},
    {"look-ups 01", XF, "DELETE Source.*, Source.SourceNum From Source WHERE (((Source.SourceNum)=2));", "0\n1\n",
     "SELECT SourceNum FROM Source"},
    {"look-ups 02", XF, "DELETE PortionUnit.*, PortionUnit.Code From PortionUnit WHERE (((PortionUnit.Code)=1));",
     "2\n", "SELECT Code FROM PortionUnit"},
    {"look-ups 03", XF, "DELETE FROM Category WHERE Category.Code=4;", "1\n2\n3\n", "SELECT Code FROM Category"},
    {"look-ups 06", RS, "SELECT Code From Unit WHERE (((Name Is Null) OR Name=\"\") AND (Language=1));", "1\n"},
    {"shopping 01", XF, "UPDATE RECIPE SET Recipe.Selected = No WHERE Recipe.Selected = Yes", "0\n",
     "SELECT Count(*) FROM Recipe WHERE Selected = Yes"},
    {"shopping 02", XF, "DELETE Shop.*, Shop.Code From Shop WHERE (((Shop.Code)=11));", "0\n",
     "SELECT Count(*) FROM Shop"},
    {"shopping 04", RS, "SELECT Count(Shopping.Code) AS CountOfCode FROM Shopping WHERE (((Shopping.Code)=11));", "1\n"},
    {"shopping 05", RS,
     "SELECT Details.Name As Ingredient, [Qty]*[Recipe].[PortionValue] AS Qty2, Unit.Name as Unit2 FROM Unit INNER "
     "JOIN (Recipe INNER JOIN Details ON Recipe.Code = Details.CodeRecipe) ON Unit.Code = Details.Unit Where "
     "(((Recipe.Code) = 11)) ORDER BY Details.Position;",
     "tomatoes\t1\tg\nbasil\t4\t\ncream\t0.4\tcup\n"},
    {"lines 03", RS, "SELECT CodeRecipe,Name from DETAILS WHERE CodeRecipe =  13", "13\tflour\n"},
    {"lines 04", RS, "SELECT MAX(Position)  as MaxDeComptuer from DETAILS", "5\n"},
    {"recipe text 01", DY,
     "SELECT Recipe.Code as Code, Recipe.Name As RecipeName, Category.Name As CategoryName, Recipe.PortionValue, "
     "[PortionUnit].PortionUnit, Recipe.Note, Recipe.Picture FROM (Category INNER JOIN Recipe ON Category.Code = "
     "Recipe.Category) INNER JOIN [PortionUnit] ON Recipe.PortionUnit = [PortionUnit].Code",
     "col0:11\n12\n13\n"},
    {"recipe text 03", RS,
     "SELECT Details.Name As Ingredients, Details.Qty, Unit.Name As UnitName FROM Details INNER JOIN Unit ON "
     "Details.Unit = Unit.Code Where (((Details.CodeRecipe) = 11)) ORDER BY Details.Position;",
     "tomatoes\t0.25\tg\nbasil\t1\t\ncream\t0.1\tcup\n"},
    {"nutrients 01", SN,
     "SELECT [Details].[Weight]*[N_Details].[NutVal]*[Details].[QtyW] AS NutTotal, N_Details.NoNut FROM Details "
     "INNER JOIN N_Details ON Details.CodeN = N_Details.CodeN WHERE (((Details.MsreNo) Is Not Null) AND "
     "((Details.CodeN) Is Not Null) AND (Details.CodeRecipe=11));",
     "2268\t208\n", nullptr,
     "UPDATE Details SET CodeN=1001,MsreNo = 3, Weight=28.35, QtyW=2 WHERE CodeRecipe=11 AND Position=5"},
    // Lists and search.
    {"languages 01", DY, "SELECT  Code,Language,Selected,Used FROM Language ORDER BY Code",
     "1\tEnglish\tTrue\tTrue\n2\tFrançais\tFalse\tFalse\n3\tDeutsch\tTrue\tTrue\n"},
    {"chefs 02", DY, "SELECT  SourceNum,Source,Selected FROM Source ORDER BY Source",
     "0\t\tTrue\n2\tChef Émile\tFalse\n1\tMom\tTrue\n"},
    {"statistics 01", DY,
     "SELECT Count(Recipe.Code) AS CountOfCode, Language.Language FROM Recipe INNER JOIN Language ON "
     "Recipe.Language = Language.Code GROUP BY Language.Language ORDER BY Count(Recipe.Code) DESC;",
     "2\tEnglish\n1\tDeutsch\n"},
    {"search options 01", DY, "SELECT Selected, Language, Code FROM Language WHERE Used = Yes", "True\tEnglish\t1\nTrue\tDeutsch\t3\n"},
    {"search options 03", DY,
     "SELECT Category.Code, Category.Selected, Category.Name FROM Category INNER JOIN Language ON Category.Language "
     "= Language.Code WHERE (((Category.Used) = Yes) And ((Language.Selected) = Yes)) ORDER BY Category.Name ASC",
     "1\tTrue\tNULL\n3\tTrue\tCakes\n2\tTrue\tSoups, vegetable\n"},
    {"search options 04", DY, "SELECT Unwanted FROM UNWANTED WHERE Unwanted<>null ORDER BY Unwanted ASC", "garlic\nOnion\n"},
    {"search options 05a", DY,
     "SELECT Category.Code, Category.Selected, Category.Name  FROM Language INNER JOIN Category ON Language.Code = "
     "Category.Language  WHERE (((Category.Used)=Yes) AND ((Language.Selected)=Yes))  AND (  Category.Name like "
     "\"*sou*\"  AND Category.Name like \"*veg*\") ORDER BY NAME ASC",
     "2\tTrue\tSoups, vegetable\n"},
    {"search options 06", SN, "SELECT Count(Language.Code) AS CountOfCode From Language WHERE (((Language.Selected)=Yes));", "2\n"},
#define SEARCH                                                                                                      \
  "SELECT Recipe.Code, Recipe.Name, Recipe.Category,\"\", Category.Name, \"\",Recipe.PortionValue,Recipe.PortionUnit," \
  "Recipe.picture,Recipe.Selected, Recipe.SourceNum FROM Language INNER JOIN ((Recipe INNER JOIN Category ON "        \
  "Recipe.Category = Category.Code) INNER JOIN Source ON Recipe.SourceNum = Source.SourceNum) ON Language.Code = "    \
  "Recipe.Language WHERE (((Source.Selected)=Yes) AND ((Language.Selected)=Yes)) "
    {"search 01a", DY, SEARCH " ORDER BY RECIPE.Name ASC", "col0:12\n11\n"},
    {"search 01b", DY, SEARCH "AND RECIPE.Name like \"*cake*\"  ORDER BY RECIPE.Name ASC", "col0:13\n", nullptr,
     "UPDATE Source SET Selected = Yes"},
    {"search 01c", DY, SEARCH "AND RECIPE.Name like \"pasta*\"  ORDER BY RECIPE.Name ASC", "col0:12\n"},
    {"search 01d", DY, SEARCH "AND RECIPE.Name like \"apple c?ke\"  ORDER BY RECIPE.Name ASC", "col0:13\n", nullptr,
     "UPDATE Source SET Selected = Yes"},
    {"search 01e", DY,
     SEARCH "AND (ingredients like \"*tomato*\" or  ingredients like \"*cherry tomato*\") and (ingredients like "
            "\"*basil*\") and (not ingredients like \"*garlic*\")  ORDER BY RECIPE.Name ASC",
     "col0:11\n"},
    {"search 01f", DY, SEARCH "AND (  Category.Name like \"*sou*\"  AND Category.Name like \"*veg*\") ORDER BY RECIPE.Name ASC",
     "col0:11\n"},
    {"search 01g", DY, SEARCH "AND RECIPE.Category = CATEGORY.Code  ORDER BY RECIPE.Name ASC", "col0:12\n11\n"},
    {"search bad pattern", DY, SEARCH "AND RECIPE.Name like \"[abc*\"  ORDER BY RECIPE.Name ASC", "error 3300"},
    {"search percent is plain", DY, SEARCH "AND RECIPE.Name like \"%soup%\"  ORDER BY RECIPE.Name ASC", "col0:"},
#undef SEARCH
    {"recipe list 01", DY,
     "SELECT Recipe.Code, Recipe.Name, Recipe.Category,\"\", Category.Name, \"\",Recipe.PortionValue,"
     "Recipe.PortionUnit,Recipe.picture,Recipe.Selected, Recipe.SourceNum FROM (Recipe INNER JOIN Category ON "
     "Recipe.Category = Category.Code) ORDER BY Recipe.Name",
     "13\tApple cake\t3\t\tCakes\t\t8\t2\tNULL\tTrue\t2\n12\tpasta al pesto\t3\t\tCakes\t\t2\t2\tNULL\tFalse\t0\n"
     "11\tTomato soup\t2\t\tSoups, vegetable\t\t4\t2\tsoup.jpg\tTrue\t1\n"},
    {"recipe list 02", DY,
     "SELECT Recipe.Code, Recipe.Name, Recipe.Category,\"\", Category.Name, \"\",Recipe.PortionValue,"
     "Recipe.PortionUnit,Recipe.picture,Recipe.Selected, Recipe.SourceNum FROM (Recipe INNER JOIN Category ON "
     "Recipe.Category = Category.Code)  WHERE (Recipe.Selected = Yes) ORDER BY Recipe.Name ASC;",
     "col0:13\n11\n"},
    {"recipe list 04", DY, "SELECT Code, Name, Date FROM Shop ORDER BY Date DESC", "11\tSaturday\t2024-03-02 10:30:00\n"},
    // Recipes and their lines.
    {"recipe delete 01", XF, "DELETE * FROM Recipe WHERE Code = 12", "11\n13\n", "SELECT Code FROM Recipe"},
    {"recipe delete 02", XF, "DELETE * FROM Details WHERE CodeRecipe = 11", "2\n", "SELECT Count(*) FROM Details"},
    {"new recipe 01", SN, "SELECT Code From Category WHERE (((Name) Is Null) AND (Language=1));", "1\n"},
    {"new recipe 03", DY, "SELECT Recipe.Name, Recipe.Code From Recipe ORDER BY Recipe.Name;",
     "Apple cake\t13\npasta al pesto\t12\nTomato soup\t11\n"},
    {"recipe view 01", DY,
     "SELECT Recipe.Name AS Recipe, Category.Name AS CatName, Recipe.PortionValue AS PortionValue, "
     "Recipe.PortionUnit, Recipe.Note, Recipe.Language, Recipe.Ingredients, PortionUnit.PortionUnit, "
     "Recipe.Picture, Recipe.SourceNum, Source.Source As SS FROM ((Recipe INNER JOIN Category ON Recipe.Category = "
     "Category.Code) INNER JOIN PortionUnit ON Recipe.PortionUnit = PortionUnit.Code) INNER JOIN Source ON "
     "Recipe.SourceNum = Source.SourceNum WHERE (((Recipe.Code)=11));",
     "Tomato soup\tSoups, vegetable\t4\t2\tCook.\t1\ttomato basil cream\tpersons\tsoup.jpg\t1\tMom\n"},
    {"recipe view 02", DY,
     "SELECT Details.Qty, Unit.Name AS Unit, Details.Name as Ingredients, DETAILS.Unit, DETAILS.Position  FROM "
     "Details LEFT JOIN Unit ON Details.Unit = Unit.Code WHERE (((Details.CodeRecipe) = 11)) ORDER BY "
     "Details.Position;",
     "0.25\tg\ttomatoes\t2\t1\n1\t\tbasil\t1\t2\n0.1\tcup\tcream\t3\t5\n"},
    {"recipe view 03", X, "UPDATE RECIPE SET RECIPE.PortionValue  =  6.5  WHERE Code =  11", "6.5\n",
     "SELECT PortionValue FROM Recipe WHERE Code = 11"},
    {"basket count 01", SN, "SELECT Count(Recipe.Selected) AS CountOfSelected From Recipe WHERE (((Recipe.Selected)=Yes));", "2\n"},
    {"editor 03", DY,
     "SELECT PortionUnit.Code, PortionUnit.PortionUnit, Language.Selected, Language.Language  FROM PortionUnit "
     "INNER JOIN Language ON PortionUnit.Language = Language.Code  WHERE (((Language.Code)=1)) ORDER BY "
     "PortionUnit.PortionUnit ASC",
     "1\tNULL\tTrue\tEnglish\n2\tpersons\tTrue\tEnglish\n"},
    {"editor 04", DY, "SELECT Code, Name FROM Unit WHERE Language=1 ORDER BY Name;", "1\t\n3\tcup\n2\tg\n4\ttbsp\n"},
    {"editor 06", SN,
     "SELECT KeyDetails.CodeKey,Keyword.Name,KeyDetails.KeyName FROM Keyword RIGHT JOIN KeyDetails ON Keyword.Code "
     "= KeyDetails.CodeKey WHERE KeyDetails.CodeRecipe=11;",
     "NULL\tNULL\tMom's pie\n"},
    {"editor save 01", XF, "UPDATE RECIPE SET RECIPE.Name =  \"Grandma's \"\"best\"\" soup\"  WHERE Code =  11",
     "Grandma's \"best\" soup\n", "SELECT Name FROM Recipe WHERE Code = 11"},
    {"editor save 01 malformed", XF, "UPDATE RECIPE SET RECIPE.Name =  \"Grandma's \"best\" soup\"  WHERE Code =  11",
     "error 3075"},
    {"editor save 03", X, "UPDATE Details SET Details.Qty = Details.Qty*1.5  WHERE Details.CodeRecipe =  11",
     "0.375\n1.5\n0.15\n", "SELECT Qty FROM Details WHERE CodeRecipe = 11 ORDER BY Position"},
    {"editor save 04 too long", XF,
     "UPDATE RECIPE SET RECIPE.PreparationTime =  \"about one hour and a half, or more\"  WHERE Code =  11",
     "error 3163"},
    {"editor save 04 too long without FOE", X,
     "UPDATE RECIPE SET RECIPE.PreparationTime =  \"about one hour and a half, or more\"  WHERE Code =  11",
     "error 3163"},
    {"editor save 06", XF, "UPDATE RECIPE SET RECIPE.PreparationTime = NULL WHERE Code =  11", "NULL\n",
     "SELECT PreparationTime FROM Recipe WHERE Code = 11", "UPDATE Recipe SET PreparationTime = \"10 min\""},
    {"editor save 13", X, "UPDATE RECIPE SET RECIPE.Ingredients  = \"tomato basil\" where RECIPE.Code = 11",
     "tomato basil\n", "SELECT Ingredients FROM Recipe WHERE Code = 11"},
    {"picture 01", X, "UPDATE RECIPE SET RECIPE.Picture  =  'mom''s.jpg'  WHERE Code =  12", "mom's.jpg\n",
     "SELECT Picture FROM Recipe WHERE Code = 12"},
    {"ingredient grid 02", XF,
     "UPDATE Details SET Details.Position = [Position]+1 WHERE (((Details.CodeRecipe)=11) AND "
     "((Details.Position)>=2));",
     "1\n3\n6\n", "SELECT Position FROM Details WHERE CodeRecipe = 11"},
    {"nutrient grid 01", DY,
     "SELECT CodeRecipe, Position, Qty, Unit, Name, CodeN As Link, CodeN, Weight, MsreNo, QtyW, \"\" As UnitName "
     "FROM Details WHERE (((Details.CodeRecipe) = 13)) ORDER BY Details.Position;",
     "13\t4\t0.5\t3\tflour\tNULL\tNULL\tNULL\tNULL\tNULL\t\n"},
    {"nutrient grid 02", RS, "SELECT Name FROM N_Item WHERE CodeN=1001", "Onions, raw\n"},
    {"nutrient grid 03", RS, "SELECT Description FROM N_Measure WHERE MsreNo=3", "cup, chopped\n"},
    {"keywords 01", SN, "SELECT Code,Name,Parent FROM Keyword ORDER BY parent,Name", "1\tType of cuisine\t-10\n2\tItalian\t1\n"},
    {"keywords 02", SN, "SELECT * FROM KeyDetails WHERE CodeRecipe=12 AND CodeKey=2", "12\t2\tNULL\n"},
    {"keywords 04a", SN, "SELECT * FROM KeyDetails WHERE CodeRecipe=11 AND KeyName='Mom''s pie'", "11\tNULL\tMom's pie\n"},
    {"keywords 05a", X, "INSERT INTO KeyDetails (CodeRecipe, KeyName) VALUES (12,\"Mom's pie\")", "12\n",
     "SELECT CodeRecipe FROM KeyDetails WHERE KeyName = \"mom's PIE\" AND CodeRecipe = 12"},
    {"keywords 06", X, "DELETE FROM KeyDetails WHERE CodeRecipe=11 AND KeyName=\"MOM'S PIE\"", "1\n",
     "SELECT Count(*) FROM KeyDetails"},
    {"keywords 07", X, "DELETE FROM KeyDetails WHERE CodeRecipe=12 AND CodeKey=2", "1\n", "SELECT Count(*) FROM KeyDetails"},
    {"nutrient search 02a", DY, "SELECT CodeN, Name FROM N_Item WHERE Name Like \"*onion*\" AND Name Like \"*raw*\" ORDER BY Name",
     "1001\tOnions, raw\n"},
    {"nutrient search 02b", DY, "SELECT CodeN, Name FROM N_Item WHERE Name Like \"*onion*\" ORDER BY Name",
     "1002\tOnion rings, frozen\n1001\tOnions, raw\n"},
    {"nutrient search 03", DY,
     "SELECT N_Weight.CodeN, N_Weight.MsreNo, N_Weight.Gm_Wt, N_Measure.Description FROM N_Weight INNER JOIN "
     "N_Measure ON N_Weight.MsreNo = N_Measure.MsreNo WHERE (N_Weight.CodeN=1001);",
     "1001\t3\t160\tcup, chopped\n"},
    {"nutrient search 04a", X, "UPDATE Details SET CodeN=1001,MsreNo = 3, Weight=28.35, QtyW=2 WHERE CodeRecipe=11 AND Position=5",
     "1001\t3\t28.35\t2\n", "SELECT CodeN, MsreNo, Weight, QtyW FROM Details WHERE Position = 5"},
    // List windows.
    {"unit lists 02", XF, "UPDATE Details SET Details.Unit = 2 WHERE Unit=3", "4\n",
     "SELECT Count(*) FROM Details WHERE Unit = 2"},
    {"unit lists 05", DY, "SELECT DISTINCTROW Unit.Code, Unit.Name From Unit WHERE (((Unit.Language)=1)) ORDER BY Unit.Name;",
     "1\t\n3\tcup\n2\tg\n4\ttbsp\n"},
    {"unit lists 06", DY,
     "SELECT DISTINCTROW Unit.Code, Unit.Name FROM Unit LEFT JOIN Details ON Unit.Code = Details.Unit WHERE "
     "(((Details.Unit) Is Null) AND ((Unit.Language)=1)) ORDER BY Unit.Name;",
     "4\ttbsp\n"},
    {"unit lists 08", DY,
     "SELECT DISTINCTROW PortionUnit.Code, PortionUnit.PortionUnit FROM PortionUnit LEFT JOIN Recipe ON "
     "PortionUnit.Code = Recipe.PortionUnit WHERE (((Recipe.PortionUnit) Is Null) AND ((PortionUnit.Language)=1)) "
     "ORDER BY PortionUnit.PortionUnit;",
     "1\tNULL\n"},
    {"unit lists 12", XF, "UPDATE Unit SET Unit.Name = \"tsp\" WHERE ((Code=4) AND (Unit.Language=1))", "tsp\n",
     "SELECT Name FROM Unit WHERE Code = 4"},
    {"unit lists 13", XF, "UPDATE Source SET Source.Source = \"Émile\" WHERE SourceNum=2", "Émile\n",
     "SELECT Source FROM Source WHERE SourceNum = 2"},
    {"unit lists 17", X,
     "DELETE DISTINCTROW Unit.*, Details.Unit FROM Unit LEFT JOIN Details ON Unit.Code = Details.Unit WHERE "
     "(((Details.Unit) Is Null));",
     "1\n2\n3\n", "SELECT Code FROM Unit"},
    {"unit lists 19", X,
     "DELETE DISTINCTROW Source.*, Recipe.SourceNum FROM Source LEFT JOIN Recipe ON Source.SourceNum = "
     "Recipe.SourceNum WHERE (((Recipe.SourceNum) Is Null));",
     "0\n2\n", "SELECT SourceNum FROM Source", "UPDATE Recipe SET SourceNum = 2 WHERE SourceNum = 1"},
    {"category list 01", DY, "SELECT Selected, Language, Code FROM Language WHERE ((Language.Used)=Yes) ORDER BY Language",
     "True\tDeutsch\t3\nTrue\tEnglish\t1\n"},
    {"category list 02", DY,
     "SELECT DISTINCTROW Category.Name, Language.Language, Category.Language, Category.code FROM Language INNER "
     "JOIN (Category LEFT JOIN Recipe ON Category.Code = Recipe.Category) ON Language.Code = Category.Language WHERE "
     "(((Recipe.Category) Is Null) AND ((Language.Selected)=Yes)) ORDER BY Category.Name;",
     "NULL\tEnglish\t1\t1\n"},
    {"category list 04", XF, "UPDATE Category SET Category.Name = \"Tartes\" WHERE ((Code=4) AND (Category.Language=2))",
     "Tartes\n", "SELECT Name FROM Category WHERE Code = 4"},
    {"category list 05", X,
     "DELETE DISTINCTROW Category.*, Recipe.Category, Language.Selected FROM Language INNER JOIN (Category LEFT "
     "JOIN Recipe ON Category.Code = Recipe.Category) ON Language.Code = Category.Language WHERE (((Recipe.Category) "
     "Is Null) AND ((Language.Selected)=Yes));",
     "2\n3\n4\n", "SELECT Code FROM Category"},
    {"shop lists 02", DY, "SELECT DISTINCTROW Code, Name, Date FROM Shop ORDER BY Name DESC;",
     "12\tsunday\t2024-03-03 00:00:00\n11\tSaturday\t2024-03-02 10:30:00\n", nullptr,
     "INSERT INTO Shop (Code, Name, [Date]) VALUES (12, \"sunday\", \"2024-03-03\")"},
    {"shop lists 05", XF, "UPDATE Shop SET Shop.Name = \"Market\" WHERE Code=11", "Market\n", "SELECT Name FROM Shop"},
    {"shop lists 06", RS, "SELECT Code, Item, Qty, Unit, Price, Total FROM Shopping WHERE Code=11", "11\ttomatoes\t1\tg\t2\t2\n"},
    {"shop items 01", DY, "SELECT DISTINCTROW Code, Item, Qty, Unit, Price, Total FROM Shopping WHERE ((Shopping.Code=11));",
     "11\ttomatoes\t1\tg\t2\t2\n"},
    // Printing and exchange.
    {"recipe print 02", SN,
     "SELECT Recipe.Code, Recipe.Name , Category.Name , Recipe.PortionValue , Recipe.PortionUnit, Recipe.Note,  "
     "Recipe.Language, Recipe.Ingredients, PortionUnit.PortionUnit,Recipe.Picture,Recipe.CookingTime, "
     "Recipe.PreparationTime FROM (Recipe INNER JOIN Category ON Recipe.Category = Category.Code) INNER JOIN "
     "PortionUnit ON Recipe.PortionUnit = PortionUnit.Code WHERE Recipe.Selected = YES ORDER BY Recipe.name ASC ",
     "col0:13\n11\n"},
    {"recipe print 03", RS,
     "SELECT Details.CodeRecipe, Details.Name, Details.Qty, Unit.Name, Details.Position  FROM (Recipe INNER JOIN "
     "Details ON Recipe.Code = Details.CodeRecipe) INNER JOIN Unit ON DETAILS.Unit = Unit.Code  WHERE "
     "Details.CodeRecipe = 11 ORDER BY Details.Position",
     "11\ttomatoes\t0.25\tg\t1\n11\tbasil\t1\t\t2\n11\tcream\t0.1\tcup\t5\n"},
    {"shop print 01", SN,
     "SELECT Shop.Name, Shop.Date, Shopping.Item, Shopping.Qty, Shopping.Unit, Shopping.Price, Shopping.Total FROM "
     "Shop INNER JOIN Shopping ON Shop.Code = Shopping.Code WHERE (((Shop.Code)=11));",
     "Saturday\t2024-03-02 10:30:00\ttomatoes\t1\tg\t2\t2\n"},
    {"list print 01", SN,
     "SELECT Recipe.Code, Recipe.Name As RecipeName, Category.Name As CategoryName, Recipe.PortionValue, "
     "PortionUnit.PortionUnit, Recipe.Picture, Source.Source, Language.Language FROM (((Recipe LEFT JOIN Source ON "
     "Recipe.SourceNum = Source.SourceNum) LEFT JOIN Language ON Recipe.Language = Language.Code) LEFT JOIN "
     "PortionUnit ON Recipe.PortionUnit = PortionUnit.Code) LEFT JOIN Category ON Recipe.Category = Category.Code "
     "ORDER BY Recipe.Name;",
     "13\tApple cake\tCakes\t8\tpersons\tNULL\tChef Émile\tDeutsch\n"
     "12\tpasta al pesto\tCakes\t2\tpersons\tNULL\t\tEnglish\n"
     "11\tTomato soup\tSoups, vegetable\t4\tpersons\tsoup.jpg\tMom\tEnglish\n"},
    {"export 01", RS, "SELECT * FROM Recipe WHERE Selected = Yes ORDER BY Recipe.Name", "col0:13\n11\n"},
    {"export 02", RS, "SELECT Name FROM Category WHERE Category.Code = 2", "Soups, vegetable\n"},
    {"export 06", RS, "SELECT Code FROM Category WHERE Category.Name = \"Soups, VEGETABLE\"", "2\n"},
    {"export 09 quotes", RS, "SELECT Code FROM Unit WHERE Unit.Name = \"5\"\" 'x\"", "9\n", nullptr,
     "INSERT INTO Unit (Code, Name, Language) VALUES (9, \"5\"\" 'x\", 1)"},
    {"export 13", RS, "SELECT MAX(Code) AS MaxCode FROM Unit", "4\n"},
    {"export 16", RS, "SELECT * FROM Language WHERE Language.Code = 2", "2\tFrançais\tFalse\tFalse\n"},
    {"export 18", RS, "SELECT * FROM Details WHERE CodeRecipe = 13", "col0:13\n"},
    {"import 19", RS, "SELECT Max(Position) AS MaxPosition FROM Details", "5\n"},
    {"import 20", DY, "SELECT Recipe.Code, Recipe.Picture FROM Recipe WHERE Recipe.Picture = \"SOUP.jpg\"ORDER BY Recipe.Code DESC",
     "11\tsoup.jpg\n"},
    {"mail keywords 01", SN, "SELECT Code FROM Keyword WHERE Name=\"italian\"", "2\n"},
    {"mail keywords 02", X, "INSERT INTO KeyDetails (CodeRecipe,CodeKey) VALUES (13,2)", "2\n",
     "SELECT Count(*) FROM KeyDetails WHERE CodeKey = 2"},
    {"mail keywords 03 too long", X, "INSERT INTO KeyDetails (CodeRecipe,KeyName) VALUES (13,\"a keyword far too long to keep\")",
     "error 3163"},
    // Statements the dialect refuses.
    {"unknown function", RS, "SELECT IIf(Code > 1, 1, 0) FROM Recipe", "error 3075"},
    {"concatenation", RS, "SELECT Name & \"x\" FROM Recipe", "error 3075"},
    {"date literal", RS, "SELECT Code FROM Shop WHERE Date > #2024-01-01#", "error 3075"},
    {"unbalanced bracket", RS, "SELECT [Code FROM Recipe", "error 3075"},
    {"unknown table", RS, "SELECT Code FROM Nowhere", "error 3078"},
    {"select executed", X, "SELECT Code FROM Recipe", "error 3065"},
};

}  // namespace

// The span borrows kCases, whose static storage lasts for the whole program, so callers own
// nothing and may keep it. Its length comes from the array, so a new row needs no count updated.
// Rows do not build on each other: recipe delete 01 removes recipe 12, yet new recipe 03 further
// down still expects all three recipes. A caller therefore has to start each row from fresh data,
// then run setup, statement and inspection in that order. Ingredient grid 02 shows the effect:
// positions 1, 2 and 5 of recipe 11 are read back as 1, 3 and 6.
std::span<const Case> corpusCases() { return kCases; }

}  // namespace jet_test
