// The result codes the library shares with its sibling services.
#pragma once
#include <zqccommon/zqcodes.h>
