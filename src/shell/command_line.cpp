/*
 * Splits an existing file's path at its last slash and picks the action from its extension.
 */
#include "shell/command_line.h"

#include "platform/vb/strings.h"

CommandLineDecision fctReadCommandLine(const std::string& argument, bool exists) {
  CommandLineDecision d;
  if (argument.empty() || !exists) return d;
  const std::size_t slash = argument.rfind('/');
  // A path without a slash keeps the default action, Ignore.
  if (slash == std::string::npos) return d;
  d.folder = argument.substr(0, slash + 1);
  d.fileName = argument.substr(slash + 1);
  const bool textRecipe = vb::LCase(vb::Right(argument, 4)) == ".txr";
  d.action = textRecipe ? CommandLineDecision::CopyToInbox : CommandLineDecision::OpenDatabase;
  return d;
}
