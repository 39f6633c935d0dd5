/*
 * Hashes a file with GLib's SHA-256 in blocks, so that its size does not matter for memory.
 */
#include "platform/mail/file_digest.h"

#include <glib.h>

#include <fstream>
#include <memory>

namespace mail {

std::string fileDigest(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::unique_ptr<GChecksum, decltype(&g_checksum_free)> sum(g_checksum_new(G_CHECKSUM_SHA256), g_checksum_free);
  char buffer[65536];
  // The last read usually falls short and fails, but gcount() still holds its bytes: 70000 bytes
  // come as 65536 and then 4464.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
    g_checksum_update(sum.get(), reinterpret_cast<const guchar*>(buffer), in.gcount());
  if (in.bad()) return {};
  return g_checksum_get_string(sum.get());
}

}  // namespace mail
