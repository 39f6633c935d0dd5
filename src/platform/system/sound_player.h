#pragma once
// Playing a WAV file asynchronously. Silent when the file is missing, when
// there is no audio device, or when the build has no Qt Multimedia. Whether
// sound is switched on is the caller's business.

#include <memory>
#include <string>
#include <vector>

namespace sys {

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // Starts playing and returns at once; a sound still playing is replaced.
  virtual void playAsync(const std::string& path) = 0;
};

// QSoundEffect when Qt Multimedia is available; needs a running Qt event loop.
class SystemSoundPlayer : public SoundPlayer {
 public:
  SystemSoundPlayer();
  ~SystemSoundPlayer() override;
  void playAsync(const std::string& path) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Records the paths asked for.
class RecordingSoundPlayer : public SoundPlayer {
 public:
  void playAsync(const std::string& path) override;
  std::vector<std::string> played;
};

}  // namespace sys
