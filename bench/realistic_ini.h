// A generated Wincmd.ini of realistic shape for the benchmarks: large Directory Hotlist and
// Start Menu sections, a long plain section and many small ones, in shuffled order.
#pragma once

#include <string>

namespace mirquet::bench {

// About 50 bytes a line, CR LF line ends; 3000 menu items, so that its separated form has 3000
// lines more.
std::string RealisticIni(int lines);

}  // namespace mirquet::bench
