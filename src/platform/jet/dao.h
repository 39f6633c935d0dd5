#pragma once
// The database object model: DBEngine, Workspace, Database, Recordset,
// TableDef, Field, Index, QueryDef, and jet::Error. SQL is written in the
// Jet dialect and runs on SQLite files.

#include "platform/jet/constants.h"
#include "platform/jet/database.h"
#include "platform/jet/engine.h"
#include "platform/jet/error.h"
#include "platform/jet/field.h"
#include "platform/jet/querydef.h"
#include "platform/jet/recordset.h"
#include "platform/jet/tabledef.h"
