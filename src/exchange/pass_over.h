#pragma once
// Runs one step of a row copy whose failure must not stop the copy: the
// failing step is passed over without a message.

#include <exception>

template <class Step>
void fctPassOver(Step step) {
  try {
    step();
  } catch (const std::exception&) {
  }
}
