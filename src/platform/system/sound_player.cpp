#include "platform/system/sound_player.h"

#include <QFileInfo>
#include <QString>
#include <QUrl>

#ifdef COOKVAULT_HAVE_MULTIMEDIA
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#endif

namespace sys {

struct SystemSoundPlayer::Impl {
#ifdef COOKVAULT_HAVE_MULTIMEDIA
  std::unique_ptr<QSoundEffect> effect;
#endif
};

SystemSoundPlayer::SystemSoundPlayer() : impl_(std::make_unique<Impl>()) {}
SystemSoundPlayer::~SystemSoundPlayer() = default;

void SystemSoundPlayer::playAsync(const std::string& path) {
  QFileInfo file(QString::fromStdString(path));
  if (!file.isFile()) return;
#ifdef COOKVAULT_HAVE_MULTIMEDIA
  if (QMediaDevices::audioOutputs().isEmpty()) return;
  // A fresh effect per sound: it stops the previous one and picks up a
  // device that appeared since.
  impl_->effect = std::make_unique<QSoundEffect>();
  impl_->effect->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
  impl_->effect->play();
#endif
}

void RecordingSoundPlayer::playAsync(const std::string& path) { played.push_back(path); }

}  // namespace sys
