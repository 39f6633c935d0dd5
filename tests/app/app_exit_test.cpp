// The program as its own process: ended by the user, it exits with status 0.

#include <QProcess>
#include <QProcessEnvironment>

#include "app_env.h"

namespace {

#ifdef COOKVAULT_EXIT_PROBE

// Runs the program (the probe: the program's main() and a user who ends it
// as `how` says) on this test's program folder and settings file.
QProcess::ExitStatus runToExit(const std::string& settingsFile, const std::string& program, const char* how,
                               int& code, std::string& output) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("COOKVAULT_SETTINGS", QString::fromStdString(settingsFile));
  env.insert("COOKVAULT_HOME", QString::fromStdString(program));
  env.insert("COOKVAULT_PROBE_EXIT", how);
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(COOKVAULT_EXIT_PROBE, {});
  if (!p.waitForFinished(60000)) {
    p.kill();
    p.waitForFinished();
    code = -1;
    output = "did not end within 60 s\n" + p.readAll().toStdString();
    return QProcess::CrashExit;
  }
  code = p.exitCode();
  output = p.readAll().toStdString();
  return p.exitStatus();
}

TEST_F(AppFlow, EndingTheProgramExitsWithStatusZero) {
  for (const char* how : {"menu", "closebox"}) {
    SCOPED_TRACE(how);
    int code = 0;
    std::string output;
    const auto status = runToExit(temp.file("Cookvault.ini"), program, how, code, output);
    EXPECT_EQ(status, QProcess::NormalExit) << output;
    EXPECT_EQ(code, 0) << output;
    // The database was closed, not left mid-write.
    EXPECT_FALSE(std::filesystem::exists(data + "Recipes.cmc-journal"));
  }
}

#endif

}  // namespace
