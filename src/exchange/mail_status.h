#pragma once
// The first status panel as the mail windows use it (they append to what
// they wrote there), engine errors shown there, and the exchange mail's
// subject rules.

#include <string>

// Title of the mail windows' message boxes.
inline const std::string MailBoxTitle = "Cookvault Software ";
// Every exchange mail's subject holds this text (in text 1207).
inline const std::string ExchangeMarker = "cookvault-exchange";

void subSetMailStatus(const std::string& text);
// The text last written by subSetMailStatus or subShowEmailError.
const std::string& fctMailStatus();
// Appends " " and text 1178 to the status text.
void subAppendMailFailed();
// The engine's text for `code` in the status panel. The form is not used.
void subShowEmailError(const void* form, long code);
// The engine's whole text for `code` (the status panel shows 80 characters).
std::string fctEmailErrorText(long code);
// "Engine version 1.0.0 ready." from seeStatistics(16).
void subShowEngineVersion();

// The subject, trimmed and in lower case, holds the exchange marker.
bool fctIsExchangeSubject(const std::string& subject);
// The text between the first "[" and the first "]" after it; "NA" else.
std::string fctRecipeCountOfSubject(const std::string& subject);
