#pragma once
// The database object model: DBEngine, Workspace, Database, Recordset,
// TableDef, Field, Index, QueryDef, and jet::Error. SQL is written in the
// Jet dialect and runs on SQLite files. Objects of one database file are used
// by one thread at a time.

#include "platform/jet/constants.h"
#include "platform/jet/database.h"
#include "platform/jet/engine.h"
#include "platform/jet/error.h"
#include "platform/jet/field.h"
#include "platform/jet/querydef.h"
#include "platform/jet/recordset.h"
#include "platform/jet/tabledef.h"
#include "platform/jet/sql_text.h"
