#pragma once
// Exchange mails already saved into Inbox/, remembered in the program folder
// (TakenMail.txt) by their server id (UIDL) or, failing that, their
// Message-ID. A mail whose deletion on the server did not take effect (a
// lost connection) is then deleted by the next download, not taken again.

#include <string>
#include <vector>

// The key of a mail of `account` ("user@server"): its UIDL, else the
// Message-ID of its header; "" when it has neither.
std::string fctTakenMailKey(const std::string& account, const std::string& uid, const std::string& header);
bool fctMailTaken(const std::string& key);
// Adds the key, flushed to disk; false when it cannot be written.
bool fctRememberTakenMail(const std::string& key);
// Forgets the account's keys that are not among `onServer` (mails gone from
// the server will not come back).
void subForgetTakenMailsExcept(const std::string& account, const std::vector<std::string>& onServer);
