// The dynamic arrays that a host sees: created, grown, copied and released
// here with the C allocator, because a host written in C frees and inspects
// them through the same record layout. The four element types share one
// template; only the exported names differ.
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "Arcwell.h"
#include "runtime/elementCount.h"

namespace {

using arcwell::runtime::elementCount;

template <class Array>
using Element = std::remove_pointer_t<decltype(Array::data)>;

// Blocks are sized in elements; a negative count (outside the contract) asks
// for nothing rather than for an enormous block.
std::size_t bytesFor(int32_T count, std::size_t width)
{
    return count > 0 ? static_cast<std::size_t>(count) * width : 0;
}

template <class Array>
void initArray(Array** slot, int32_T numDimensions)
{
    auto* array = static_cast<Array*>(std::malloc(sizeof(Array)));
    *slot = array;
    array->data = nullptr;
    array->numDimensions = numDimensions;
    array->size = static_cast<int32_T*>(std::malloc(bytesFor(numDimensions, sizeof(int32_T))));
    array->allocatedSize = 0;
    array->canFreeData = true;
    for (int32_T k = 0; k < numDimensions; ++k) {
        array->size[k] = 0;
    }
}

template <class Array>
void freeArray(Array** slot)
{
    Array* array = *slot;
    if (array == nullptr) {
        return;
    }
    if (array->data != nullptr && array->canFreeData) {
        std::free(array->data);
    }
    std::free(array->size);
    std::free(array);
    *slot = nullptr;
}

template <class Array>
void ensureCapacity(Array* array, int32_T oldNumel)
{
    using T = Element<Array>;
    const int32_T newNumel = elementCount(array->size, array->numDimensions);
    if (newNumel <= array->allocatedSize) {
        return;
    }
    // Doubling from the current capacity, not from the request, keeps the
    // number of moves logarithmic in the final size. Past 2^30 a doubling would
    // leave int32, so the capacity stops at the largest int32.
    int32_T capacity = array->allocatedSize < 16 ? 16 : array->allocatedSize;
    while (capacity < newNumel) {
        if (capacity > 1073741823) {
            capacity = 2147483647;
        } else {
            capacity *= 2;
        }
    }
    auto* block = static_cast<T*>(std::malloc(bytesFor(capacity, sizeof(T))));
    if (array->data != nullptr) {
        if (oldNumel > 0) {
            std::memcpy(block, array->data, bytesFor(oldNumel, sizeof(T)));
        }
        // A wrapper's block belongs to the caller: it is copied, never released.
        if (array->canFreeData) {
            std::free(array->data);
        }
    }
    array->data = block;
    array->allocatedSize = capacity;
    array->canFreeData = true;
}

// An owned array of the given extents whose block holds exactly their product.
emxArray_real_T* createArray(int32_T numDimensions, const int32_T* size)
{
    emxArray_real_T* array = nullptr;
    initArray(&array, numDimensions);
    for (int32_T k = 0; k < numDimensions; ++k) {
        array->size[k] = size[k];
    }
    const int32_T numEl = elementCount(size, numDimensions);
    array->data = static_cast<real_T*>(std::malloc(bytesFor(numEl, sizeof(real_T))));
    array->allocatedSize = numEl;
    return array;
}

// An array around the caller's block, which the array must never release.
emxArray_real_T* createWrapper(real_T* data, int32_T numDimensions, const int32_T* size)
{
    emxArray_real_T* array = nullptr;
    initArray(&array, numDimensions);
    for (int32_T k = 0; k < numDimensions; ++k) {
        array->size[k] = size[k];
    }
    array->data = data;
    array->allocatedSize = elementCount(size, numDimensions);
    array->canFreeData = false;
    return array;
}

}  // namespace

extern "C" {

ARCWELL_API void emxInit_real_T(emxArray_real_T** pEmxArray, int32_T numDimensions)
{
    initArray(pEmxArray, numDimensions);
}

ARCWELL_API void emxInit_int32_T(emxArray_int32_T** pEmxArray)
{
    initArray(pEmxArray, 2);
}

ARCWELL_API void emxInit_boolean_T(emxArray_boolean_T** pEmxArray)
{
    initArray(pEmxArray, 2);
}

ARCWELL_API void emxInit_char_T(emxArray_char_T** pEmxArray)
{
    initArray(pEmxArray, 2);
}

ARCWELL_API void emxFree_real_T(emxArray_real_T** pEmxArray)
{
    freeArray(pEmxArray);
}

ARCWELL_API void emxFree_int32_T(emxArray_int32_T** pEmxArray)
{
    freeArray(pEmxArray);
}

ARCWELL_API void emxFree_boolean_T(emxArray_boolean_T** pEmxArray)
{
    freeArray(pEmxArray);
}

ARCWELL_API void emxFree_char_T(emxArray_char_T** pEmxArray)
{
    freeArray(pEmxArray);
}

ARCWELL_API void emxEnsureCapacity_real_T(emxArray_real_T* emxArray, int32_T oldNumel)
{
    ensureCapacity(emxArray, oldNumel);
}

ARCWELL_API void emxEnsureCapacity_int32_T(emxArray_int32_T* emxArray, int32_T oldNumel)
{
    ensureCapacity(emxArray, oldNumel);
}

ARCWELL_API void emxEnsureCapacity_boolean_T(emxArray_boolean_T* emxArray, int32_T oldNumel)
{
    ensureCapacity(emxArray, oldNumel);
}

ARCWELL_API void emxEnsureCapacity_char_T(emxArray_char_T* emxArray, int32_T oldNumel)
{
    ensureCapacity(emxArray, oldNumel);
}

// The destination keeps its own number of dimensions and takes that many
// extents from the source, which must have at least as many.
ARCWELL_API void emxCopy_real_T(emxArray_real_T** dst, emxArray_real_T* const* src)
{
    emxArray_real_T* to = *dst;
    const emxArray_real_T* from = *src;
    const int32_T numDimensions = to->numDimensions;
    const int32_T numElDst = elementCount(to->size, numDimensions);
    const int32_T numElSrc = elementCount(from->size, numDimensions);
    for (int32_T k = 0; k < numDimensions; ++k) {
        to->size[k] = from->size[k];
    }
    ensureCapacity(to, numElDst);
    // Element by element in index order, which stays defined for a copy of an
    // array onto itself (memcpy of a block onto itself is not).
    for (int32_T k = 0; k < numElSrc; ++k) {
        to->data[k] = from->data[k];
    }
}

ARCWELL_API emxArray_real_T* emxCreate_real_T(int32_T rows, int32_T cols)
{
    const int32_T size[2] = {rows, cols};
    return createArray(2, size);
}

ARCWELL_API emxArray_real_T* emxCreateND_real_T(int32_T numDimensions, const int32_T* size)
{
    return createArray(numDimensions, size);
}

ARCWELL_API emxArray_real_T* emxCreateWrapper_real_T(real_T* data, int32_T rows, int32_T cols)
{
    const int32_T size[2] = {rows, cols};
    return createWrapper(data, 2, size);
}

ARCWELL_API emxArray_real_T* emxCreateWrapperND_real_T(real_T* data, int32_T numDimensions,
                                                       const int32_T* size)
{
    return createWrapper(data, numDimensions, size);
}

ARCWELL_API void emxDestroyArray_real_T(emxArray_real_T* emxArray)
{
    freeArray(&emxArray);
}

}  // extern "C"
