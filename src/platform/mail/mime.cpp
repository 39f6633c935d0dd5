/*
 * Builds the raw text of an outgoing message and, in the other direction, saves the attachments of
 * a received one, both through GMime. Unpacking walks the parts of the mail: each named part is
 * checked for damage before it is decoded, its name is cut down to a bare file name, and its
 * content goes into a NewFile. The files are kept only after the whole walk has succeeded. Errors
 * are raised as exceptions, so GMime references sit in Ref objects that drop them on the way out.
 */
#include "platform/mail/mime.h"

#include <fcntl.h>
#include <gmime/gmime.h>

#include <cerrno>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>

#include "platform/mail/mail_error.h"
#include "platform/mail/new_file.h"

namespace mail {

namespace {

// GMime must be started before its first use; call_once lets several threads arrive here together.
void initialise() {
  static std::once_flag once;
  std::call_once(once, [] { g_mime_init(); });
}

// Drops a GObject reference at the end of a scope.
template <class T>
struct Ref {
  T* p = nullptr;
  // Takes over the reference the caller already owns and adds none. Null is allowed, as for a
  // message that could not be parsed.
  explicit Ref(T* object) : p(object) {}
  ~Ref() {
    if (p) g_object_unref(p);
  }
  // A copy would drop the same reference twice.
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
};

// Returns a new reference that the caller must drop. The stream and the wrapper may go at the end
// of this function, because the part holds the wrapper and the wrapper holds the stream. The file
// is read only when the message is written out.
GMimeObject* attachmentPart(const std::string& path) {
  GError* error = nullptr;
  GMimeStream* stream = g_mime_stream_fs_open(path.c_str(), O_RDONLY, 0644, &error);
  if (!stream) {
    if (error) g_error_free(error);
    throw Error(ErrFileMissing, "Cannot read the attachment " + path);
  }
  Ref<GMimeStream> streamRef(stream);
  // DEFAULT says that the stream holds plain bytes, not yet encoded; base64 is applied on output.
  Ref<GMimeDataWrapper> content(g_mime_data_wrapper_new_with_stream(stream, GMIME_CONTENT_ENCODING_DEFAULT));
  GMimePart* part = g_mime_part_new_with_type("application", "octet-stream");
  g_mime_object_set_disposition(GMIME_OBJECT(part), GMIME_DISPOSITION_ATTACHMENT);
  g_mime_part_set_content(part, content.p);
  // Only the last path component is sent, so the mail does not reveal the sender's folders.
  g_mime_part_set_filename(part, std::filesystem::path(path).filename().string().c_str());
  g_mime_part_set_content_encoding(part, GMIME_CONTENT_ENCODING_BASE64);
  return GMIME_OBJECT(part);
}

// A safe bare file name for a received attachment, "" when there is none.
std::string bareName(const char* name) {
  if (!name) return {};
  std::string n = std::filesystem::path(name).filename().string();
  // On Linux a backslash is not a path separator for std::filesystem, so a name such as
  // C:\docs\list.txt needs this second cut to become list.txt.
  std::size_t slash = n.find_last_of("\\/");
  if (slash != std::string::npos) n = n.substr(slash + 1);
  // Names with a leading dot are refused as well, so a mail cannot create hidden files.
  if (n.empty() || n == "." || n == ".." || n[0] == '.') return {};
  for (char c : n)
    if (static_cast<unsigned char>(c) < 0x20) return {};
  return n;
}

// The decoded part equals the file.
bool sameContent(GMimeDataWrapper* content, const std::string& path) {
  Ref<GMimeStream> memory(g_mime_stream_mem_new());
  // A part that fails to decode counts as different; the caller then goes on to write it, where
  // the failure is handled.
  if (g_mime_data_wrapper_write_to_stream(content, memory.p) < 0) return false;
  // The array belongs to the memory stream and must not be freed here.
  GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(memory.p));
  std::ifstream in(path, std::ios::binary);
  const std::string file(std::istreambuf_iterator<char>(in), {});
  return file.size() == bytes->len && std::equal(file.begin(), file.end(), reinterpret_cast<const char*>(bytes->data));
}

// Base64 text as a sender writes it: the alphabet in whole groups of four,
// padded with at most two "=" at its end; line breaks and blanks between.
bool wellFormedBase64(const std::string& text) {
  // letters also counts the padding, since "=" fills up a group of four. "TWE=" gives 4 letters
  // and 1 padding and passes; "TWE" gives 3 and fails; "TQ=A" fails at the A, as nothing but
  // blanks and more "=" may follow padding.
  std::size_t letters = 0, padding = 0;
  for (char c : text) {
    if (c == '\r' || c == '\n' || c == ' ' || c == '\t') continue;
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
    if (c == '=') {
      ++padding;
    } else if (!letter || padding > 0) {
      return false;
    }
    ++letters;
  }
  return padding <= 2 && letters % 4 == 0;
}

// Returns the content as it stands in the mail, before decoding, by copying the wrapper's
// underlying stream.
std::string encodedText(GMimeDataWrapper* content) {
  // Borrowed from the wrapper, so it is not put in a Ref.
  GMimeStream* stream = g_mime_data_wrapper_get_stream(content);
  Ref<GMimeStream> memory(g_mime_stream_mem_new());
  g_mime_stream_reset(stream);
  if (g_mime_stream_write_to_stream(stream, memory.p) < 0) return {};
  // Back to the start, so that the next reader gets the whole content again.
  g_mime_stream_reset(stream);
  GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(memory.p));
  return std::string(reinterpret_cast<const char*>(bytes->data), bytes->len);
}

// Raises ErrUndecodable when the part cannot be decoded as it says: what it
// would decode to is not what was sent.
void requireDecodable(GMimeObject* object, const std::string& name) {
  const auto undecodable = [&](const std::string& why) {
    throw Error(ErrUndecodable, (name.empty() ? std::string("A part of the mail") : "The attachment " + name) +
                                    " cannot be decoded: " + why + ".");
  };
  if (GMIME_IS_MULTIPART(object)) {
    // Without a boundary parameter the parts cannot be told apart.
    if (!g_mime_content_type_get_parameter(g_mime_object_get_content_type(object), "boundary"))
      undecodable("its parts have no boundary");
    return;
  }
  // Other objects, such as an embedded message, carry no content of their own to check.
  if (!GMIME_IS_PART(object)) return;
  const char* header = g_mime_object_get_header(object, "Content-Transfer-Encoding");
  // Without the header the content counts as unencoded, so there is nothing to verify.
  if (!header) return;
  const GMimeContentEncoding encoding = g_mime_content_encoding_from_string(header);
  // GMime returns DEFAULT for a name it does not know. Decoding would then pass the encoded text
  // through as if it were the file.
  if (encoding == GMIME_CONTENT_ENCODING_DEFAULT) undecodable("unknown transfer encoding \"" + std::string(header) + "\"");
  GMimeDataWrapper* content = g_mime_part_get_content(GMIME_PART(object));
  // Only base64 is checked in its text; GMime's decoder skips characters outside the alphabet, so
  // damage would otherwise go unnoticed.
  if (encoding == GMIME_CONTENT_ENCODING_BASE64 && content && !wellFormedBase64(encodedText(content)))
    undecodable("its base64 text is damaged");
}

}  // namespace

bool isValidAddress(const std::string& address) {
  std::string a = address;
  if (a.size() >= 2 && a.front() == '<' && a.back() == '>') a = a.substr(1, a.size() - 2);
  const std::size_t at = a.find('@');
  if (at == std::string::npos || at == 0 || at + 1 >= a.size() || a.find('@', at + 1) != std::string::npos) return false;
  if (a.find('.', at) == std::string::npos || a.back() == '.') return false;
  for (char c : a)
    if (static_cast<unsigned char>(c) <= 0x20 || c == '<' || c == '>' || c == ',' || c == ';' || c == '"') return false;
  return true;
}

std::string buildMessage(const OutgoingMail& mail) {
  initialise();
  Ref<GMimeMessage> message(g_mime_message_new(TRUE));
  g_mime_message_add_mailbox(message.p, GMIME_ADDRESS_TYPE_FROM, nullptr, mail.from.c_str());
  for (const std::string& to : mail.to) g_mime_message_add_mailbox(message.p, GMIME_ADDRESS_TYPE_TO, nullptr, to.c_str());
  g_mime_message_set_subject(message.p, mail.subject.c_str(), "utf-8");
  GDateTime* now = g_date_time_new_now_local();
  g_mime_message_set_date(message.p, now);
  g_date_time_unref(now);
  // The message id takes the sender's domain, or "localhost" when the address has no "@".
  const std::size_t at = mail.from.rfind('@');
  const std::string domain = at == std::string::npos ? "localhost" : mail.from.substr(at + 1);
  char* id = g_mime_utils_generate_message_id(domain.c_str());
  g_mime_message_set_message_id(message.p, id);
  g_free(id);

  Ref<GMimeTextPart> text(g_mime_text_part_new_with_subtype("plain"));
  // Line ends become CR LF on output; a lone "." line must never reach the
  // server with bare line feeds around it (it would end the message).
  std::string body;
  // Drops a CR only when an LF follows: "a\r\nb" becomes "a\nb", and the output format below puts
  // one CR LF back. A CR standing alone is kept.
  for (std::size_t i = 0; i < mail.body.size(); ++i)
    if (!(mail.body[i] == '\r' && i + 1 < mail.body.size() && mail.body[i + 1] == '\n')) body += mail.body[i];
  g_mime_text_part_set_text(text.p, body.c_str());  // declares its charset
  // Servers refuse lines over 998 octets; a recipe step can be longer.
  g_mime_part_set_content_encoding(GMIME_PART(text.p), GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE);
  // Without attachments the text is the whole body; a multipart is only built when there is
  // something to add.
  if (mail.attachments.empty()) {
    g_mime_message_set_mime_part(message.p, GMIME_OBJECT(text.p));
  } else {
    Ref<GMimeMultipart> mixed(g_mime_multipart_new_with_subtype("mixed"));
    g_mime_multipart_add(mixed.p, GMIME_OBJECT(text.p));
    for (const std::string& path : mail.attachments) {
      // The multipart takes its own reference, so this one can be dropped at the end of each pass.
      Ref<GMimeObject> part(attachmentPart(path));
      g_mime_multipart_add(mixed.p, part.p);
    }
    g_mime_message_set_mime_part(message.p, GMIME_OBJECT(mixed.p));
  }
  GMimeFormatOptions* options = g_mime_format_options_new();
  // Applies to headers and body alike, giving the CR LF line ends that SMTP expects.
  g_mime_format_options_set_newline_format(options, GMIME_NEWLINE_FORMAT_DOS);
  char* raw = g_mime_object_to_string(GMIME_OBJECT(message.p), options);
  g_mime_format_options_free(options);
  std::string result(raw ? raw : "");
  g_free(raw);
  return result;
}

std::vector<std::string> saveAttachments(const std::string& messagePath, const std::string& folder,
                                         const std::function<bool(const std::string&)>& keepsName) {
  initialise();
  GError* error = nullptr;
  GMimeStream* stream = g_mime_stream_fs_open(messagePath.c_str(), O_RDONLY, 0644, &error);
  if (!stream) {
    if (error) g_error_free(error);
    throw Error(ErrBadMessage, "Cannot read the message " + messagePath);
  }
  Ref<GMimeStream> streamRef(stream);
  Ref<GMimeParser> parser(g_mime_parser_new_with_stream(stream));
  Ref<GMimeMessage> message(g_mime_parser_construct_message(parser.p, nullptr));
  if (!message.p) throw Error(ErrBadMessage, "Not a mail message: " + messagePath);

  // Checks the outermost part before the walk, so a mail without a usable boundary is refused
  // before any file is created.
  requireDecodable(g_mime_message_get_mime_part(message.p), {});
  // All or nothing: a part that cannot be written removes the ones before.
  std::vector<std::unique_ptr<NewFile>> files;
  std::map<std::string, std::string> written;  // name in the mail -> file
  std::unique_ptr<GMimePartIter, void (*)(GMimePartIter*)> iter(g_mime_part_iter_new(GMIME_OBJECT(message.p)),
                                                                 g_mime_part_iter_free);
  // A continue inside this loop jumps to the condition at its end, so the iterator still moves on.
  do {
    GMimeObject* current = g_mime_part_iter_get_current(iter.get());
    if (current && GMIME_IS_MULTIPART(current)) requireDecodable(current, {});
    // Any part that names a file counts, as other mail programs mark them
    // in either of two ways.
    if (!current || !GMIME_IS_PART(current)) continue;
    const std::string name = bareName(g_mime_part_get_filename(GMIME_PART(current)));
    GMimeDataWrapper* content = g_mime_part_get_content(GMIME_PART(current));
    if (name.empty() || !content) continue;
    requireDecodable(current, name);
    // The same file attached twice is saved once.
    const auto same = written.find(name);
    // A part with the same name but other content falls through and gets a file of its own.
    if (same != written.end() && sameContent(content, same->second)) continue;
    std::error_code ec;
    // keepsName is asked only for the first part of a name, because a later one would find the
    // file this mail has just written. When exists() fails, it counts as absent.
    if (same == written.end() && keepsName && keepsName(name) &&
        std::filesystem::exists(std::filesystem::path(folder) / name, ec))
      throw Error(ErrNameTaken, "The attachment " + name + " has the name of a file that waits in " + folder + ".");
    auto file = std::make_unique<NewFile>(folder, name);
    Ref<GMimeStream> out(g_mime_stream_fs_new(file->fd()));
    // The descriptor stays with the NewFile; otherwise the stream would close it when its
    // reference is dropped.
    g_mime_stream_fs_set_owner(GMIME_STREAM_FS(out.p), FALSE);
    // Cleared so that a failed write does not leave an older, unrelated error in errno.
    errno = 0;
    // Flushing is part of the test, since a write error may only show there.
    if (g_mime_data_wrapper_write_to_stream(content, out.p) < 0 || g_mime_stream_flush(out.p) != 0) file->failed();
    file->finish();
    // Records the real path, which sameContent() reads if the name turns up again.
    written.emplace(name, file->path());
    files.push_back(std::move(file));
  } while (g_mime_part_iter_next(iter.get()));

  std::vector<std::string> names;
  for (auto& file : files) {
    // Reached only when every part has been written; a raise inside the loop destroys the NewFile
    // objects before keep() is called.
    file->keep();
    // The name comes from the NewFile, not from the mail, so the caller gets the name the file
    // really has in the folder.
    names.push_back(file->name());
  }
  return names;
}

}  // namespace mail
