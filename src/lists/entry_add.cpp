/*
 * Runs a find-or-add and turns both ways it can fail, an answer of -1 and a vb::Error, into one
 * message.
 */
#include "lists/entry_add.h"

#include <exception>
#include <string>

#include "data/texts.h"
#include "platform/forms/msgbox.h"
#include "platform/vb/error.h"

long fctAddTypedEntry(const std::function<long()>& findOrAdd) {
  std::string reason;
  try {
    if (const long code = findOrAdd(); code != -1) return code;
  } catch (const vb::Error& e) {
    reason = "\r\r" + e.description();
  }
  vb::MsgBox(fctGetText(1403) + reason, vb::vbCritical);
  return -1;
}
