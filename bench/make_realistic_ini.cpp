// Writes the benchmarks' generated Wincmd.ini of the given number of lines to a file, for
// timing the programs themselves: make_realistic_ini LINES FILE.
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "realistic_ini.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "Usage: make_realistic_ini LINES FILE\n";
        return 2;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << mirquet::bench::RealisticIni(std::atoi(argv[1]));
    return out ? 0 : 1;
}
