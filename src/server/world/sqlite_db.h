// The server's state lives in SQLite through the core's layer; these are its names on this side.
// Every statement binds its values: no SQL text is ever built from request data.
#pragma once

#include "core/catalogue/catalogue_error.h"
#include "core/catalogue/sqlite_db.h"
#include "core/catalogue/sqlite_pool.h"

namespace zunar::server {

using SqliteDb = catalogue::SqliteDatabase;
using SqliteError = catalogue::CatalogueError;
using catalogue::SqlitePool;
using catalogue::SqliteStatement;
using catalogue::SqliteTransaction;

}  // namespace zunar::server
