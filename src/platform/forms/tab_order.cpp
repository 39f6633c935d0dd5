/*
 * Works out the order in which Tab visits a form's controls. Position on the form gives a first
 * order, row by row with a container's contents right after it, and TabIndex then sorts that
 * result. tabStops narrows it to controls that can take the focus, with at most one stop for a
 * group of option buttons, while optionGroup lists a button's whole group.
 */
#include "platform/forms/internal/tab_order.h"

#include <algorithm>

#include "platform/forms/buttons.h"
#include "platform/forms/control.h"
#include "platform/forms/form.h"

namespace vb::detail {

namespace {

// Controls whose tops lie within half the height of a row's first control
// (at least 120 twips) share its row.
void layoutOrder(const std::vector<Control*>& controls, Container* in, std::vector<Control*>& out) {
  std::vector<Control*> here;
  for (Control* c : controls)
    if (c->container() == in) here.push_back(c);
  // The row scan below stops at the first control past the limit, so it needs ascending tops.
  std::stable_sort(here.begin(), here.end(), [](Control* a, Control* b) { return a->Top() < b->Top(); });
  for (std::size_t start = 0; start < here.size();) {
    // A row starting at Top 600 with height 300 has its limit at 750: a control at 740 joins it,
    // one at 750 starts the next. The limit comes from the first control alone, so a staircase of
    // controls cannot stretch the row.
    const double limit = here[start]->Top() + std::max(120.0, here[start]->Height() / 2);
    std::size_t end = start + 1;
    while (end < here.size() && here[end]->Top() < limit) ++end;
    std::stable_sort(here.begin() + static_cast<long>(start), here.begin() + static_cast<long>(end),
                     [](Control* a, Control* b) { return a->Left() < b->Left(); });
    for (std::size_t i = start; i < end; ++i) {
      out.push_back(here[i]);
      if (auto* box = dynamic_cast<Container*>(here[i])) layoutOrder(controls, box, out);
    }
    start = end;
  }
}

bool focusable(const Control* c) { return c->canTakeFocus() && c->TabStop() && c->isShown() && c->isEnabledInTree(); }

}  // namespace

std::vector<Control*> tabOrder(const std::vector<Control*>& controls) {
  std::vector<Control*> order;
  order.reserve(controls.size());
  layoutOrder(controls, nullptr, order);
  // Controls in a container that is not on the form keep their place at the end.
  for (Control* c : controls)
    if (std::find(order.begin(), order.end(), c) == order.end()) order.push_back(c);
  // The stable sort lets layout order decide between controls with equal TabIndex.
  std::stable_sort(order.begin(), order.end(), [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
  return order;
}

std::vector<Control*> tabStops(const std::vector<Control*>& controls, const Control* current) {
  const std::vector<Control*> order = tabOrder(controls);
  const auto* currentOption = dynamic_cast<const OptionButton*>(current);
  std::vector<Control*> stops;
  for (Control* c : order) {
    if (!focusable(c)) continue;
    auto* o = dynamic_cast<OptionButton*>(c);
    if (!o) {
      stops.push_back(c);
      continue;
    }
    // Within the current button's own group only that button is a stop, so Tab leaves the group
    // instead of walking through it.
    bool stop = o == current;
    if (!currentOption || currentOption->container() != o->container()) {
      // The group's checked button, else its first.
      const Control* first = nullptr;
      const Control* checked = nullptr;
      for (Control* other : order)
        if (auto* b = dynamic_cast<OptionButton*>(other); b && b->container() == o->container() && focusable(b)) {
          if (!first) first = b;
          if (!checked && b->Value()) checked = b;
        }
      stop = o == (checked ? checked : first);
    }
    if (stop) stops.push_back(c);
  }
  return stops;
}

// TabStop is not tested here, unlike in focusable, so a button that Tab skips still belongs to its
// group.
std::vector<OptionButton*> optionGroup(const OptionButton& button) {
  std::vector<OptionButton*> group;
  for (Control* c : tabOrder(button.Parent().Controls()))
    if (auto* o = dynamic_cast<OptionButton*>(c); o && o->container() == button.container() && o->canTakeFocus() &&
                                                  o->isShown() && o->isEnabledInTree())
      group.push_back(o);
  return group;
}

}  // namespace vb::detail
