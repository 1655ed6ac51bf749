/*
 * Hands the command line to FenmapCli and returns its result as exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/fenmap-cli/FenmapCli.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    fenmap::FenmapCli cli(std::cout, std::cerr);
    return cli.Run(arguments);
}
