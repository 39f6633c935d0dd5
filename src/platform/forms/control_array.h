#pragma once
// Control arrays: elements by index (not necessarily from 0), created at
// design with add(i) or at run time with load(i) (a hidden copy of the
// lowest element's design). Handlers bound with VB_ON_ARRAY get the index.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/control.h"
#include "platform/vb/error.h"

namespace vb {

class Form;
namespace detail {
[[noreturn]] void throwNoElement(const std::string& name, int index);
[[noreturn]] void throwElementExists(const std::string& name, int index);
}  // namespace detail

template <class T>
class ControlArray {
 public:
  ControlArray(Form* form, std::string name) : form_(form), name_(std::move(name)) {}

  const std::string& Name() const { return name_; }

  // Element i; throws Error 9 when it does not exist.
  T& operator()(int index) const {
    auto it = elements_.find(index);
    if (it == elements_.end()) detail::throwNoElement(name_, index);
    return *it->second;
  }
  bool exists(int index) const { return elements_.count(index) != 0; }
  int LBound() const { return elements_.empty() ? 0 : elements_.begin()->first; }
  int UBound() const { return elements_.empty() ? -1 : elements_.rbegin()->first; }
  int ubound() const { return UBound(); }
  int Count() const { return static_cast<int>(elements_.size()); }
  std::vector<T*> elements() const {
    std::vector<T*> v;
    for (auto& [i, e] : elements_) v.push_back(e.get());
    return v;
  }

  // Design: creates element `index` (visible).
  T& add(int index) {
    if (exists(index)) detail::throwElementExists(name_, index);
    auto e = std::make_unique<T>(form_, name_);
    e->setIndex(index);
    T& ref = *e;
    elements_[index] = std::move(e);
    for (auto& b : binders_) b(ref, index);
    return ref;
  }
  // Load ctl(i): a hidden copy of the lowest element's design properties
  // (container, geometry, font, auto-size...). Error 360 if it exists.
  T& load(int index) {
    if (exists(index)) detail::throwElementExists(name_, index);
    T& base = (*this)(LBound());
    T& e = add(index);
    e.copyDesignFrom(base);
    e.setVisible(false);
    return e;
  }
  // Binds a handler to every element, present and future.
  void bind(std::function<void(T&, int)> binder) {
    for (auto& [i, e] : elements_) binder(*e, i);
    binders_.push_back(std::move(binder));
  }

 private:
  Form* form_;
  std::string name_;
  std::map<int, std::unique_ptr<T>> elements_;
  std::vector<std::function<void(T&, int)>> binders_;
};

}  // namespace vb
