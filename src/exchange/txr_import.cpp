#include <exception>
#include <stdexcept>

#include "data/code_tables.h"
#include "data/list_queries.h"
#include "data/globals.h"
#include "data/reference_lists.h"
#include "data/sql_text.h"
#include "data/texts.h"
#include "data/fixtures_free_marker.h"
