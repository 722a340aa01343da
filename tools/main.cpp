/*
 * Hands the arguments and the standard streams to RunBuilder and returns its exit code.
 */
#include <iostream>

#include "tools/commands.h"

int main(int argc, char** argv) {
  return uninstall::builder::RunBuilder(argc, argv, std::cout, std::cerr);
}
