#include "platform/jet/engine.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/files/replace_file.h"
#include "platform/jet/detail/connection.h"
#include "platform/jet/detail/database_impl.h"
#include "platform/jet/detail/transaction.h"
#include "platform/jet/error.h"

namespace jet {

namespace {

struct Settings {
  std::mutex mutex;
  std::string systemDB, user = "admin", password;
};

Settings& settings() {
  static Settings s;
  return s;
}

std::string get(std::string Settings::*member) {
  std::lock_guard lock(settings().mutex);
  return settings().*member;
}

void set(std::string Settings::*member, const std::string& value) {
  std::lock_guard lock(settings().mutex);
  settings().*member = value;
}

namespace fs = std::filesystem;

void requireFolder(const std::string& path) {
  std::error_code ec;
  fs::path parent = fs::absolute(fs::path(path), ec).parent_path();
  if (ec || !fs::is_directory(parent, ec)) raise(err::InvalidPath, path);
}

void requireExisting(const std::string& path) {
  std::error_code ec;
  const auto type = fs::status(path, ec).type();
  if (type == fs::file_type::directory)
    throw Error(err::CannotOpenFile, "'" + path + "' is a folder, not a database file.");
  if (type == fs::file_type::not_found || type == fs::file_type::none) raise(err::FileNotFound, path);
  // Opening a pipe would wait for a writer; a device is no file of ours.
  if (type != fs::file_type::regular)
    throw Error(err::CannotOpenFile, "'" + path + "' is no regular file (a pipe, a device or a socket), not a database file.");
}

// Compact and repair need the file closed in this process and in every other.
std::shared_ptr<detail::FileLock> requireClosed(const std::string& path) {
  if (detail::Connection::isOpen(path)) raise(err::FileInUse, path);
  return detail::FileLock::acquire(detail::Connection::canonicalPath(path), detail::FileLock::Mode::Exclusive);
}

}  // namespace

std::string DBEngine::SystemDB() { return get(&Settings::systemDB); }
void DBEngine::setSystemDB(const std::string& path) { set(&Settings::systemDB, path); }
std::string DBEngine::DefaultUser() { return get(&Settings::user); }
void DBEngine::setDefaultUser(const std::string& user) { set(&Settings::user, user); }
std::string DBEngine::DefaultPassword() { return get(&Settings::password); }
void DBEngine::setDefaultPassword(const std::string& password) { set(&Settings::password, password); }

Database DBEngine::OpenDatabase(const std::string& path, bool, bool, const std::string&) {
  requireExisting(path);
  return Database(std::make_shared<detail::DatabaseImpl>(path, detail::Connection::open(path, false)));
}

Database DBEngine::OpenReceivedDatabase(const std::string& path) {
  requireExisting(path);
  return Database(std::make_shared<detail::DatabaseImpl>(path, detail::Connection::openReceived(path)));
}

Database DBEngine::CreateDatabase(const std::string& path, const std::string&, int) {
  std::error_code ec;
  if (fs::exists(path, ec)) raise(err::DatabaseExists, path);
  requireFolder(path);
  try {
    return Database(std::make_shared<detail::DatabaseImpl>(path, detail::Connection::open(path, true)));
  } catch (...) {
    fs::remove(path, ec);
    throw;
  }
}

void DBEngine::CompactDatabase(const std::string& src, const std::string& dst, const std::string&) {
  requireExisting(src);
  std::error_code ec;
  // The engine never overwrites.
  if (fs::exists(fs::symlink_status(dst, ec))) raise(err::DatabaseExists, dst);
  requireFolder(dst);
  auto sole = requireClosed(src);
  auto connection = detail::Connection::open(src, false);
  detail::Stmt vacuum(connection->db(), "VACUUM main INTO ?1");
  const fs::path copy = fs::absolute(dst, ec);
  if (ec) raise(err::InvalidPath, dst);
  vacuum.bindText(1, copy.string());
  // The copy is as private as the file from its first byte on; VACUUM INTO
  // fills an empty file.
  if (const int error = files::createWithAccessOf(src, dst); error != 0) {
    if (error == EEXIST) raise(err::DatabaseExists, dst);
    throw Error(err::CannotOpenFile, "Cannot create '" + dst + "' (" + std::strerror(error) + ").");
  }
  try {
    vacuum.step();
  } catch (...) {
    fs::remove(dst, ec);
    throw;
  }
}

void DBEngine::RepairDatabase(const std::string& path) {
  requireExisting(path);
  auto sole = requireClosed(path);
  auto connection = detail::Connection::open(path, false);
  // Checked and rebuilt under the write lock: a change another program has
  // pending is neither overtaken nor left half-indexed.
  connection->exec("BEGIN IMMEDIATE");
  {
    detail::Stmt check(connection->db(), "PRAGMA main.integrity_check");
    std::string problem = check.step() ? check.text(0) : std::string("no answer");
    if (problem != "ok")
      throw Error(err::Corrupt, "The database '" + path + "' is damaged beyond repair (" + problem +
                                    "). Open a backup copy.");
  }
  // The file's own indexes: linked files are attached read-only.
  std::vector<std::string> tables;
  {
    detail::Stmt list(connection->db(), "SELECT name FROM main.sqlite_master WHERE type = 'table'");
    while (list.step()) tables.push_back(list.text(0));
  }
  for (const auto& table : tables) connection->exec("REINDEX main." + detail::quoteName(table));
  connection->exec("COMMIT");
  // In place, under SQLite's own locks, as every write.
  connection->exec("VACUUM main");
}

void DBEngine::CloseFile(const std::string& path) { detail::Connection::closeFile(path); }

MaintenanceHold DBEngine::HoldForMaintenance(const std::string& path) {
  requireExisting(path);
  struct Held {
    // Taken in this order and let go in the other: closing the advisory
    // lock's descriptor first would drop the write lock (POSIX locks go
    // with any descriptor of the file this process closes).
    std::shared_ptr<detail::FileLock> sole;
    detail::WriteLock writer;
  };
  auto sole = requireClosed(path);
  return MaintenanceHold(std::shared_ptr<Held>(
      new Held{std::move(sole), detail::WriteLock(detail::Connection::canonicalPath(path), path)}));
}

Workspace DBEngine::Workspaces(int index) {
  if (index != 0) raise(err::ItemNotFound, std::to_string(index));
  return Workspace();
}

void Workspace::BeginTrans() { detail::beginWorkspaceTransaction(); }
void Workspace::CommitTrans() { detail::commitWorkspaceTransaction(); }
void Workspace::Rollback() { detail::rollbackWorkspaceTransaction(); }
bool Workspace::inTransaction() const { return detail::workspaceDepth() > 0; }
bool Workspace::transactionLost() const { return detail::workspaceLost(); }

TransactionLevel::TransactionLevel() {
  detail::beginWorkspaceTransaction();
  level_ = detail::workspaceDepth();
}

TransactionLevel::~TransactionLevel() { rollback(); }

void TransactionLevel::commit() {
  detail::commitWorkspaceTransaction();
  open_ = false;
}

void TransactionLevel::rollback() {
  if (!open_) return;
  open_ = false;
  // Levels begun inside this one and left open (without a guard of their
  // own) go with it; a lost transaction has ended them all already.
  for (int depth = detail::workspaceDepth(); depth >= level_; depth = detail::workspaceDepth()) {
    try {
      detail::rollbackWorkspaceTransaction();
    } catch (const Error&) {
    }
    if (detail::workspaceDepth() >= depth) break;  // nothing more can be undone
  }
}
Database Workspace::OpenDatabase(const std::string& path) const { return DBEngine::OpenDatabase(path); }

}  // namespace jet
