/* A host of the installed library, in plain C99: it sees only Arcwell.h and
 * the exported names, builds and releases the arrays it would hand to a shot,
 * and needs no data file. Exit status 0 when every check holds. */
#include <stdio.h>

#include "Arcwell.h"

static int failures = 0;

static void check(int holds, const char *what)
{
    if (!holds) {
        fprintf(stderr, "consumer: %s\n", what);
        ++failures;
    }
}

int main(void)
{
    emxArray_real_T *grown = NULL;
    emxArray_real_T *copy = NULL;
    emxArray_real_T *wrapper;
    emxArray_real_T *created;
    real_T block[3] = {1.0, 2.0, 3.0};
    b_emxArray_struct1_T_1x1 path;
    int32_T k;

    emxInit_real_T(&grown, 2);
    grown->size[0] = 1;
    grown->size[1] = 17;
    emxEnsureCapacity_real_T(grown, 0);
    check(grown->allocatedSize == 32, "17 elements get a capacity of 32");
    for (k = 0; k < 17; ++k) {
        grown->data[k] = (real_T)k;
    }

    emxInit_real_T(&copy, 2);
    emxCopy_real_T(&copy, &grown);
    check(copy->size[1] == 17 && copy->data[16] == 16.0, "copy holds the source's elements");

    wrapper = emxCreateWrapper_real_T(block, 1, 3);
    check(wrapper->data == block && !wrapper->canFreeData, "wrapper refers to the caller's block");
    emxDestroyArray_real_T(wrapper);

    created = emxCreate_real_T(2, 2);
    check(created->allocatedSize == 4, "a created 2x2 array holds 4 elements");
    emxDestroyArray_real_T(created);

    emxInit_b_emxArray_struct1_T_1x1(&path);
    path.size[0] = 1;
    path.size[1] = 1;
    emxEnsureCapacity_struct1_T(path.data, path.size, 0);
    check(path.data[0].elev != NULL && path.data[0].elev->size[0] == 0,
          "the path record is initialised");
    emxDestroy_b_emxArray_struct1_T_1x1(path);

    check(rt_roundd_snf(2.5) == 3.0 && rt_roundd_snf(-2.5) == -3.0, "rounding half away from zero");
    check(!rtIsNullOrEmptyString("Roll") && rtIsNullOrEmptyString(""), "empty text test");

    emxFree_real_T(&copy);
    emxFree_real_T(&grown);
    check(grown == NULL, "free nulls the slot");

    if (failures == 0) {
        printf("consumer: ok\n");
    }
    return failures == 0 ? 0 : 1;
}
