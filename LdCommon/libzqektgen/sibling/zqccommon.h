// The error and event log services of LibZQCCommon that the library calls.
#pragma once
#include <zqccommon/zqccommon.h>
