// The records of dynamic arrays and the bounded path array, through the shared
// library. The field lists are spelled out here from the header, independently
// of the library's own, so that a field the library skips or handles twice
// shows up as an array left unset, leaked or freed twice.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Arcwell.h"

namespace {

template <class Record>
using Fields = std::vector<emxArray_real_T* Record::*>;

// Per record type: its array fields and a way to set and check its scalars.
template <class Record>
struct RecordApi;

template <>
struct RecordApi<struct1_T> {
    static Fields<struct1_T> fields()
    {
        using R = struct1_T;
        return {&R::t,    &R::x,    &R::y,    &R::z,   &R::xd,     &R::yd,  &R::zd,
                &R::xdd,  &R::ydd,  &R::zdd,  &R::tx,  &R::ty,     &R::tz,  &R::txd,
                &R::tyd,  &R::tzd,  &R::txdd, &R::tydd, &R::tzdd,  &R::spd, &R::spdRel,
                &R::spn,  &R::cl,   &R::cd,   &R::cm,  &R::srp,    &R::re,  &R::elev};
    }
    static void init(struct1_T* r) { emxInitStruct_struct1_T(r); }
    static void release(struct1_T* r) { emxFreeStruct_struct1_T(r); }
    static constexpr auto copy = &emxCopyStruct_struct1_T;
    static void setScalars(struct1_T& r, double v)
    {
        r.aeroAngle = v;
        r.nPts = static_cast<int32_T>(v) + 1;
    }
    static void expectScalars(const struct1_T& r, double v)
    {
        EXPECT_EQ(r.aeroAngle, v);
        EXPECT_EQ(r.nPts, static_cast<int32_T>(v) + 1);
    }
};

template <>
struct RecordApi<struct_T> {
    static Fields<struct_T> fields()
    {
        using R = struct_T;
        return {&R::t,    &R::x,    &R::y,    &R::z,   &R::xd,     &R::yd,  &R::zd,
                &R::xdd,  &R::ydd,  &R::zdd,  &R::tx,  &R::ty,     &R::tz,  &R::txd,
                &R::tyd,  &R::tzd,  &R::txdd, &R::tydd, &R::tzdd,  &R::spd, &R::spdRel,
                &R::spn,  &R::cl,   &R::cd,   &R::cm,  &R::srp,    &R::re};
    }
    static void init(struct_T* r) { emxInitStruct_struct_T(r); }
    static void release(struct_T* r) { emxFreeStruct_struct_T(r); }
    static constexpr auto copy = &emxCopyStruct_struct_T;
    static void setScalars(struct_T& r, double v)
    {
        r.nPts = static_cast<int32_T>(v) + 1;
        r.aeroAngle = v + 0.25;
        r.zMax = v + 0.5;
        r.carry = v + 0.75;
    }
    static void expectScalars(const struct_T& r, double v)
    {
        EXPECT_EQ(r.nPts, static_cast<int32_T>(v) + 1);
        EXPECT_EQ(r.aeroAngle, v + 0.25);
        EXPECT_EQ(r.zMax, v + 0.5);
        EXPECT_EQ(r.carry, v + 0.75);
    }
};

// struct_T1 and captured_var have the same fields.
template <class Table>
struct TableApi {
    static Fields<Table> fields()
    {
        return {&Table::srpStar, &Table::re, &Table::cl, &Table::cd, &Table::cm};
    }
    static void setScalars(Table& r, double v)
    {
        r.tag = v;
        r.srpA = v + 1;
        r.srpB = v + 2;
        r.nRows = v + 3;
        r.nCols = v + 4;
        r.reMin = v + 5;
        r.reMax = v + 6;
        r.srpStarMin = v + 7;
        r.srpStarMax = v + 8;
    }
    static void expectScalars(const Table& r, double v)
    {
        EXPECT_EQ(r.tag, v);
        EXPECT_EQ(r.srpA, v + 1);
        EXPECT_EQ(r.srpB, v + 2);
        EXPECT_EQ(r.nRows, v + 3);
        EXPECT_EQ(r.nCols, v + 4);
        EXPECT_EQ(r.reMin, v + 5);
        EXPECT_EQ(r.reMax, v + 6);
        EXPECT_EQ(r.srpStarMin, v + 7);
        EXPECT_EQ(r.srpStarMax, v + 8);
    }
};

template <>
struct RecordApi<struct_T1> : TableApi<struct_T1> {
    static void init(struct_T1* r) { emxInitStruct_struct_T1(r); }
    static void release(struct_T1* r) { emxFreeStruct_struct_T1(r); }
    static constexpr auto copy = &emxCopyStruct_struct_T1;
};

template <>
struct RecordApi<captured_var> : TableApi<captured_var> {
    static void init(captured_var* r) { emxInitStruct_captured_var(r); }
    static void release(captured_var* r) { emxFreeStruct_captured_var(r); }
};

template <>
struct RecordApi<struct_T2> {
    static Fields<struct_T2> fields()
    {
        using R = struct_T2;
        return {&R::t,  &R::x,    &R::y,   &R::xd,  &R::yd,  &R::xdd, &R::ydd,
                &R::tz, &R::tzd,  &R::tzdd, &R::spd, &R::ang, &R::fx,  &R::fy};
    }
    static void init(struct_T2* r) { emxInitStruct_struct_T2(r); }
    static void release(struct_T2* r) { emxFreeStruct_struct_T2(r); }
    static void setScalars(struct_T2& r, double v) { r.nPts = v; }
    static void expectScalars(const struct_T2& r, double v) { EXPECT_EQ(r.nPts, v); }
};

template <class Record>
class EmxRecords : public ::testing::Test {};

using RecordTypes = ::testing::Types<struct1_T, struct_T, struct_T1, captured_var, struct_T2>;
TYPED_TEST_SUITE(EmxRecords, RecordTypes);

TYPED_TEST(EmxRecords, InitMakesEveryArrayEmptyAndFreeNullsIt)
{
    using Api = RecordApi<TypeParam>;
    TypeParam r;
    Api::setScalars(r, 3.0);
    Api::init(&r);
    Api::expectScalars(r, 3.0);
    std::set<const emxArray_real_T*> distinct;
    for (auto field : Api::fields()) {
        const emxArray_real_T* a = r.*field;
        ASSERT_NE(a, nullptr);
        distinct.insert(a);
        EXPECT_EQ(a->numDimensions, 2);
        EXPECT_EQ(a->size[0], 0);
        EXPECT_EQ(a->size[1], 0);
        EXPECT_EQ(a->data, nullptr);
        EXPECT_EQ(a->allocatedSize, 0);
        EXPECT_TRUE(a->canFreeData);
    }
    EXPECT_EQ(distinct.size(), Api::fields().size());

    // A block in every array, so that the leak checker sees any one not freed.
    for (auto field : Api::fields()) {
        (r.*field)->size[0] = 1;
        (r.*field)->size[1] = 1;
        emxEnsureCapacity_real_T(r.*field, 0);
    }
    Api::release(&r);
    Api::expectScalars(r, 3.0);
    for (auto field : Api::fields()) {
        EXPECT_EQ(r.*field, nullptr);
    }
}

template <class Record>
class EmxCopyableRecords : public ::testing::Test {};

using CopyableTypes = ::testing::Types<struct1_T, struct_T, struct_T1>;
TYPED_TEST_SUITE(EmxCopyableRecords, CopyableTypes);

// Field k of the source holds k + 1 elements of values 100k + j, so a copy
// into the wrong field shows in the extents and the values.
TYPED_TEST(EmxCopyableRecords, CopyIsIndependentOfItsSource)
{
    using Api = RecordApi<TypeParam>;
    TypeParam src;
    TypeParam dst;
    Api::init(&src);
    Api::init(&dst);
    Api::setScalars(src, 7.0);
    Api::setScalars(dst, 1.0);
    const auto fields = Api::fields();
    for (int32_T k = 0; k < static_cast<int32_T>(fields.size()); ++k) {
        emxArray_real_T* a = src.*fields[k];
        a->size[0] = 1;
        a->size[1] = k + 1;
        emxEnsureCapacity_real_T(a, 0);
        for (int32_T j = 0; j <= k; ++j) {
            a->data[j] = 100.0 * k + j;
        }
    }
    Api::copy(&dst, &src);
    Api::expectScalars(dst, 7.0);
    for (auto field : fields) {
        for (int32_T j = 0; j < (src.*field)->size[1]; ++j) {
            (src.*field)->data[j] = -1.0;
        }
    }
    for (int32_T k = 0; k < static_cast<int32_T>(fields.size()); ++k) {
        const emxArray_real_T* a = dst.*fields[k];
        EXPECT_NE(a, src.*fields[k]);
        ASSERT_EQ(a->size[1], k + 1) << "field " << k;
        for (int32_T j = 0; j <= k; ++j) {
            EXPECT_EQ(a->data[j], 100.0 * k + j) << "field " << k;
        }
    }
    Api::release(&dst);
    Api::release(&src);
}

std::vector<emxArray_real_T*> arraysOf(const struct1_T& r)
{
    std::vector<emxArray_real_T*> arrays;
    for (auto field : RecordApi<struct1_T>::fields()) {
        arrays.push_back(r.*field);
    }
    return arrays;
}

TEST(EmxPathArray, InitSetsEmptyExtentsAndLeavesTheStorage)
{
    for (auto init : {&emxInit_struct1_T_1x1, &emxInit_b_emxArray_struct1_T_1x1}) {
        b_emxArray_struct1_T_1x1 held;
        held.size[0] = 1;
        held.size[1] = 1;
        held.data[0].nPts = 42;
        init(&held);
        EXPECT_EQ(held.size[0], 0);
        EXPECT_EQ(held.size[1], 0);
        EXPECT_EQ(held.data[0].nPts, 42);
    }
}

// The host's path goes empty -> held -> held again for the next shot -> empty.
TEST(EmxPathArray, EnsureCapacityInitialisesKeepsAndFrees)
{
    b_emxArray_struct1_T_1x1 held;
    emxInit_b_emxArray_struct1_T_1x1(&held);
    const int32_T one[2] = {1, 1};
    const int32_T none[2] = {0, 0};

    emxEnsureCapacity_struct1_T(held.data, one, 0);
    for (emxArray_real_T* a : arraysOf(held.data[0])) {
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->size[0], 0);
        EXPECT_EQ(a->size[1], 0);
    }
    emxArray_real_T* t = held.data[0].t;
    t->size[0] = 1;
    t->size[1] = 3;
    emxEnsureCapacity_real_T(t, 0);
    t->data[2] = 2.5;
    const auto before = arraysOf(held.data[0]);

    emxEnsureCapacity_struct1_T(held.data, one, 1);
    EXPECT_EQ(arraysOf(held.data[0]), before);
    EXPECT_EQ(held.data[0].t->size[1], 3);
    EXPECT_EQ(held.data[0].t->data[2], 2.5);

    emxEnsureCapacity_struct1_T(held.data, none, 1);
    for (emxArray_real_T* a : arraysOf(held.data[0])) {
        EXPECT_EQ(a, nullptr);
    }

    // A negative count on entry counts as none held.
    emxEnsureCapacity_struct1_T(held.data, one, -1);
    EXPECT_NE(held.data[0].elev, nullptr);
    emxTrim_struct1_T_1x1(held.data, 0, 1);
    EXPECT_EQ(held.data[0].elev, nullptr);
}

TEST(EmxPathArray, FreeReleasesOnlyWhatIsHeld)
{
    b_emxArray_struct1_T_1x1 held;
    emxInit_struct1_T_1x1(&held);
    emxExpand_struct1_T_1x1(held.data, 0, 1);

    // Extents [0 0]: nothing is held, so nothing is freed (the record is still
    // ours; a release here would show as a double free below).
    emxFree_struct1_T_1x1(&held);
    EXPECT_NE(held.data[0].t, nullptr);

    held.size[0] = 1;
    held.size[1] = 1;
    emxFree_struct1_T_1x1(&held);
    for (emxArray_real_T* a : arraysOf(held.data[0])) {
        EXPECT_EQ(a, nullptr);
    }
    EXPECT_EQ(held.size[0], 1);
    EXPECT_EQ(held.size[1], 1);
}

// The leak checker of the sanitizer build is what proves the release.
TEST(EmxPathArray, DestroyReleasesTheHeldRecord)
{
    b_emxArray_struct1_T_1x1 held;
    emxInit_b_emxArray_struct1_T_1x1(&held);
    held.size[0] = 1;
    held.size[1] = 1;
    emxEnsureCapacity_struct1_T(held.data, held.size, 0);
    for (emxArray_real_T* a : arraysOf(held.data[0])) {
        a->size[0] = 1;
        a->size[1] = 40;
        emxEnsureCapacity_real_T(a, 0);
    }
    const auto arrays = arraysOf(held.data[0]);
    emxDestroy_b_emxArray_struct1_T_1x1(held);
    // Taken by value: the caller's copy is left as it was.
    EXPECT_EQ(arraysOf(held.data[0]), arrays);
    EXPECT_EQ(held.size[0], 1);
}

}  // namespace
