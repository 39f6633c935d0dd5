#pragma once
// The VB runtime semantics in one include.

#include "platform/vb/convert.h"
#include "platform/vb/datetime.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/like.h"
#include "platform/vb/onerror.h"
#include "platform/vb/strings.h"
#include "platform/vb/typed_number.h"
#include "platform/vb/variant.h"
