/*
 * Sends mail over SMTP and fetches it over POP3 behind a set of C-style calls that return a number
 * and leave their texts in buffers. The calls share one Engine object, so the unnamed first
 * parameter selects nothing. Attaching comes before connecting, and a connect call before sending
 * or reading. Fetching a message takes two steps: seeGetEmailFile notes the request and seeDriver
 * carries it out. Failures of the mail layer are caught here, logged and stored by code, and
 * seeErrorText later turns the returned code back into words.
 */
#include "exchange/mail_engine.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "data/globals.h"
#include "data/photo_files.h"
#include "data/texts.h"
#include "platform/mail/mail_error.h"
#include "platform/mail/mime.h"
#include "platform/mail/new_file.h"
#include "platform/mail/pop3.h"
#include "platform/mail/smtp.h"
#include "platform/vb/strings.h"

namespace {

constexpr long EngineVersion = 0x100;
// Read when a POP3 session is opened and again at each send.
long gStallSeconds = 60;

// The engine's own error codes.
constexpr long ErrNotAttached = -1;
constexpr long ErrNotConnected = -2;
constexpr long ErrBadAddress = -3;

// A fetch asked for by seeGetEmailFile, held until seeDriver takes it.
struct Download {
  long number;
  std::string mailFolder, mailName;
  std::string attachFolder;
};

struct Engine {
  bool attached = false;
  std::string logName;
  std::string smtpServer, smtpFrom;
  std::unique_ptr<mail::Pop3Session> pop;
  std::optional<std::vector<std::string>> uids;  // of the session, read once
  std::optional<Download> pending;
  long bytes = 0;
  // One text per code: a later failure with the same code replaces the earlier text. Closing does
  // not clear them, so a code can still be looked up afterwards.
  std::map<long, std::string> errors;  // texts of the failures seen
};

Engine& engine() {
  static Engine e;
  return e;
}

// Does nothing until seeStringParam has set a log name. The file is opened and closed for each
// line, so earlier lines are already written out if the program ends abruptly.
void log(const std::string& line) {
  Engine& e = engine();
  if (e.logName.empty()) return;
  std::ofstream out(gstrProgramPath + e.logName, std::ios::app);
  const std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
  out << stamp << "  " << line << "\n";
}

// Hands the code back so that a caller can record the failure and leave in one statement.
long fail(long code, const std::string& text) {
  engine().errors[code] = text;
  log("error " + std::to_string(code) + ": " + text);
  return code;
}

long fail(const mail::Error& e) { return fail(e.code(), e.what()); }

// The layer's text, then what the user can do about it.
long fail(const mail::Error& e, long advice) {
  // A full stop is added where the layer's text lacks one, so "Name taken" and the advice read as
  // two sentences.
  std::string text = e.what();
  if (!text.empty() && text.back() != '.') text += '.';
  return fail(e.code(), text + " " + fctGetText(advice));
}

// A negative size means no limit; otherwise at most size bytes are kept, so 0 gives an empty text.
std::string cut(const std::string& text, long size) {
  return size >= 0 && static_cast<long>(text.size()) > size ? text.substr(0, static_cast<std::size_t>(size)) : text;
}

std::string stripBrackets(std::string a) {
  if (a.size() >= 2 && a.front() == '<' && a.back() == '>') a = a.substr(1, a.size() - 2);
  return a;
}

// "<a>,<b>" or "a,b" as bare addresses; empty pieces kept.
std::vector<std::string> addressList(const std::string& text) {
  // "<a>,,b" gives "a", "" and "b", and an empty text gives one empty piece. Blanks around a comma
  // stay part of the piece.
  std::vector<std::string> list;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    list.push_back(stripBrackets(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
    if (comma == std::string::npos) return list;
    start = comma + 1;
  }
}

// Unlike addressList, drops empty pieces, so no attachments means an empty list and not one
// nameless file.
std::vector<std::string> pathList(const std::string& text) {
  std::vector<std::string> list;
  if (text.empty()) return list;
  for (const std::string& p : addressList(text))
    if (!p.empty()) list.push_back(p);
  return list;
}

std::string rtrim(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  return s;
}

}  // namespace

long seeAttach(long, long) {
  engine().attached = true;
  return 1;
}

long seeStatistics(long, long param) {
  if (param == SEE_GET_VERSION) return EngineVersion;
  if (param == SEE_GET_BYTES) return engine().bytes;
  return 0;
}

long seeStringParam(long, long param, const std::string& value) {
  // Any folder in the value is dropped, because log() puts the name directly behind the program
  // path.
  if (param == SEE_LOG_FILE) engine().logName = std::filesystem::path(value).filename().string();
  return 0;
}

// The value itself is ignored; the call serves as a check that the engine is attached and, for
// SEE_SEND_READY, that seeSmtpConnect has stored a server.
long seeIntegerParam(long, long param, long) {
  if (!engine().attached) return fail(ErrNotAttached, "The e-mail engine is not attached");
  if (param == SEE_SEND_READY && engine().smtpServer.empty()) return fail(ErrNotConnected, "Not connected to a mail server");
  return 0;
}

// Stops at the first bad address and names it. An empty piece is checked like the others, so a
// stray comma is not passed over.
long seeVerifyFormat(const std::string& addresses) {
  for (const std::string& a : addressList(addresses))
    if (!mail::isValidAddress(a)) return fail(ErrBadAddress, "Not a valid e-mail address: <" + a + ">");
  return 0;
}

// Contacts no server: it only stores the server and the sender, which seeSendEmail uses for each
// message until seeClose clears the server.
long seeSmtpConnect(long, const std::string& server, const std::string& from, const std::string&) {
  Engine& e = engine();
  if (!e.attached) return fail(ErrNotAttached, "The e-mail engine is not attached");
  if (server.empty()) return fail(ErrNotConnected, "No SMTP server");
  e.smtpServer = server;
  e.smtpFrom = stripBrackets(from);
  log("SMTP server " + server + ", sender " + e.smtpFrom);
  return 0;
}

long seePop3Connect(long, const std::string& server, const std::string& user, const std::string& password) {
  Engine& e = engine();
  if (!e.attached) return fail(ErrNotAttached, "The e-mail engine is not attached");
  log("POP3 connect to " + server + " as " + user);
  try {
    // The cached ids belong to the previous session, and message numbers may mean other mails in
    // the new one.
    e.uids.reset();
    e.pop = std::make_unique<mail::Pop3Session>(server, user, password, gStallSeconds);
  } catch (const mail::Error& err) {
    // A failed connect also gives up an earlier session, so later calls report that there is no
    // connection instead of working on the old mailbox.
    e.pop.reset();
    return fail(err);
  }
  log("POP3 connected");
  return 0;
}

// Success is 1 here, not 0 as in most of the other calls.
long seeSendEmail(long, const std::string& to, const std::string&, const std::string&, const std::string& subject,
                  const std::string& body, const std::string& attachments) {
  Engine& e = engine();
  if (e.smtpServer.empty()) return fail(ErrNotConnected, "Not connected to a mail server");
  try {
    mail::OutgoingMail m{e.smtpFrom, addressList(to), subject, body, pathList(attachments)};
    log("send \"" + subject + "\" to " + to + (m.attachments.empty() ? "" : " with " + attachments));
    mail::sendMessage(e.smtpServer, m.from, m.to, mail::buildMessage(m), gStallSeconds);
  } catch (const mail::Error& err) {
    return fail(err);
  }
  log("sent");
  return 1;
}

long seeGetEmailCount(long) {
  Engine& e = engine();
  if (!e.pop) return fail(ErrNotConnected, "Not connected to a mail server");
  try {
    return e.pop->count();
  } catch (const mail::Error& err) {
    return fail(err);
  }
}

long seeGetEmailLines(long, long n, long bodyLines, std::string& buffer, long size) {
  Engine& e = engine();
  if (!e.pop) return fail(ErrNotConnected, "Not connected to a mail server");
  try {
    // The return value is the length after cutting, not the length the server sent.
    buffer = cut(e.pop->top(static_cast<int>(n), static_cast<int>(bodyLines)), size);
  } catch (const mail::Error& err) {
    buffer.clear();
    return fail(err);
  }
  return static_cast<long>(buffer.size());
}

long seeExtractText(const std::string& headers, const std::string& label, std::string& buffer, long size) {
  buffer.clear();
  // The label must start a line: either the very first one, or one found through the line feed
  // before it, which is then skipped. In "From: a\r\nSubject: x\r\n" the label "Subject:" is found
  // at 8, moved to 9, and the result is "Subject: x" with length 10, label included and carriage
  // return removed. Case must match, and a continuation line is not joined on.
  std::size_t at = headers.rfind(label, 0) == 0 ? 0 : headers.find("\n" + label);
  if (at == std::string::npos) return 0;
  if (at != 0) ++at;
  std::size_t end = headers.find('\n', at);
  buffer = headers.substr(at, end == std::string::npos ? std::string::npos : end - at);
  if (!buffer.empty() && buffer.back() == '\r') buffer.pop_back();
  buffer = cut(buffer, size);
  return static_cast<long>(buffer.size());
}

// Nothing is fetched yet, so 0 means only that the request was noted. A second call before
// seeDriver replaces the first request.
long seeGetEmailFile(long, long n, const std::string& file, const std::string& mailFolder,
                     const std::string& attachFolder) {
  Engine& e = engine();
  if (!e.pop) return fail(ErrNotConnected, "Not connected to a mail server");
  // Folders arrive blank-padded, the file name NUL-terminated.
  std::string name = file.substr(0, file.find('\0'));
  // filename() strips any folder from the name, so the mail is written directly into mailFolder.
  e.pending = Download{n, rtrim(mailFolder), std::filesystem::path(rtrim(name)).filename().string(),
                       rtrim(attachFolder)};
  e.bytes = 0;
  return 0;
}

long seeDriver(long) {
  Engine& e = engine();
  if (!e.pending) return 0;
  // Copied and cleared before any work, so that a failed fetch is not repeated by the next call;
  // the caller has to ask again.
  const Download d = *e.pending;
  e.pending.reset();
  if (!e.pop) return fail(ErrNotConnected, "Not connected to a mail server");
  try {
    const std::string message = e.pop->retrieve(static_cast<int>(d.number));
    // Set before anything is written, so seeStatistics gives the message size even when saving
    // fails afterwards.
    e.bytes = static_cast<long>(message.size());
    // Written under a new name; gone again unless every attachment is on
    // disk too, so that the mail stays on the server whole.
    mail::NewFile file(d.mailFolder, d.mailName);
    file.write(message);
    file.finish();
    // A recipe names its picture: another file of that name waiting in the
    // folder would be taken for it.
    const auto names = mail::saveAttachments(file.path(), d.attachFolder, [](const std::string& name) {
      // The extension is lower-cased first, so "CAKE.GPJ" counts as a picture too.
      return fctHasPictureExtension(name) || vb::LCase(std::filesystem::path(name).extension().string()) == ".gpj";
    });
    // Must stay after saveAttachments: if that throws, the message file has not been kept and goes
    // away again.
    file.keep();
    log("saved message " + std::to_string(d.number) + " as " + file.path() + " with " + std::to_string(names.size()) +
        " attachment(s)");
  } catch (const mail::Error& err) {
    if (err.code() == mail::ErrNameTaken)
      return fail(err, 9534);
    if (err.code() == mail::ErrUndecodable) return fail(err, 9535);
    return fail(err);
  }
  return 0;
}

// These are the same two codes for which seeDriver adds advice; keep both places in step.
bool seeMailStaysOnServer(long code) { return code == mail::ErrNameTaken || code == mail::ErrUndecodable; }

long seeGetEmailUid(long, long n, std::string& buffer) {
  Engine& e = engine();
  buffer.clear();
  if (!e.pop) return fail(ErrNotConnected, "Not connected to a mail server");
  try {
    if (!e.uids) e.uids = e.pop->uids();
  } catch (const mail::Error& err) {
    return fail(err);
  }
  // Message numbers start at 1 and the list at 0, so message 1 is entry 0. A number outside the
  // list leaves the buffer empty and returns 0, which is not an error code.
  if (n >= 1 && n <= static_cast<long>(e.uids->size())) buffer = (*e.uids)[static_cast<std::size_t>(n - 1)];
  return static_cast<long>(buffer.size());
}

// Zero or a negative value restores the default of 60 seconds.
void seeSetStallTimeout(long seconds) { gStallSeconds = seconds > 0 ? seconds : 60; }

// In POP3 a deletion is only a mark until the session ends with QUIT, so it takes effect through
// seeClose.
long seeDeleteEmail(long, long n) {
  Engine& e = engine();
  if (!e.pop) return fail(ErrNotConnected, "Not connected to a mail server");
  try {
    e.pop->remove(static_cast<int>(n));
  } catch (const mail::Error& err) {
    return fail(err);
  }
  log("deleted message " + std::to_string(n));
  return 0;
}

long seeErrorText(long, long code, std::string& buffer, long size) {
  auto it = engine().errors.find(code);
  // A code with no recorded failure still gets a general text containing its number.
  buffer = cut(it != engine().errors.end() ? it->second : "E-mail engine error " + std::to_string(code), size);
  return static_cast<long>(buffer.size());
}

// The session is dropped even when quitting fails, and that failure becomes the return value. The
// engine stays attached and keeps its log name, so it can connect again without seeAttach.
long seeClose(long) {
  Engine& e = engine();
  long code = 0;
  if (e.pop) {
    try {
      e.pop->quit();
      log("POP3 session ended");
    } catch (const mail::Error& err) {
      code = fail(err, 9536);
    }
    e.pop.reset();
  }
  e.uids.reset();
  e.smtpServer.clear();
  e.pending.reset();
  return code;
}

long seeRelease() {
  // Closing comes first, while the log name is still set, so the end of the session is logged. Its
  // result is not passed on.
  seeClose(0);
  Engine& e = engine();
  e.attached = false;
  e.logName.clear();
  return 0;
}
