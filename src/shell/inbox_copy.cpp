/*
 * Copies a file in 64 KiB chunks into a new file that counts only after finish() and keep();
 * errors thrown on the way become false.
 */
#include "shell/inbox_copy.h"

#include <exception>
#include <fstream>

#include "platform/mail/new_file.h"

bool fctCopyToInbox(const std::string& file, const std::string& folder, const std::string& name) {
  try {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    mail::NewFile copy(folder, name);
    std::string chunk(1 << 16, '\0');
    // The last, shorter chunk makes read() fail but still leaves gcount() above 0; without that
    // test the file's tail would be lost.
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0)
      copy.write(chunk.substr(0, static_cast<std::size_t>(in.gcount())));
    // Reaching the end also stops the loop, so bad() tells a real read error apart from it.
    if (in.bad()) return false;
    copy.finish();
    copy.keep();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
