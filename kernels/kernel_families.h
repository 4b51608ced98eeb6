// Every kernel family, so that the export list can name any of them.
#pragma once

#include "brush_row.h"
#include "merge_family.h"
#include "mmx_composite.h"
#include "mmx_direct.h"
#include "plain_row.h"
#include "sse_row.h"
