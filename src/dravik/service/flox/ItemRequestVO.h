#pragma once

// ItemRequestVO shares its fields with ItemCallVO and lives beside it.
#include "dravik/service/flox/ItemCallVO.h"
