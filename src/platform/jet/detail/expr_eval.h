#pragma once
// In-memory evaluation of Jet expressions (find criteria) over one row, with
// the engine's rules: Null propagates, text compares without case.

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/jet/detail/sql_ast.h"
#include "platform/vb/variant.h"

namespace jet::detail {

// Binds the column names of an expression to field ordinals once.
using ColumnResolver = std::function<int(std::string_view qualifier, std::string_view name)>;

class CompiledCriteria {
 public:
  // Raises 3077 on bad syntax and 3070 on an unknown field.
  CompiledCriteria(std::string_view criteria, const ColumnResolver& resolve);
  bool matches(const std::vector<vb::Variant>& row) const;

  struct Node;

 private:
  std::shared_ptr<const Node> root_;
};

}  // namespace jet::detail
