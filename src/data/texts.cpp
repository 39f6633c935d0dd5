/*
 * Looks up interface texts through a server object built per call, after converting the number to
 * Long.
 */
#include "data/texts.h"

#include "data/globals.h"
#include "platform/text/text_server.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

std::string fctGetText(const vb::Variant& number) {
  const text::TextServer server;
  return vb::Replace(server.GetText(vb::CLng(number), glngUILanguage), "''", "'");
}
