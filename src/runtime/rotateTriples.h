// Turns the six triples of a phase record (position, velocity, acceleration,
// and the angle, spin and spin-rate triples) by R, sample by sample. The angle
// triple turns like the vectors: the angles are running integrals of the spin
// components. Each element is rotated on its own, so the order in which
// samples and triples are visited does not change a bit. A triple a record
// leaves empty (not recorded) is passed over.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

#include "runtime/vector3.h"

namespace arcwell::runtime {

// Record: any record with the members x..tzdd indexable by sample. Every
// triple of the first `whole` samples, the position triple alone of the rest
// up to `samples`.
template <class Record>
void rotateTriples(const Mat3& R, Record& record, std::size_t samples, std::size_t whole)
{
    constexpr std::array triples = {
        std::array{&Record::x, &Record::y, &Record::z},
        std::array{&Record::xd, &Record::yd, &Record::zd},
        std::array{&Record::xdd, &Record::ydd, &Record::zdd},
        std::array{&Record::tx, &Record::ty, &Record::tz},
        std::array{&Record::txd, &Record::tyd, &Record::tzd},
        std::array{&Record::txdd, &Record::tydd, &Record::tzdd},
    };
    for (const auto& triple : triples) {
        auto& a = record.*triple[0];
        auto& b = record.*triple[1];
        auto& c = record.*triple[2];
        if (a.empty()) {
            continue;
        }
        const std::size_t end = &triple == &triples[0] ? samples : std::min(samples, whole);
        for (std::size_t i = 0; i < end; ++i) {
            const Vec3 turned = apply(R, {a[i], b[i], c[i]});
            a[i] = turned[0];
            b[i] = turned[1];
            c[i] = turned[2];
        }
    }
}

template <class Record>
void rotateTriples(const Mat3& R, Record& record, std::size_t samples)
{
    rotateTriples(R, record, samples, samples);
}

}  // namespace arcwell::runtime
