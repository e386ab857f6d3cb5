// The bytes of a region catalogue (regions.ini), read as the options dialog
// reads them.
#include "FuzzSupport.h"

#include "weather/source/RegionCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzSetUp();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const Region& region : RegionsFromBytes(bytes))
        FuzzCheck(!region.code.empty(), "every region has a code");
    return 0;
}
