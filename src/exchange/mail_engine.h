#pragma once
// The e-mail engine: SMTP sending and POP3 fetching on one channel, over
// the mail layer. Every call returns a signed code, negative for an error
// whose text seeErrorText gives. Texts pass as std::string; the buffer
// sizes of the calls cut what comes back. The log file (seeStringParam 20)
// lies in the program folder and never holds a password.

#include <string>

// seeStatistics: the engine version (0x100 is 1.0.0) and the bytes of the
// running download.
inline constexpr long SEE_GET_VERSION = 16;
inline constexpr long SEE_GET_BYTES = 12;
// seeStringParam: the log file name.
inline constexpr long SEE_LOG_FILE = 20;
// seeIntegerParam: before each send (a check that the engine is ready), and
// around the saving of a mail.
inline constexpr long SEE_SEND_READY = 8;
inline constexpr long SEE_DECODE_DONE = 9;

long seeAttach(long channels, long key);
long seeStatistics(long chan, long param);
long seeStringParam(long chan, long param, const std::string& value);
long seeIntegerParam(long chan, long param, long value);
// One address or a list "<a@b>,<c@d>"; negative when any is malformed.
long seeVerifyFormat(const std::string& addresses);
long seeSmtpConnect(long chan, const std::string& server, const std::string& from, const std::string& reply);
long seePop3Connect(long chan, const std::string& server, const std::string& user, const std::string& password);
// recipients "<a@b>,<c@d>"; attachments full paths joined by ",".
long seeSendEmail(long chan, const std::string& to, const std::string& cc, const std::string& bcc,
                  const std::string& subject, const std::string& body, const std::string& attachments);
long seeGetEmailCount(long chan);
// The header lines of message `n` (and `bodyLines` lines of its body).
long seeGetEmailLines(long chan, long n, long bodyLines, std::string& buffer, long size);
// The line of `headers` that starts with `label`, label included.
long seeExtractText(const std::string& headers, const std::string& label, std::string& buffer, long size);
// Asks for message `n` to be saved as mailFolder + file, its attachments
// decoded into attachFolder; seeDriver does the work. No existing file is
// replaced (a taken name gets a number), and when any part cannot be
// written none of the message's files stay and seeDriver fails naming it.
long seeGetEmailFile(long chan, long n, const std::string& file, const std::string& mailFolder,
                     const std::string& attachFolder);
// Above 0: still working; 0: done; negative: failed.
long seeDriver(long chan);
// True for a seeDriver failure of the one mail, which cannot be taken as it
// is (a part that cannot be decoded, a picture whose name another file
// waiting in the folder has): it stays on the server, the others can go on.
bool seeMailStaysOnServer(long code);
long seeDeleteEmail(long chan, long n);
// The server's unique id of message `n` (UIDL); 0 and "" when it gives none.
long seeGetEmailUid(long chan, long n, std::string& buffer);
// Seconds without any progress before a transfer gives up (60); a long
// transfer that moves goes on.
void seeSetStallTimeout(long seconds);
long seeErrorText(long chan, long code, std::string& buffer, long size);
// Ends the sessions; negative when the POP3 server did not confirm the end
// (the deletions did not take effect).
long seeClose(long chan);
long seeRelease();
