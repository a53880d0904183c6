/*
 * Hands out whole-sheet keys from one function-local counter.
 */
#include "plane.h"

#include "colors.h"

namespace Vardel {

int32_t NextWholeSheetKey() {
    static int32_t next = 1500000 + RandomInt(100);
    return next++;
}

}  // namespace Vardel
