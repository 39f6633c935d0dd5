#pragma once
// MIME messages: building an outgoing mail (plain text body, files attached)
// and reading a saved one (headers, attachments).

#include <functional>
#include <string>
#include <vector>

namespace mail {

struct OutgoingMail {
  std::string from;                      // address, no brackets
  std::vector<std::string> to;           // addresses
  std::string subject;                   // UTF-8
  std::string body;                      // UTF-8, lines ended by CR LF or LF
  std::vector<std::string> attachments;  // file paths
};

// The message as RFC 5322 text, with Date and Message-ID, its text
// quoted-printable. A missing attachment raises ErrFileMissing.
std::string buildMessage(const OutgoingMail& mail);

// Writes every attachment of the saved message into `folder` under its own
// bare file name (path parts dropped; "name_2.ext" ... when a file of the
// name exists, which is never replaced), each flushed to disk, and returns
// the names written. An attachment for which `keepsName` is true must keep
// its name: a file of that name in the folder raises ErrNameTaken. An
// unreadable message raises ErrBadMessage; one with a part that cannot be
// decoded as it says (a multipart without a boundary, damaged base64, an
// unknown transfer encoding) raises ErrUndecodable; a part that cannot be
// written raises ErrCannotWrite naming it. On any failure none of the
// message's files stay.
std::vector<std::string> saveAttachments(const std::string& messagePath, const std::string& folder,
                                         const std::function<bool(const std::string&)>& keepsName = {});

// True for one address "name@domain" (an optional pair of angle brackets
// around it), without blanks or control characters.
bool isValidAddress(const std::string& address);

}  // namespace mail
