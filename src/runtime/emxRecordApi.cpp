// Init, free and copy of the C records made of dynamic arrays, and the bounded
// one-record array through which the host receives its path. Each record's
// arrays are listed once, in field order, so that every operation walks the
// same list and no field can be forgotten by one of them.
#include <array>
#include <cstddef>

#include "Arcwell.h"
#include "runtime/elementCount.h"
#include "runtime/hostRecordArrays.h"

namespace {

using namespace arcwell::runtime;

template <class Record, std::size_t count>
void initArrays(Record* record, const ArrayFields<Record, count>& fields)
{
    for (auto field : fields) {
        emxInit_real_T(&(record->*field), 2);
    }
}

template <class Record, std::size_t count>
void freeArrays(Record* record, const ArrayFields<Record, count>& fields)
{
    for (auto field : fields) {
        emxFree_real_T(&(record->*field));
    }
}

template <class Record, std::size_t count>
void copyArrays(Record* dst, const Record* src, const ArrayFields<Record, count>& fields)
{
    for (auto field : fields) {
        emxCopy_real_T(&(dst->*field), &(src->*field));
    }
}

}  // namespace

extern "C" {

ARCWELL_API void emxInitStruct_struct1_T(struct1_T* pStruct)
{
    initArrays(pStruct, pathArrays);
}

ARCWELL_API void emxInitStruct_struct_T(struct_T* pStruct)
{
    initArrays(pStruct, flightArrays);
}

ARCWELL_API void emxInitStruct_struct_T1(struct_T1* pStruct)
{
    initArrays(pStruct, tableArrays);
}

ARCWELL_API void emxInitStruct_struct_T2(struct_T2* pStruct)
{
    initArrays(pStruct, bounceArrays);
}

ARCWELL_API void emxInitStruct_captured_var(captured_var* pStruct)
{
    initArrays(pStruct, capturedTableArrays);
}

ARCWELL_API void emxFreeStruct_struct1_T(struct1_T* pStruct)
{
    freeArrays(pStruct, pathArrays);
}

ARCWELL_API void emxFreeStruct_struct_T(struct_T* pStruct)
{
    freeArrays(pStruct, flightArrays);
}

ARCWELL_API void emxFreeStruct_struct_T1(struct_T1* pStruct)
{
    freeArrays(pStruct, tableArrays);
}

ARCWELL_API void emxFreeStruct_struct_T2(struct_T2* pStruct)
{
    freeArrays(pStruct, bounceArrays);
}

ARCWELL_API void emxFreeStruct_captured_var(captured_var* pStruct)
{
    freeArrays(pStruct, capturedTableArrays);
}

// Scalars by value, arrays element by element, in field order; the
// destination's arrays must exist already.
ARCWELL_API void emxCopyStruct_struct1_T(struct1_T* dst, const struct1_T* src)
{
    dst->aeroAngle = src->aeroAngle;
    dst->nPts = src->nPts;
    copyArrays(dst, src, pathArrays);
}

ARCWELL_API void emxCopyStruct_struct_T(struct_T* dst, const struct_T* src)
{
    dst->nPts = src->nPts;
    copyArrays(dst, src, flightArrays);
    dst->aeroAngle = src->aeroAngle;
    dst->zMax = src->zMax;
    dst->carry = src->carry;
}

ARCWELL_API void emxCopyStruct_struct_T1(struct_T1* dst, const struct_T1* src)
{
    dst->tag = src->tag;
    dst->srpA = src->srpA;
    dst->srpB = src->srpB;
    dst->nRows = src->nRows;
    dst->nCols = src->nCols;
    copyArrays(dst, src, tableArrays);
    dst->reMin = src->reMin;
    dst->reMax = src->reMax;
    dst->srpStarMin = src->srpStarMin;
    dst->srpStarMax = src->srpStarMax;
}

// The storage is not looked at: whatever it held before is not ours to free.
ARCWELL_API void emxInit_struct1_T_1x1(b_emxArray_struct1_T_1x1* pEmxArray)
{
    pEmxArray->size[0] = 0;
    pEmxArray->size[1] = 0;
}

ARCWELL_API void emxInit_b_emxArray_struct1_T_1x1(b_emxArray_struct1_T_1x1* pEmxArray)
{
    emxInit_struct1_T_1x1(pEmxArray);
}

// The extents stay as they are; the storage holds one record, so only [0 0]
// and [1 1] are meaningful.
ARCWELL_API void emxFree_struct1_T_1x1(b_emxArray_struct1_T_1x1* pEmxArray)
{
    const int32_T numEl = arcwell::runtime::elementCount(pEmxArray->size, 2);
    for (int32_T i = 0; i < numEl; ++i) {
        emxFreeStruct_struct1_T(&pEmxArray->data[i]);
    }
}

// Taken by value: the arrays released are the caller's, but the caller's
// fields are not nulled and its extents not reset.
ARCWELL_API void emxDestroy_b_emxArray_struct1_T_1x1(b_emxArray_struct1_T_1x1 emxArray)
{
    emxFree_struct1_T_1x1(&emxArray);
}

ARCWELL_API void emxExpand_struct1_T_1x1(struct1_T data[1], int32_T fromIndex, int32_T toIndex)
{
    for (int32_T i = fromIndex; i < toIndex; ++i) {
        emxInitStruct_struct1_T(&data[i]);
    }
}

ARCWELL_API void emxTrim_struct1_T_1x1(struct1_T data[1], int32_T fromIndex, int32_T toIndex)
{
    for (int32_T i = fromIndex; i < toIndex; ++i) {
        emxFreeStruct_struct1_T(&data[i]);
    }
}

// Equal counts leave the record and its arrays as they are, which is what lets
// a host pass the same path to shot after shot without reallocating.
ARCWELL_API void emxEnsureCapacity_struct1_T(struct1_T data[1], const int32_T size[2],
                                             int32_T oldNumel)
{
    if (oldNumel < 0) {
        oldNumel = 0;
    }
    const int32_T newNumel = arcwell::runtime::elementCount(size, 2);
    if (oldNumel > newNumel) {
        emxTrim_struct1_T_1x1(data, newNumel, oldNumel);
    } else if (oldNumel < newNumel) {
        emxExpand_struct1_T_1x1(data, oldNumel, newNumel);
    }
}

}  // extern "C"
