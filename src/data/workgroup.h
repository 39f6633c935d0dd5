#pragma once
// The workgroup under which every recipe database is opened: the file in the
// program folder and its one user. tools/mkdb writes the file.

inline constexpr const char* WorkgroupFileName = "system.mdw";
inline constexpr const char* WorkgroupUser = "admin";
inline constexpr const char* WorkgroupPassword = "cookvault";
