// The element count of a C array record: the product of its extents as the
// record's int32 arithmetic defines it.
#pragma once

#include <cstdint>

namespace arcwell::runtime {

// Multiplied in unsigned 32-bit, so that a product beyond int32 (outside the
// contract: such arrays cannot exist) wraps as the record's arithmetic does
// instead of being undefined behaviour. No extents at all count as one element.
inline std::int32_t elementCount(const std::int32_t* size, std::int32_t count)
{
    std::uint32_t product = 1;
    for (std::int32_t k = 0; k < count; ++k) {
        product *= static_cast<std::uint32_t>(size[k]);
    }
    return static_cast<std::int32_t>(product);
}

}  // namespace arcwell::runtime
