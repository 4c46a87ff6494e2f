#pragma once

#include <QString>
#include <QStringList>

// The database schema of the suite and the creation of a new database file.
namespace Schema {

// The text of schema.sql: one CREATE TABLE statement per table.
QString sql();

// The fourteen table names, in the order of schema.sql.
QStringList tableNames();

// Creates a new database file at path from the schema, WAL journal mode.
// Refuses (returns false, error set) when the path exists already.
// Leaves no file behind on failure.
bool createDatabase(const QString &path, QString *error);

} // namespace Schema
