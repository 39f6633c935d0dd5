/*
 * Hands the arguments after the program name to the shell.
 */
#include <iostream>

#include "shell.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return jetsql::run(args, std::cout, std::cerr);
}
