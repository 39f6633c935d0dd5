#pragma once
// A received file's identity: the SHA-256 of its bytes.

#include <string>

namespace mail {

// Lower-case hex digits; "" when the file cannot be read.
std::string fileDigest(const std::string& path);

}  // namespace mail
