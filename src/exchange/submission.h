#pragma once
// Submitting one recipe to the maker's recipe exchange: its recipe text as
// an attached file (and its picture) in one mail with the submitter's
// identity, sent through the e-mail engine in one call.

#include <string>

// The maker's submission mailbox.
inline const std::string SubmissionAddress = "recipes@cookvault.example";

// Day, month, two-digit year, hour, minute, second: 12 digits.
std::string fctTimeStamp();
// Writes Outbox/<stamp>.txr with the recipe text, sends the mail and
// deletes the file again; true when the server took the mail.
bool fctSubmitRecipeByEmail(long& code, const std::string& recipeName, const std::string& name,
                            const std::string& address, const std::string& city, const std::string& country);
