#pragma once
// Layer internal: the list a grid cell drops down (its column's drop-down
// control), a pop-up under the cell that takes the keyboard.

#include <QRect>
#include <QStringList>

#include <functional>

class QWidget;

namespace vb::detail {

// Shows the entries under `cell` (global coordinates). Enter or a click
// calls `chosen` with the entry's index after the list has closed; Escape
// closes it without a choice.
QWidget* showDropList(QWidget* owner, const QRect& cell, const QStringList& entries, int current,
                      std::function<void(int)> chosen);

}  // namespace vb::detail
