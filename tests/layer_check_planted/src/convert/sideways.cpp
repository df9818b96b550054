// Planted for the layer check's test: a conversion reaching the merge beside the commands, and
// an include below it that is allowed.
#include "document/work_state.h"
#include "merge/merge.h"
