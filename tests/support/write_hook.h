#pragma once
// Runs a function just before SQLite writes to a file whose name ends in a
// given suffix: while a WriteHook lives, the connections this process opens
// go through a file layer that wraps SQLite's own. It sees what another
// user would see of a file as it is being written, and can stop a process
// there (pause it, to be killed).

#include <sqlite3.h>

#include <functional>
#include <string>

namespace testing_support {

class WriteHook {
 public:
  // `write` counts the file's writes from 1.
  using Hook = std::function<void(const std::string& file, int write)>;

  WriteHook(std::string suffix, Hook hook) {
    state() = {std::move(suffix), std::move(hook), sqlite3_vfs_find(nullptr)};
    vfs_ = *state().real;
    vfs_.zName = "test_write_hook";
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + state().real->szOsFile;
    vfs_.xOpen = &open;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~WriteHook() {
    sqlite3_vfs_unregister(&vfs_);
    state() = {};
  }
  WriteHook(const WriteHook&) = delete;
  WriteHook& operator=(const WriteHook&) = delete;

 private:
  struct State {
    std::string suffix;
    Hook hook;
    sqlite3_vfs* real = nullptr;
  };
  static State& state() {
    static State s;
    return s;
  }
  // Ours, followed in memory by the real layer's file.
  struct File {
    sqlite3_file base;
    std::string* name;  // null for a file the hook does not watch
    int writes;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };
  static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real(); }

  static int open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    file->base.pMethods = nullptr;
    file->name = nullptr;
    file->writes = 0;
    const int rc = state().real->xOpen(state().real, name, file->real(), flags, outFlags);
    if (file->real()->pMethods == nullptr) return rc;
    const std::string path = name ? name : "";
    const std::string& suffix = state().suffix;
    if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
      file->name = new std::string(path);
    file->base.pMethods = &methods();
    return rc;
  }

  static const sqlite3_io_methods& methods() {
    static const sqlite3_io_methods m = {
        3,
        [](sqlite3_file* f) {
          File* file = reinterpret_cast<File*>(f);
          delete file->name;
          file->name = nullptr;
          return file->real()->pMethods->xClose(file->real());
        },
        [](sqlite3_file* f, void* b, int n, sqlite3_int64 at) { return real(f)->pMethods->xRead(real(f), b, n, at); },
        [](sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
          File* file = reinterpret_cast<File*>(f);
          if (file->name && state().hook) state().hook(*file->name, ++file->writes);
          return real(f)->pMethods->xWrite(real(f), b, n, at);
        },
        [](sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); },
        [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); },
        [](sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); },
        [](sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); },
        [](sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); },
        [](sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); },
        [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
        [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
        [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
          return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
        },
        [](sqlite3_file* f, int offset, int n, int flags) { return real(f)->pMethods->xShmLock(real(f), offset, n, flags); },
        [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); },
        [](sqlite3_file* f, int remove) { return real(f)->pMethods->xShmUnmap(real(f), remove); },
        [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return real(f)->pMethods->xFetch(real(f), at, n, out); },
        [](sqlite3_file* f, sqlite3_int64 at, void* p) { return real(f)->pMethods->xUnfetch(real(f), at, p); },
    };
    return m;
  }

  sqlite3_vfs vfs_{};
};

}  // namespace testing_support
