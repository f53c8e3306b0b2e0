#include "flight/Trajectory2Global.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace arcwell::flight {
namespace {

using Triple = std::array<FlightRecord::Array, 3>;

// The angle triple turns like the vectors: the angles are running integrals of
// the spin components.
constexpr std::array<Triple, 6> triples = {{
    {&FlightRecord::x, &FlightRecord::y, &FlightRecord::z},
    {&FlightRecord::xd, &FlightRecord::yd, &FlightRecord::zd},
    {&FlightRecord::xdd, &FlightRecord::ydd, &FlightRecord::zdd},
    {&FlightRecord::tx, &FlightRecord::ty, &FlightRecord::tz},
    {&FlightRecord::txd, &FlightRecord::tyd, &FlightRecord::tzd},
    {&FlightRecord::txdd, &FlightRecord::tydd, &FlightRecord::tzdd},
}};

}  // namespace

void Trajectory2Global(const Mat3& R, FlightRecord& flt)
{
    for (std::int32_t sample = 0; sample < flt.nPts; ++sample) {
        const auto i = static_cast<std::size_t>(sample);
        for (const Triple& triple : triples) {
            double& a = (flt.*triple[0])[i];
            double& b = (flt.*triple[1])[i];
            double& c = (flt.*triple[2])[i];
            const Vec3 rotated = apply(R, {a, b, c});
            a = rotated[0];
            b = rotated[1];
            c = rotated[2];
        }
    }
}

}  // namespace arcwell::flight
