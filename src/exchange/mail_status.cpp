/*
 * Keeps the last status text in a string beside the panel, so that a later call can append to it,
 * and turns engine codes, the engine version and mail subjects into text. Status writes go through
 * subSetMailStatus, which keeps string and panel in step.
 */
#include "exchange/mail_status.h"

#include <cstdio>

#include "data/texts.h"
#include "data/window_hooks.h"
#include "exchange/exchange_state.h"
#include "exchange/mail_engine.h"
#include "platform/vb/strings.h"

namespace {
std::string gStatus;
}

void subSetMailStatus(const std::string& text) {
  gStatus = text;
  windowHooks().setStatusText(text);
}

const std::string& fctMailStatus() { return gStatus; }

void subAppendMailFailed() { subSetMailStatus(gStatus + " " + fctGetText(1178)); }

void subShowEmailError(const void*, long code) {
  std::string text;
  seeErrorText(glngSeeChannel, code, text, 80);
  // Cuts at the first NUL; without one, find gives npos and the whole text stays.
  subSetMailStatus(text.substr(0, text.find('\0')));
}

std::string fctEmailErrorText(long code) {
  std::string text;
  seeErrorText(glngSeeChannel, code, text, -1);
  return text.substr(0, text.find('\0'));
}

void subShowEngineVersion() {
  const auto version = static_cast<std::uint16_t>(seeStatistics(glngSeeChannel, SEE_GET_VERSION));
  char hex[8];
  std::snprintf(hex, sizeof hex, "%X", version);
  // The added zeros guarantee three digits: 0x100 gives "100000" and so "1.0.0", while 0 gives
  // "0.0.0".
  const std::string h = std::string(hex) + "000";
  subSetMailStatus(fctGetText(1175) + h.substr(0, 1) + "." + h.substr(1, 1) + "." + h.substr(2, 1) + fctGetText(1176));
}

bool fctIsExchangeSubject(const std::string& subject) {
  return vb::LCase(vb::Trim(subject)).find(ExchangeMarker) != std::string::npos;
}

std::string fctRecipeCountOfSubject(const std::string& subject) {
  const std::string s = vb::Trim(subject);
  const std::size_t open = s.find('['), close = s.find(']');
  // "x [12]" gives "12"; "[]" gives an empty string, not "NA".
  if (open == std::string::npos || close == std::string::npos || close < open) return "NA";
  return s.substr(open + 1, close - open - 1);
}
