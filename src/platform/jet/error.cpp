/*
 * Turns an engine error number and an optional detail into the message of a thrown Error. raise
 * asks errorText for the message, and errorText takes a template from baseText and puts the detail
 * where the template has its percent sign. The templates are fixed, so the same number and detail
 * give the same text each time. Code that needs other wording, such as requireExisting when it is
 * given a folder, builds an Error itself and goes past these templates.
 */
#include "platform/jet/error.h"

namespace jet {

namespace {

// A template holds at most one percent sign, since errorText fills only the first. Two cases with
// the same number would not compile, so the numbers used here have to differ.
std::string baseText(long number) {
  switch (number) {
    case err::InvalidArgument: return "Invalid argument.";
    case err::ObjectNotFound: return "The database engine could not find the object '%'.";
    case err::ObjectExists: return "Object '%' already exists.";
    case err::TableExists: return "Table '%' already exists.";
    case err::IndexNotFound: return "Index '%' not found.";
    case err::UpdateWithoutEdit: return "Update or CancelUpdate without AddNew or Edit.";
    case err::NoCurrentRecord: return "No current record.";
    // There is no percent sign in this text, so a detail passed with the number is dropped.
    case err::DuplicateKey:
      return "The changes you requested to the table were not successful because they would create duplicate "
             "values in the index, primary key, or relationship.";
    case err::FileNotFound: return "Could not find file '%'.";
    case err::NotUpdatable: return "Cannot update. Database or object is read-only.";
    case err::NoTransaction: return "You tried to commit or rollback a transaction without first beginning a transaction.";
    case err::InvalidPath: return "'%' is not a valid path.";
    case err::Corrupt: return "Cannot open database '%'. It may not be a database or the file may be corrupt.";
    case err::CannotOpenFile: return "Couldn't open file '%'.";
    case err::NullInPrimaryKey: return "Index or primary key cannot contain a Null value.";
    case err::UnknownName: return "Too few parameters. Expected 1: unknown name '%'.";
    case err::UnknownField: return "The database engine does not recognize '%' as a valid field name or expression.";
    case err::SelectNotAction: return "Cannot execute a select query.";
    case err::SyntaxInExpression: return "Syntax error: %.";
    case err::SyntaxInCriteria: return "Syntax error in criteria: %.";
    case err::TableNotFound: return "The database engine cannot find the input table or query '%'.";
    case err::AmbiguousField: return "The specified field '%' could refer to more than one table listed in the FROM clause.";
    case err::InvalidStatement: return "Invalid SQL statement: %.";
    case err::SyntaxInFrom: return "Syntax error in FROM clause: %.";
    // The detail is a phrase here, not a name: declarationOf passes "Invalid field data type",
    // which gives "Syntax error: Invalid field data type."
    case err::SyntaxInStatement: return "Syntax error: %.";
    case err::SyntaxInUpdate: return "Syntax error in UPDATE statement: %.";
    case err::InvalidBookmark: return "Not a valid bookmark.";
    case err::FieldTooSmall: return "The field is too small to accept the amount of data you attempted to add.";
    case err::FieldNotUpdatable: return "Field '%' cannot be updated.";
    case err::RecordDeleted: return "Record is deleted.";
    case err::FieldExists: return "Field '%' already exists in the table.";
    case err::DatabaseExists: return "Database '%' already exists.";
    case err::Locked: return "Could not update; currently locked.";
    case err::DiskFull: return "Not enough space on disk.";
    case err::DiskError: return "Disk or network error.";
    case err::TransactionLost:
      return "The database ended the transaction after an error (a full disk, a disk error or a lock); nothing of "
             "it was saved. Roll it back before writing again.";
    case err::ChangeLeftUnfinished:
      return "A program stopped while it was writing to the database '%', and its unfinished change cannot be "
             "undone: the file or its folder cannot be written.";
    case err::InvalidOperation: return "Invalid operation.";
    case err::Unsupported: return "Operation is not supported: %.";
    case err::ItemNotFound: return "Item '%' not found in this collection.";
    case err::FieldInIndex: return "Cannot delete field '%': it is part of one or more indexes.";
    case err::PrimaryExists: return "Primary key already exists.";
    case err::InvalidPattern: return "Invalid pattern string.";
    case err::NotADatabase: return "Unrecognized database format '%'.";
    case err::NumericOverflow: return "Numeric field overflow.";
    case err::FileInUse: return "The database '%' is already opened by this process and cannot be compacted or repaired.";
    case err::ObjectClosed: return "Object invalid or no longer set.";
    case err::TypeConversion: return "Data type conversion error.";
    case err::TypeMismatch: return "Data type mismatch in criteria expression.";
    case err::QueryTooComplex: return "Query is too complex: %.";
    // For a number without a template the detail becomes the whole message. err::Engine and
    // err::IndexExists both come this way.
    default: return "%";
  }
}

}  // namespace

std::string errorText(long number, std::string_view detail) {
  std::string text = baseText(number);
  auto mark = text.find('%');
  if (mark == std::string::npos) return text;
  // The text is joined from pieces and not searched again, so a percent sign inside the detail,
  // say in a file name, stays as it is. FileNotFound with "a.mdb" gives "Could not find file
  // 'a.mdb'."
  std::string filled = text.substr(0, mark) + std::string(detail) + text.substr(mark + 1);
  // Only the bare template gets this fallback, so 3375 without a detail reads "Database engine
  // error 3375." Other templates keep an empty place, as in "Table '' already exists."
  if (detail.empty() && text == "%") return "Database engine error " + std::to_string(number) + ".";
  return filled;
}

// The message is a string of its own by the time of the throw, so the detail may point into a
// local of the caller that goes away as the stack unwinds.
void raise(long number, std::string_view detail) { throw Error(number, errorText(number, detail)); }

}  // namespace jet
