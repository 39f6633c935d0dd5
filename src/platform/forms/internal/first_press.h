#pragma once
// Layer internal: what a double-click acts on, for the views whose rows or
// nodes are clicked (grid, list view, tree, file lists).

namespace vb::detail {

// The count of mouse presses routed to any control so far.
unsigned long pressCount();

// The first click of a double-click: what lay under its press. The window
// system sends the second press as a double-click where the pointer is now,
// which is another row once the first click grew, moved or scrolled the
// view; the double-click acts on what the first press hit. Any press routed
// to a control since then (elsewhere too) makes it stale, and so does
// forget(), which each view calls where it rebuilds its rows: what was
// pressed may be gone, its place or its address taken by another.
template <class T>
class FirstPress {
 public:
  void pressed(T target) { target_ = target, count_ = pressCount(); }
  // What the double-click acts on: the first press's target, else `under`.
  T forDoubleClick(T under) const { return count_ == pressCount() ? target_ : under; }
  void forget() { target_ = T{}, count_ = ~0UL; }

 private:
  T target_{};
  unsigned long count_ = ~0UL;
};

}  // namespace vb::detail
