// The dynamic arrays as a host sees them through the shared library. Every
// test writes each element it claims to own, so the sanitizer build catches a
// block that is smaller than its capacity says, and frees what it makes, so
// the leak checker catches a block that is lost.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <type_traits>
#include <vector>

#include "Arcwell.h"

namespace {

// One set of the exported names per element type.
template <class Array>
struct Api;

template <>
struct Api<emxArray_real_T> {
    static void init(emxArray_real_T** a) { emxInit_real_T(a, 2); }
    static void ensure(emxArray_real_T* a, int32_T n) { emxEnsureCapacity_real_T(a, n); }
    static void release(emxArray_real_T** a) { emxFree_real_T(a); }
};

template <>
struct Api<emxArray_int32_T> {
    static void init(emxArray_int32_T** a) { emxInit_int32_T(a); }
    static void ensure(emxArray_int32_T* a, int32_T n) { emxEnsureCapacity_int32_T(a, n); }
    static void release(emxArray_int32_T** a) { emxFree_int32_T(a); }
};

template <>
struct Api<emxArray_boolean_T> {
    static void init(emxArray_boolean_T** a) { emxInit_boolean_T(a); }
    static void ensure(emxArray_boolean_T* a, int32_T n) { emxEnsureCapacity_boolean_T(a, n); }
    static void release(emxArray_boolean_T** a) { emxFree_boolean_T(a); }
};

template <>
struct Api<emxArray_char_T> {
    static void init(emxArray_char_T** a) { emxInit_char_T(a); }
    static void ensure(emxArray_char_T* a, int32_T n) { emxEnsureCapacity_char_T(a, n); }
    static void release(emxArray_char_T** a) { emxFree_char_T(a); }
};

template <class Array>
class EmxElementTypes : public ::testing::Test {};

using ArrayTypes =
    ::testing::Types<emxArray_real_T, emxArray_int32_T, emxArray_boolean_T, emxArray_char_T>;
TYPED_TEST_SUITE(EmxElementTypes, ArrayTypes);

// Init, the 16-element floor, one doubling that keeps the live element, free.
TYPED_TEST(EmxElementTypes, LifeCycle)
{
    using A = Api<TypeParam>;
    using E = std::remove_pointer_t<decltype(TypeParam::data)>;
    TypeParam* a = nullptr;
    A::init(&a);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->numDimensions, 2);
    EXPECT_EQ(a->size[0], 0);
    EXPECT_EQ(a->size[1], 0);
    EXPECT_EQ(a->data, nullptr);
    EXPECT_EQ(a->allocatedSize, 0);
    EXPECT_TRUE(a->canFreeData);

    // An empty array needs no block.
    A::ensure(a, 0);
    EXPECT_EQ(a->data, nullptr);
    EXPECT_EQ(a->allocatedSize, 0);

    a->size[0] = 1;
    a->size[1] = 1;
    A::ensure(a, 0);
    ASSERT_EQ(a->allocatedSize, 16);
    for (int k = 0; k < 16; ++k) {
        a->data[k] = static_cast<E>(k % 2);
    }
    a->data[0] = static_cast<E>(1);

    a->size[1] = 17;
    A::ensure(a, 1);
    ASSERT_EQ(a->allocatedSize, 32);
    EXPECT_EQ(a->data[0], static_cast<E>(1));
    for (int k = 1; k < 32; ++k) {
        a->data[k] = static_cast<E>(0);
    }

    A::release(&a);
    EXPECT_EQ(a, nullptr);
    A::release(&a);  // an empty slot is left alone
}

// Sets the extents step by step, ensuring with the previous count each time.
int32_T capacityAfter(const std::vector<std::vector<int32_T>>& steps)
{
    emxArray_real_T* a = nullptr;
    emxInit_real_T(&a, 2);
    int32_T oldNumel = 0;
    for (const auto& extents : steps) {
        a->size[0] = extents[0];
        a->size[1] = extents[1];
        emxEnsureCapacity_real_T(a, oldNumel);
        oldNumel = extents[0] * extents[1];
        for (int32_T k = 0; k < oldNumel; ++k) {
            a->data[k] = 1.0;
        }
    }
    const int32_T capacity = a->allocatedSize;
    emxFree_real_T(&a);
    return capacity;
}

TEST(EmxEnsureCapacity, DoublesFromTheCurrentCapacity)
{
    struct Case {
        const char* name;
        std::vector<std::vector<int32_T>> steps;
        int32_T capacity;
    };
    const Case cases[] = {
        {"one element gets the floor", {{1, 1}}, 16},
        {"exactly the floor", {{4, 4}}, 16},
        {"17 from 16", {{1, 1}, {1, 17}}, 32},
        {"100 from 16 doubles past the request", {{1, 1}, {1, 100}}, 128},
        {"100 from empty", {{1, 100}}, 128},
        {"never shrinks", {{1, 100}, {0, 0}}, 128},
        {"fits without growing", {{1, 100}, {1, 20}}, 128},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(capacityAfter(c.steps), c.capacity) << c.name;
    }
}

TEST(EmxEnsureCapacity, KeepsTheBlockWhenItFits)
{
    emxArray_real_T* a = nullptr;
    emxInit_real_T(&a, 2);
    a->size[0] = 2;
    a->size[1] = 10;
    emxEnsureCapacity_real_T(a, 0);
    real_T* const block = a->data;
    a->size[0] = 0;
    emxEnsureCapacity_real_T(a, 20);
    EXPECT_EQ(a->data, block);
    EXPECT_EQ(a->allocatedSize, 32);
    emxFree_real_T(&a);
}

TEST(EmxEnsureCapacity, NoDimensionsCountAsOneElement)
{
    emxArray_real_T* a = nullptr;
    emxInit_real_T(&a, 0);
    EXPECT_EQ(a->numDimensions, 0);
    emxEnsureCapacity_real_T(a, 0);
    EXPECT_EQ(a->allocatedSize, 16);
    a->data[0] = 1.0;
    emxFree_real_T(&a);
}

TEST(EmxEnsureCapacity, GrowthMovesTheFirstOldNumelElements)
{
    emxArray_real_T* a = nullptr;
    emxInit_real_T(&a, 3);
    a->size[0] = 2;
    a->size[1] = 2;
    a->size[2] = 4;
    emxEnsureCapacity_real_T(a, 0);
    for (int k = 0; k < 16; ++k) {
        a->data[k] = 10.0 + k;
    }
    a->size[2] = 5;
    emxEnsureCapacity_real_T(a, 10);
    ASSERT_EQ(a->allocatedSize, 32);
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(a->data[k], 10.0 + k) << k;
    }
    emxFree_real_T(&a);
}

// The old block holds one element, so under the sanitizer any copy at all
// reads past it, and a negative count taken as unsigned crashes in any build.
TEST(EmxEnsureCapacity, NegativeOldNumelCopiesNothing)
{
    auto* block = static_cast<real_T*>(std::malloc(sizeof(real_T)));
    block[0] = 5.0;
    emxArray_real_T* a = emxCreateWrapper_real_T(block, 1, 1);
    a->size[1] = 2;
    emxEnsureCapacity_real_T(a, -1);
    EXPECT_NE(a->data, block);
    EXPECT_TRUE(a->canFreeData);
    EXPECT_EQ(a->allocatedSize, 16);
    EXPECT_EQ(block[0], 5.0);
    emxDestroyArray_real_T(a);
    std::free(block);
}

// The caller's block is on the stack: releasing it would crash in either build.
TEST(EmxWrapper, NeverReleasesTheCallersBlock)
{
    real_T block[4] = {1.0, 2.0, 3.0, 4.0};
    emxArray_real_T* a = emxCreateWrapper_real_T(block, 2, 2);
    EXPECT_EQ(a->data, block);
    EXPECT_EQ(a->numDimensions, 2);
    EXPECT_EQ(a->size[0], 2);
    EXPECT_EQ(a->size[1], 2);
    EXPECT_EQ(a->allocatedSize, 4);
    EXPECT_FALSE(a->canFreeData);
    emxDestroyArray_real_T(a);

    const int32_T extents[3] = {1, 2, 2};
    emxArray_real_T* b = emxCreateWrapperND_real_T(block, 3, extents);
    EXPECT_EQ(b->data, block);
    EXPECT_EQ(b->numDimensions, 3);
    EXPECT_EQ(b->size[2], 2);
    EXPECT_EQ(b->allocatedSize, 4);
    EXPECT_FALSE(b->canFreeData);
    emxFree_real_T(&b);
    EXPECT_EQ(block[3], 4.0);
}

TEST(EmxWrapper, FirstGrowthTakesAnOwnedCopy)
{
    real_T block[4] = {1.0, 2.0, 3.0, 4.0};
    emxArray_real_T* a = emxCreateWrapper_real_T(block, 1, 4);
    a->size[1] = 5;
    emxEnsureCapacity_real_T(a, 3);
    ASSERT_NE(a->data, block);
    EXPECT_TRUE(a->canFreeData);
    EXPECT_EQ(a->allocatedSize, 16);
    EXPECT_EQ(a->data[0], 1.0);
    EXPECT_EQ(a->data[1], 2.0);
    EXPECT_EQ(a->data[2], 3.0);
    for (int k = 0; k < 16; ++k) {
        a->data[k] = -1.0;
    }
    EXPECT_EQ(block[0], 1.0);
    EXPECT_EQ(block[3], 4.0);
    emxDestroyArray_real_T(a);
}

TEST(EmxCreate, BlockOfExactlyTheElementCount)
{
    struct Case {
        int32_T rows, cols, capacity;
    };
    for (const Case c : {Case{2, 3, 6}, Case{0, 5, 0}, Case{3, 0, 0}}) {
        emxArray_real_T* a = emxCreate_real_T(c.rows, c.cols);
        EXPECT_EQ(a->numDimensions, 2);
        EXPECT_EQ(a->size[0], c.rows);
        EXPECT_EQ(a->size[1], c.cols);
        EXPECT_EQ(a->allocatedSize, c.capacity) << c.rows << "x" << c.cols;
        EXPECT_TRUE(a->canFreeData);
        for (int32_T k = 0; k < c.capacity; ++k) {
            a->data[k] = 0.5;
        }
        // An empty array made here still grows and releases normally.
        a->size[0] = 1;
        a->size[1] = c.capacity + 1;
        emxEnsureCapacity_real_T(a, c.capacity);
        EXPECT_EQ(a->allocatedSize, 16);
        emxDestroyArray_real_T(a);
    }
}

TEST(EmxCreate, ManyDimensions)
{
    const int32_T extents[3] = {2, 3, 4};
    emxArray_real_T* a = emxCreateND_real_T(3, extents);
    EXPECT_EQ(a->numDimensions, 3);
    EXPECT_EQ(a->size[2], 4);
    ASSERT_EQ(a->allocatedSize, 24);
    for (int k = 0; k < 24; ++k) {
        a->data[k] = 1.0;
    }
    emxDestroyArray_real_T(a);

    // No dimensions: one element.
    emxArray_real_T* scalar = emxCreateND_real_T(0, nullptr);
    ASSERT_EQ(scalar->allocatedSize, 1);
    scalar->data[0] = 1.0;
    emxDestroyArray_real_T(scalar);
}

emxArray_real_T* filled(int32_T rows, int32_T cols, real_T first)
{
    emxArray_real_T* a = emxCreate_real_T(rows, cols);
    for (int32_T k = 0; k < rows * cols; ++k) {
        a->data[k] = first + k;
    }
    return a;
}

TEST(EmxCopy, IndependentOfItsSource)
{
    emxArray_real_T* src = filled(2, 3, 1.0);
    emxArray_real_T* dst = nullptr;
    emxInit_real_T(&dst, 2);
    emxCopy_real_T(&dst, &src);
    EXPECT_EQ(dst->size[0], 2);
    EXPECT_EQ(dst->size[1], 3);
    EXPECT_EQ(dst->allocatedSize, 16);
    ASSERT_NE(dst->data, src->data);
    for (int k = 0; k < 6; ++k) {
        src->data[k] = 0.0;
    }
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(dst->data[k], 1.0 + k) << k;
    }
    emxFree_real_T(&dst);
    emxFree_real_T(&src);
}

TEST(EmxCopy, EmptySourceKeepsTheDestinationsCapacity)
{
    emxArray_real_T* dst = filled(1, 5, 1.0);
    real_T* const block = dst->data;
    emxArray_real_T* src = emxCreate_real_T(1, 0);
    emxCopy_real_T(&dst, &src);
    EXPECT_EQ(dst->size[0], 1);
    EXPECT_EQ(dst->size[1], 0);
    EXPECT_EQ(dst->allocatedSize, 5);
    EXPECT_EQ(dst->data, block);
    emxFree_real_T(&dst);
    emxFree_real_T(&src);
}

// The destination keeps its own number of dimensions and takes that many
// leading extents of the source.
TEST(EmxCopy, DestinationKeepsItsDimensions)
{
    const int32_T extents[3] = {2, 2, 3};
    emxArray_real_T* src = emxCreateND_real_T(3, extents);
    for (int k = 0; k < 12; ++k) {
        src->data[k] = k;
    }
    emxArray_real_T* dst = nullptr;
    emxInit_real_T(&dst, 2);
    emxCopy_real_T(&dst, &src);
    EXPECT_EQ(dst->numDimensions, 2);
    EXPECT_EQ(dst->size[0], 2);
    EXPECT_EQ(dst->size[1], 2);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(dst->data[k], k);
    }
    emxFree_real_T(&dst);
    emxFree_real_T(&src);
}

}  // namespace
