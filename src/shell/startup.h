#pragma once
// Starts the program: the application's name and version, where its pictures
// are, the file named on the command line, then the main window's start-up.

#include <string>

// `argument`: the first program argument ("" when none). Returns false when
// the start-up already ended the program.
bool fctStartProgram(const std::string& argument);
