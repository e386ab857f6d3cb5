// Prints the number words table; scripts/gen-number-words writes it into the
// source tree.
#include "NumberWordsGenerator.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " LIBNUMBERTEXT_DATA_FOLDER\n";
        return 2;
    }
    std::string error;
    const std::string table = GenerateNumberWordsTable(argv[1], error);
    if (table.empty()) {
        std::cerr << error << '\n';
        return 1;
    }
    std::cout << table;
    return 0;
}
