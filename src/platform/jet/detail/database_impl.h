#pragma once
// The shared state behind Database objects.

#include <memory>
#include <string>

#include "platform/jet/detail/connection.h"

namespace jet::detail {

class DatabaseImpl : public std::enable_shared_from_this<DatabaseImpl> {
 public:
  DatabaseImpl(std::string name, std::shared_ptr<Connection> connection)
      : name_(std::move(name)), connection_(std::move(connection)) {}

  const std::string& name() const { return name_; }
  bool isOpen() const { return connection_ && !connection_->isClosed(); }
  // The connection; 3420 once closed.
  Connection& connection() const;
  std::shared_ptr<Connection> sharedConnection() const;
  void close() { connection_.reset(); }

  long recordsAffected = 0;

 private:
  std::string name_;
  std::shared_ptr<Connection> connection_;
};

// Runs a Jet action statement on a connection; returns the rows changed.
long executeStatement(Connection& connection, std::string_view sql, int options);

}  // namespace jet::detail
