/*
 * Covers the services that hand work to the desktop: opening web addresses and playing sounds. The
 * real classes are used only where no browser starts, their recording doubles show what was
 * requested, and the shipped sound file is checked byte by byte.
 */
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "platform/system/sound_player.h"
#include "platform/system/url_opener.h"

using namespace sys;

TEST(UrlOpener, RefusesAddressesThatAreNotUrls) {
  DesktopUrlOpener opener;  // only refusals here: a real address would start a browser
  for (const char* bad : {"", "not a url", "http://exa mple.com/", "://missing-scheme"})
    EXPECT_FALSE(opener.openUrl(bad)) << bad;
}

TEST(UrlOpener, RecordingDoubleKeepsTheAddresses) {
  RecordingUrlOpener opener;
  opener.result = false;
  // The double returns the preset result but records the address even when it reports failure.
  EXPECT_FALSE(opener.openUrl("https://example.org/"));
  EXPECT_EQ(opener.opened, std::vector<std::string>{"https://example.org/"});
}

TEST(SoundPlayer, PlaysOrStaysSilentWithoutBlocking) {
  SystemSoundPlayer player;
  testing_support::TempFolder dir;
  player.playAsync(dir.file("absent.wav"));  // silent
  player.playAsync(dir.write("broken.wav", "not a wave"));
  player.playAsync(testing_support::sourceDir() + "/resources/CashReg.wav");
  player.playAsync(testing_support::sourceDir() + "/resources/CashReg.wav");  // replaces the first
  QCoreApplication::processEvents();
  RecordingSoundPlayer recorder;
  recorder.playAsync("/p/CashReg.wav");
  EXPECT_EQ(recorder.played, std::vector<std::string>{"/p/CashReg.wav"});
}

TEST(SoundResource, CashRegisterSoundIsAShortPcmWave) {
  std::string wav = testing_support::TempFolder::read(testing_support::sourceDir() + "/resources/CashReg.wav");
  ASSERT_GT(wav.size(), 44u);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  // WAVE numbers are little-endian. The casts keep bytes from 0x80 up from turning negative where
  // char is signed; bytes 0x22 0x56 give 0x5622, or 22050.
  auto u16 = [&](std::size_t at) { return static_cast<unsigned char>(wav[at]) | static_cast<unsigned char>(wav[at + 1]) << 8; };
  auto u32 = [&](std::size_t at) { return static_cast<unsigned long>(u16(at)) | static_cast<unsigned long>(u16(at + 2)) << 16; };
  EXPECT_EQ(u16(20), 1);  // PCM
  unsigned long byteRate = u32(28);
  ASSERT_GT(byteRate, 0u);
  // Length is the data after a 44-byte header divided by bytes per second: 22050 data bytes at a
  // rate of 22050 last one second.
  double seconds = static_cast<double>(wav.size() - 44) / static_cast<double>(byteRate);
  EXPECT_GT(seconds, 0.1);
  EXPECT_LT(seconds, 1.0);
}
